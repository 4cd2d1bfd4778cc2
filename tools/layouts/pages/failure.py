"""The panel shown over every page when a forecast cannot be read."""

from common import STRETCH, box, button, element, inset, text, themed


def forecast_failure_panel():
    # Drawn over every page; the dimmed backdrop takes the touches meant for the page beneath.
    return element("ForecastFailurePanel", STRETCH,
                   [{"kind": "image", "color": [0.05, 0.03, 0.12, 0.55]}], [
        element("Card", box(30, 250, 300, 290), themed("popup", raycast=True), [
            element("Title", inset([0, 1], [1, 1], [0.5, 1], [0, -24], [-40, 30]),
                    text(18, role=6, caption="failure.title", bold=True)),
            element("Message", inset([0, 1], [1, 1], [0.5, 1], [0, -62], [-40, 140]),
                    text(14, role=6, caption="failure.message", align="upperCenter", wrap=True)),
            element("CloseButton", inset([0.5, 0], [0.5, 0], [0.5, 0], [0, 22], [156, 48]),
                    themed("share", raycast=True) + button("CloseForecastFailure"),
                    [element("Caption", STRETCH,
                             text(15, role=7, caption="failure.close", bold=True))]),
        ]),
    ], shown=False)


def layouts():
    return [forecast_failure_panel()]

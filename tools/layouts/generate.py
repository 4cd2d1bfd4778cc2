"""Writes the app's page layouts (resources/layouts/<Page>.json) from the pages described below.

Boxes are given as a designer measures them: (x, y, width, height) in layout units from the
top-left corner of the 360 x 780 reference screen. Each becomes an element anchored at the top
centre of its page, so a wider or taller screen keeps the column centred. Captions are keys of
resources/i18n/<Language>.json; roles are TextTypeEnum values (the text's theme colour). Run:

    /usr/bin/python3 tools/layouts/generate.py
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "resources", "layouts")
CANVAS = {"referenceWidth": 360, "referenceHeight": 780, "match": 0.5, "fit": True}
STRETCH = {"anchors": "stretch"}


def box(x, y, w, h):
    """A rectangle measured from the reference screen's top-left corner."""
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
            "position": [round(x + w / 2 - CANVAS["referenceWidth"] / 2, 2), round(-(y + h / 2), 2)],
            "size": [w, h]}


def inset(anchor_min, anchor_max, pivot, position, size):
    """A rectangle relative to its parent's edges."""
    return {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "position": position, "size": size}


def element(name, rect, widgets=(), children=(), shown=None):
    node = {"name": name, "rect": rect}
    if shown is not None:
        node["shown"] = shown
    if widgets:
        node["widgets"] = list(widgets)
    if children:
        node["children"] = list(children)
    return node


def themed(code, raycast=False):
    """An image whose sprite is the current theme's picture `code`."""
    return [{"kind": "image", "raycast": raycast}, {"kind": "themeObject", "code": code}]


def text(size, role=None, caption=None, bold=False, align="middleCenter", wrap=False):
    widget = {"kind": "text", "text": "", "fontSize": size, "bold": bold, "alignment": align,
              "wrap": wrap}
    if role is not None:
        widget["role"] = role
    if caption:
        widget["caption"] = caption
    return [widget]


def button(handler):
    return [{"kind": "button", "onClick": [handler]}]


def day_button(name, x, caption, handler):
    # The main page paints the background and the caption of the selected day itself.
    return element(name, box(x, 264, 104, 40),
                   [{"kind": "image", "color": [1, 1, 1, 0]}] + button(handler),
                   [element("Caption", STRETCH, text(15, caption=caption))])


def main_page():
    return element("MainPage", STRETCH, themed("background", raycast=True), [
        element("Title", box(18, 16, 200, 32),
                text(18, role=0, caption="app.name", bold=True, align="middleLeft")),
        element("LanguageButton", box(284, 18, 60, 28),
                themed("initbutt", raycast=True) + button("ChangeLanguageOnClick"),
                [element("Caption", STRETCH, text(13, role=1, caption="main.language", bold=True))]),
        element("SignHalo", box(95, 40, 170, 170), themed("sign_halo")),
        element("ZodiacPicture", box(115, 60, 130, 130), [{"kind": "image", "raycast": False}]),
        element("PreviousSign", box(22, 103, 44, 44),
                themed("arrow_left", raycast=True) + button("OnDecreaseButtonDown")),
        element("NextSign", box(294, 103, 44, 44),
                themed("arrow_right", raycast=True) + button("OnIncreaseButtonDown")),
        element("ZodiacName", box(20, 200, 320, 36), text(28, role=0, bold=True)),
        element("ZodiacDate", box(20, 236, 320, 20), text(14, role=1)),
        day_button("YesterdayButton", 28, "main.yesterday", "SelectYesterday"),
        day_button("TodayButton", 128, "main.today", "SelectToday"),
        day_button("TomorrowButton", 228, "main.tomorrow", "SelectTomorrow"),
        element("ForecastDate", box(20, 312, 320, 24), text(16, role=5, bold=True)),
        element("ForecastPanel", box(16, 344, 328, 380), themed("panel"), [
            element("ForecastText", inset([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-32, -36]),
                    text(16, role=6, align="upperLeft", wrap=True)),
        ]),
        element("SwipeHint", box(20, 736, 320, 20), text(12, role=1, caption="main.swipe_hint")),
    ])


def onboarding_page():
    return element("OnboardingPage", STRETCH, themed("background", raycast=True), [
        element("SignHalo", box(95, 150, 170, 170), themed("sign_halo")),
        element("Moon", box(115, 170, 130, 130),
                [{"kind": "image", "atlas": "moon", "sprite": "WaxingGibbous", "raycast": False}]),
        element("Title", box(20, 336, 320, 68),
                text(24, role=0, caption="onboarding.title", bold=True, wrap=True)),
        element("Message", box(36, 412, 288, 200),
                text(15, role=1, caption="onboarding.message", align="upperCenter", wrap=True)),
    ], shown=False)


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


def to_json(node, indent):
    """An element per block, its fields on one line each, so a layout diff stays readable."""
    pad = "  " * indent
    lines = []
    for key, value in node.items():
        if key == "children":
            inner = ",\n".join(to_json(child, indent + 2) for child in value)
            lines.append(f'{pad}  "children": [\n{inner}\n{pad}  ]')
        else:
            lines.append(f"{pad}  {json.dumps(key)}: {json.dumps(value, ensure_ascii=False)}")
    return pad + "{\n" + ",\n".join(lines) + "\n" + pad + "}"


def main():
    for page in (main_page(), onboarding_page(), forecast_failure_panel()):
        text_out = ('{\n  "canvas": ' + json.dumps(CANVAS) + ',\n  "root":\n' + to_json(page, 1)
                    + "\n}\n")
        json.loads(text_out)  # the loader must be able to read what we write
        with open(os.path.join(OUT, page["name"] + ".json"), "w", encoding="utf-8") as f:
            f.write(text_out)


if __name__ == "__main__":
    main()

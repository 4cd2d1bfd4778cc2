"""The Japanese horoscope page: the day's lucky colour, thing and percentage for a sign."""

from common import STRETCH, box, button, element, inset, seasonal, seasonal_text, text, themed
from navbar import back_button, header_actions, nav_bar

SKY_INK, SKY_MUTED, CARD_INK, CARD_MUTED, FIGURE = 0, 1, 6, 34, 28


def japan_page():
    return element("JapanPage", STRETCH, seasonal("background2", raycast=True), [
        back_button(),
        element("Title", box(64, 16, 232, 40),
                seasonal_text(20, SKY_INK, caption="japan.title", bold=True)),
        element("ForecastDate", box(20, 58, 320, 22), seasonal_text(15, SKY_MUTED)),
        element("SignHalo", box(105, 84, 150, 150), themed("sign_halo")),
        element("ZodiacPicture", box(120, 99, 120, 120), [{"kind": "image", "raycast": False}]),
        element("PreviousSign", box(22, 137, 44, 44),
                themed("arrow_left", raycast=True)
                + button("DecreaseZodiacOnClick", keys=["Page Up"])),
        element("NextSign", box(294, 137, 44, 44),
                themed("arrow_right", raycast=True)
                + button("IncreaseZodiacOnClick", keys=["Page Down"])),
        element("ZodiacName", box(20, 236, 320, 34), seasonal_text(26, SKY_INK, bold=True)),
        element("ZodiacDate", box(20, 270, 320, 20), seasonal_text(14, SKY_MUTED)),
        element("Card", box(16, 300, 328, 300), seasonal("back21"), [
            element("ColorRow", inset([0, 1], [1, 1], [0.5, 1], [0, -20], [-32, 56]), [], [
                element("Title", inset([0, 0], [0.42, 1], [0, 0.5], [0, 0], [0, 0]),
                        text(14, role=CARD_MUTED, caption="japan.color", align="middleLeft")),
                element("Swatch", inset([0.42, 0.5], [0.42, 0.5], [0, 0.5], [0, 0], [40, 40]),
                        themed("swatch")),
                element("ColorName", inset([0.42, 0], [1, 1], [0, 0.5], [50, 0], [-50, 0]),
                        text(17, role=CARD_INK, bold=True, align="middleLeft", wrap=True)),
            ]),
            element("ThingRow", inset([0, 1], [1, 1], [0.5, 1], [0, -84], [-32, 56]), [], [
                element("Title", inset([0, 0], [0.42, 1], [0, 0.5], [0, 0], [0, 0]),
                        text(14, role=CARD_MUTED, caption="japan.thing", align="middleLeft")),
                element("ThingName", inset([0.42, 0], [1, 1], [0, 0.5], [0, 0], [0, 0]),
                        text(17, role=CARD_INK, bold=True, align="middleLeft", wrap=True)),
            ]),
            element("LuckRow", inset([0, 1], [1, 1], [0.5, 1], [0, -148], [-32, 56]), [], [
                element("Title", inset([0, 0], [0.42, 1], [0, 0.5], [0, 0], [0, 0]),
                        text(14, role=CARD_MUTED, caption="japan.luck", align="middleLeft")),
                element("LuckyPercent", inset([0.42, 0], [1, 1], [0, 0.5], [0, 0], [0, 0]),
                        text(26, role=FIGURE, bold=True, align="middleLeft")),
            ]),
            # Hidden on wide screens, where the card has no room for it.
            element("Description", inset([0, 0], [1, 0], [0.5, 0], [0, 14], [-32, 70]),
                    text(12, role=CARD_MUTED, caption="japan.description", align="upperLeft",
                         wrap=True)),
        ]),
    ] + header_actions("JapanPage") + [nav_bar("JapanPage")], shown=False)


def layouts():
    return [japan_page()]

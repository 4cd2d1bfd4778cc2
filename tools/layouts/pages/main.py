"""The main page: the forecast of the day for a sign, with the day switcher."""

from common import STRETCH, box, button, element, inset, seasonal, seasonal_text, text, themed
from navbar import header_actions, nav_bar


def day_button(name, x, caption, handler):
    # The main page paints the background and the caption of the selected day itself.
    return element(name, box(x, 264, 104, 40),
                   [{"kind": "image", "color": [1, 1, 1, 0]}] + button(handler),
                   [element("Caption", STRETCH, text(15, caption=caption))])


def main_page():
    return element("MainPage", STRETCH, seasonal("background2", raycast=True), [
        # The seasonal garland; shown only in the Valentine's Day mode.
        element("Coopigone", box(30, 0, 300, 80),
                [{"kind": "image", "atlas": "Valentine", "sprite": "coopigone", "raycast": False}],
                shown=False),
        element("Title", box(18, 16, 200, 32),
                seasonal_text(18, 0, caption="app.name", bold=True, align="middleLeft")),
        element("ShareButton", box(192, 14, 36, 36),
                themed("icon_share", raycast=True) + button("MainPageShareTransactionButton")),
        element("ThemeButton", box(238, 14, 36, 36),
                themed("icon_theme", raycast=True) + button("ThemeChangerTransactionButton")),
        element("LanguageButton", box(284, 18, 60, 28),
                themed("initbutt", raycast=True) + button("ChangeLanguageOnClick"),
                [element("Caption", STRETCH, text(13, role=1, caption="main.language", bold=True))]),
        element("SignHalo", box(95, 40, 170, 170), themed("sign_halo")),
        element("ZodiacPicture", box(115, 60, 130, 130), [{"kind": "image", "raycast": False}]),
        element("PreviousSign", box(22, 103, 44, 44),
                themed("arrow_left", raycast=True)
                + button("OnDecreaseButtonDown", keys=["Page Up"])),
        element("NextSign", box(294, 103, 44, 44),
                themed("arrow_right", raycast=True)
                + button("OnIncreaseButtonDown", keys=["Page Down"])),
        element("ZodiacName", box(20, 200, 320, 36), seasonal_text(28, 0, bold=True)),
        element("ZodiacDate", box(20, 236, 320, 20), seasonal_text(14, 1)),
        day_button("YesterdayButton", 28, "main.yesterday", "SelectYesterday"),
        day_button("TodayButton", 128, "main.today", "SelectToday"),
        day_button("TomorrowButton", 228, "main.tomorrow", "SelectTomorrow"),
        element("ForecastDate", box(20, 312, 320, 24), seasonal_text(16, 5, bold=True)),
        element("ForecastPanel", box(16, 344, 328, 330), seasonal("back21"), [
            element("ForecastText", inset([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-32, -36]),
                    seasonal_text(16, 6, align="upperLeft", wrap=True)),
        ]),
        element("SwipeHint", box(20, 680, 320, 20), text(12, role=1, caption="main.swipe_hint")),
    ] + header_actions("MainPage") + [nav_bar("MainPage")])


def layouts():
    return [main_page()]

"""The main page: the forecast of the day for a sign, with the day switcher."""

from common import STRETCH, box, button, element, inset, text, themed


def day_button(name, x, caption, handler):
    # The main page paints the background and the caption of the selected day itself.
    return element(name, box(x, 264, 104, 40),
                   [{"kind": "image", "color": [1, 1, 1, 0]}] + button(handler),
                   [element("Caption", STRETCH, text(15, caption=caption))])


def main_page():
    return element("MainPage", STRETCH, themed("background", raycast=True), [
        element("Title", box(18, 16, 200, 32),
                text(18, role=0, caption="app.name", bold=True, align="middleLeft")),
        element("ThemeButton", box(238, 14, 36, 36),
                themed("icon_theme", raycast=True) + button("ThemeChangerTransactionButton")),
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


def layouts():
    return [main_page()]

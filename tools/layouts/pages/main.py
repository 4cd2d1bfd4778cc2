"""The main page: the forecast of the day for a sign, with the day switcher."""

from common import STRETCH, box, button, element, inset, seasonal, seasonal_text, text, themed
from navbar import BAR_HEIGHT, header_actions, nav_bar


def day_button(name, x, caption, handler):
    # The main page paints the background and the caption of the selected day itself.
    return element(name, box(x, 264, 104, 48),
                   [{"kind": "image", "color": [1, 1, 1, 0]}] + button(handler),
                   [element("Caption", STRETCH, text(15, caption=caption))])


# The card may grow down to the navigation bar, leaving room for the hint under it.
PANEL_MAX = 780 - BAR_HEIGHT - 346 - 36


def top_box(x, y, w, h):
    """A box that keeps its top edge where it is when its height changes."""
    rect = box(x, y, w, h)
    rect["pivot"] = [0.5, 1]
    rect["position"] = [rect["position"][0], -y]
    return rect


def main_page():
    return element("MainPage", STRETCH, seasonal("background2", raycast=True), [
        # The seasonal garland; shown only in the Valentine's Day mode.
        element("Coopigone", box(30, 0, 300, 80),
                [{"kind": "image", "atlas": "Valentine", "sprite": "coopigone", "raycast": False}],
                shown=False),
        element("Title", box(18, 16, 150, 32),
                seasonal_text(18, 0, caption="app.name", bold=True, align="middleLeft")),
        # Touch areas are 48 units at least; the pictures inside keep their own size.
        element("ShareButton", box(172, 8, 48, 48),
                [{"kind": "image", "color": [1, 1, 1, 0]}] + button("MainPageShareTransactionButton"),
                [element("Icon", inset([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [36, 36]),
                         themed("icon_share"))]),
        element("ThemeButton", box(224, 8, 48, 48),
                [{"kind": "image", "color": [1, 1, 1, 0]}] + button("ThemeChangerTransactionButton"),
                [element("Icon", inset([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [36, 36]),
                         themed("icon_theme"))]),
        element("LanguageButton", box(278, 8, 66, 48),
                [{"kind": "image", "color": [1, 1, 1, 0]}] + button("ChangeLanguageOnClick"),
                [element("Pill", inset([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 0], [-4, 30]),
                         themed("initbutt")),
                 element("Caption", STRETCH, text(13, role=1, caption="main.language", bold=True))]),
        # The halo and the sign stay clear of the header above and the sign's name below.
        element("SignHalo", box(105, 58, 150, 150), themed("sign_halo")),
        element("ZodiacPicture", box(120, 73, 120, 120), [{"kind": "image", "raycast": False}]),
        element("PreviousSign", box(20, 109, 48, 48),
                themed("arrow_left", raycast=True)
                + button("OnDecreaseButtonDown", keys=["Page Up"])),
        element("NextSign", box(292, 109, 48, 48),
                themed("arrow_right", raycast=True)
                + button("OnIncreaseButtonDown", keys=["Page Down"])),
        element("ZodiacName", box(20, 208, 320, 34), seasonal_text(28, 0, bold=True)),
        element("ZodiacDate", box(20, 242, 320, 20), seasonal_text(14, 1)),
        day_button("YesterdayButton", 28, "main.yesterday", "SelectYesterday"),
        day_button("TodayButton", 128, "main.today", "SelectToday"),
        day_button("TomorrowButton", 228, "main.tomorrow", "SelectTomorrow"),
        element("ForecastDate", box(20, 316, 320, 24), seasonal_text(16, 5, bold=True)),
        # The card grows downwards with its text (its pivot is its top edge), so it never stands
        # a third empty; the hint rides under it.
        element("ForecastPanel", top_box(16, 346, 328, 200), seasonal("back21") + [
            {"kind": "fitToText", "text": "ForecastText", "padding": 36, "min": 140,
             "max": PANEL_MAX}], [
            element("ForecastText", inset([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-32, -36]),
                    seasonal_text(16, 6, align="upperLeft", wrap=True)),
            element("SwipeHint", inset([0, 0], [1, 0], [0.5, 1], [0, -8], [-8, 20]),
                    seasonal_text(12, 1, caption="main.swipe_hint")),
        ]),
    ] + header_actions("MainPage") + [nav_bar("MainPage")])


def layouts():
    return [main_page()]

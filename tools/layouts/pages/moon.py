"""The moon page: today's moon phase, its name, and what the day favours and advises against."""

from common import STRETCH, box, element, inset, seasonal, seasonal_text, text, themed
from navbar import back_button, header_actions, nav_bar

CARD_INK = 14     # MoonPage_Descritption: ink on a card
HEADER = 12       # MoonPage_Header
DATE = 13         # MoonPage_Current_Date


def activity_card(name, y, icon, caption, prefix):
    rows = [element(f"{prefix}{i}", inset([0, 1], [1, 1], [0.5, 1], [14, -46 - i * 32], [-64, 28]),
                    seasonal_text(15, CARD_INK, align="middleLeft"))
            for i in range(4)]
    return element(name, box(16, y, 328, 180), seasonal("back3"), [
        element("Icon", inset([0, 1], [0, 1], [0, 1], [18, -14], [24, 24]), themed(icon)),
        element("Title", inset([0, 1], [1, 1], [0.5, 1], [22, -12], [-80, 28]),
                seasonal_text(16, CARD_INK, caption=caption, bold=True, align="middleLeft")),
    ] + rows)


def moon_page():
    return element("MoonPage", STRETCH, seasonal("background2", raycast=True), [
        back_button(),
        # Left-aligned beside the back control: the header's right holds two actions.
        element("Title", box(64, 16, 188, 40),
                seasonal_text(16, HEADER, caption="moon.title", bold=True, align="middleLeft")),
        element("CurrentDate", box(20, 58, 320, 22), seasonal_text(15, DATE)),
        element("SignHalo", box(100, 84, 160, 160), themed("sign_halo")),
        element("MoonPicture", box(112, 96, 136, 136), [{"kind": "image", "raycast": False}]),
        element("PhaseName", box(20, 246, 320, 30), seasonal_text(20, HEADER, bold=True)),
        # The sign labels of the page's layout; the page switches them off.
        element("ZodiacName", box(20, 246, 320, 30), text(20, role=10)),
        element("ZodiacDate", box(20, 276, 320, 18), text(13, role=11)),
        activity_card("AllowCard", 288, "icon_allow", "moon.allow", "Allow"),
        activity_card("BanCard", 478, "icon_ban", "moon.ban", "Ban"),
    ] + header_actions("MoonPage") + [nav_bar("MoonPage")], shown=False)


def layouts():
    return [moon_page()]

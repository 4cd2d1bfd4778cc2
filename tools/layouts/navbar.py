"""The navigation of the menu pages: the bar at the bottom of the screen and the page header's
controls.

The bar holds one entry per page the user moves between; the entry of the page on show is drawn
highlighted and carries no button (it would lead nowhere). Entries are spread evenly, so a page
that lands adds one line to ENTRIES and every bar makes room for it.

A page enters the bar once it and its handler exist, never before, so no button leads nowhere.
A page of the bar draws it with nav_bar("<its layout>") as its last child. The header's action buttons (top right) per page are in HEADER_ACTIONS:
    theme chooser:  ("Theme", "icon_theme", "ThemeChangerTransactionButton") on "MainPage",
                    ("Theme", "icon_theme", "ThemeChangerTransactionButtonMoon") on "MoonPage";
    sharing:        ("Share", "icon_share", "MainPageShareTransactionButton") on "MainPage",
                    "MoonPageShareTransactionButton" on "MoonPage",
                    "JapanTransactionShareOnClick" on "JapanPage".
Captions are keys of resources/i18n/<Language>/navigation.json.
"""

from common import CANVAS, STRETCH, box, button, element, inset, text, themed

# (element name, icon sprite code, caption key, handler, the layout it opens)
ENTRIES = [
    ("Main", "icon_home", "nav.main", "MainTransactionButton", "MainPage"),
    ("Moon", "icon_moon", "nav.moon", "MoonTransactionButton", "MoonPage"),
    ("Japan", "icon_japan", "nav.japan", "JapanTransactionOnClick", "JapanPage"),
    ("Compatibility", "icon_compat", "nav.compatibility", "CompatibleChooseTransactionButton",
     "CompatibilityChoosePage"),
    ("Settings", "icon_settings", "nav.settings", "SettingsTransactionButton", "SettingsPage"),
]

# layout -> [(element name, icon sprite code, handler)], drawn from the right edge leftwards
HEADER_ACTIONS = {
    "MainPage": [],
    "MoonPage": [("ShareButton", "icon_share", "MoonPageShareTransactionButton"),
                 ("ThemeButton", "icon_theme", "ThemeChangerTransactionButtonMoon")],
    "JapanPage": [("ShareButton", "icon_share", "JapanTransactionShareOnClick")],
}

# Every move through the bar is a counted tap: for the ad pacing and for the review prompt.
COUNTED = ("AddNumOfClicksOnClick", "AddCountOfTouchesOnClick")

BAR_HEIGHT = 68
CARD_ROLE = 6       # ink on a card
MUTED_ROLE = 34     # muted ink on a card


def nav_bar(current):
    """The bar for the layout `current`."""
    entries = []
    for name, icon, caption, handler, page in ENTRIES:
        here = page == current
        widgets = ([{"kind": "image", "color": [1, 1, 1, 0], "raycast": True}]
                   + ([] if here else button(handler, *COUNTED)))
        children = []
        if here:
            children.append(element("Current", inset([0, 1], [1, 1], [0.5, 1], [0, -4],
                                                      [0, 56]), themed("nav_current")))
        children += [
            element("Icon", inset([0.5, 1], [0.5, 1], [0.5, 1], [0, -7], [28, 28]),
                    themed(icon)),
            element("Caption", inset([0, 0], [1, 0], [0.5, 0], [0, 8], [0, 16]),
                    text(11, role=CARD_ROLE if here else MUTED_ROLE, caption=caption,
                         bold=here)),
        ]
        entries.append(element(name, {"size": [0, BAR_HEIGHT - 8]}, widgets, children))
    # As wide as the phone column, so on a wide window it stays under the page it serves.
    return element("NavigationBar",
                   inset([0.5, 0], [0.5, 0], [0.5, 0], [0, 0],
                         [CANVAS["referenceWidth"], BAR_HEIGHT]),
                   themed("nav_bar", raycast=True), [
                       element("Entries", inset([0, 0], [1, 1], [0.5, 0.5], [0, -2], [-16, -8]),
                               [{"kind": "horizontalLayout", "spacing": 4,
                                 "controlWidth": True, "controlHeight": True}], entries),
                   ])


def back_button(handler="CrossClosedButton"):
    """The back control: returns to the page the user came from; Escape presses it."""
    return element("BackButton", box(12, 14, 44, 44),
                   themed("icon_back", raycast=True) + button(handler, keys=["Escape"]))


def header_actions(page):
    """The action buttons at the top right of a page's header."""
    out = []
    for i, (name, icon, handler) in enumerate(HEADER_ACTIONS.get(page, [])):
        out.append(element(name, box(304 - i * 48, 14, 44, 44),
                           themed(icon, raycast=True) + button(handler)))
    return out

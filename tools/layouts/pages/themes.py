"""The theme chooser: a bottom sheet over the main page or the moon page, with one round swatch
per theme in two rows of five. The swatches, marks and lock badges come from the theme-neutral
"chooser" atlas; the sheet itself, its title and its close control follow the theme."""

from common import STRETCH, button, element, inset, text, themed

THEMES = ["LigthTheme", "DarkTheme", "NeonTheme", "BlueTheme", "BrownTheme",
          "GoldTheme", "GreyTheme", "PinkTheme", "CoralTheme", "WinterTheme"]
HEADER = 62  # TextTypeEnum Theme_Changer_Header: the sheet's texts sit on its card colour
SHEET_HEIGHT = 340
ROW_TOP = [84, 176]  # from the sheet's top edge
SWATCH = 56


def chooser(name):
    return [{"kind": "image", "atlas": "chooser", "sprite": name, "raycast": False}]


def theme_button(theme):
    number = THEMES.index(theme)
    # The row's layout group places the button; the size here is only its first guess.
    return element(theme, inset([0, 0.5], [0, 0.5], [0.5, 0.5], [0, 0], [SWATCH, SWATCH]),
                   [{"kind": "image", "atlas": "chooser", "sprite": "preview_" + theme,
                     "raycast": True}] + button("SetThemeOnClick", arg=number), [
        element("Mark", STRETCH, chooser("ellipse_off")),
        element("Badge", inset([1, 1], [1, 1], [0.5, 0.5], [-7, -7], [22, 22]),
                chooser("ads_badge")),
        element("Name", inset([0, 0], [1, 0], [0.5, 1], [0, -3], [16, 16]),
                text(10, role=HEADER, caption="themes." + theme)),
    ])


def row(index, themes):
    return element(f"Row{index + 1}",
                   inset([0, 1], [1, 1], [0.5, 1], [0, -ROW_TOP[index]], [-32, SWATCH]),
                   [{"kind": "horizontalLayout", "spacing": 12, "controlWidth": True,
                     "controlHeight": True}],
                   [theme_button(t) for t in themes])


def close_button(name, handler, shown):
    return element(name, inset([1, 1], [1, 1], [1, 1], [-12, -22], [44, 44]),
                   themed("icon_close", raycast=True) + button(handler, keys=["Escape"]),
                   shown=shown)


def sheet(name, close_handler):
    # Two close controls, one shown at a time: over a page the sheet returns to that page; made
    # the current page (from the settings) it closes back to the page beneath.
    return element(name, STRETCH, [{"kind": "image", "color": [0.03, 0.02, 0.09, 0.55],
                                    "raycast": True}], [
        element("Sheet", inset([0, 0], [1, 0], [0.5, 0], [0, 0], [0, SHEET_HEIGHT]),
                themed("sheet", raycast=True), [
            element("Title", inset([0, 1], [1, 1], [0.5, 1], [0, -34], [-120, 28]),
                    text(19, role=HEADER, caption="themes.title", bold=True)),
            close_button("CloseButton", close_handler, True),
            close_button("CloseToPageButton", "ThemeChangerClose", False),
            row(0, THEMES[:5]),
            row(1, THEMES[5:]),
            element("Hint", inset([0, 1], [1, 1], [0.5, 1], [0, -266], [-48, 40]),
                    text(12, role=HEADER, caption="themes.hint", wrap=True)),
        ]),
    ], shown=False)


def layouts():
    return [sheet("ThemeChangerMain", "MainFromThemeChangerTransactionButton"),
            sheet("ThemeChangerMoon", "MoonFromThemeChangerTransactionButton")]

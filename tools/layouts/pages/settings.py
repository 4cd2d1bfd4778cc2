"""The settings page: the birthday with its sign, the sex, and the switches for vibration,
reminders and language, with the sex panel shown over the page."""

from common import STRETCH, box, button, element, inset, text, themed
from navbar import back_button, nav_bar

ROW_X, ROW_W, ROW_H = 16, 328, 52


def row(name, y, caption, handlers, value_children):
    return element(name, box(ROW_X, y, ROW_W, ROW_H),
                   [{"kind": "image", "color": [1, 1, 1, 0], "raycast": True}] + button(*handlers), [
        element("Caption", inset([0, 0], [0.55, 1], [0, 0.5], [20, 0], [-20, 0]),
                text(15, role=6, caption=caption, align="middleLeft")),
        *value_children,
        element("Divider", inset([0, 0], [1, 0], [0.5, 0], [0, 0], [-32, 1]), themed("divider")),
    ])


def value(name, caption=None, role=59, shown=None):
    return element(name, inset([0.5, 0], [1, 1], [1, 0.5], [-20, 0], [-20, 0]),
                   text(15, role=role, caption=caption, bold=True, align="middleRight"),
                   shown=shown)


def switch_values(prefix):
    # Both words are captions, so they follow the language; the switch shows one of them.
    return [value(prefix + "On", "settings.on"), value(prefix + "Off", "settings.off", shown=False)]


def sex_chooser_panel():
    def choice(name, x, handler, caption):
        return element(name, box(x, 330, 110, 110),
                       [{"kind": "image", "raycast": True}] + button(handler),
                       [element("Caption", {"anchorMin": [0, 0], "anchorMax": [1, 0],
                                            "pivot": [0.5, 1], "position": [0, -6],
                                            "size": [40, 26]},
                                text(15, role=6, caption=caption, bold=True))])

    return element("SexChooserPanel", STRETCH,
                   [{"kind": "image", "color": [0.05, 0.03, 0.12, 0.55], "raycast": True}], [
        element("Card", box(30, 240, 300, 270), themed("popup", raycast=True)),
        element("Title", box(50, 262, 260, 40),
                text(19, role=6, caption="settings.sex.title", bold=True)),
        choice("MaleButton", 55, "MaleSettingsButton", "settings.sex.male"),
        choice("FemaleButton", 195, "FemaleSettingsButton", "settings.sex.female"),
    ], shown=False)


def settings_page():
    return element("SettingsPage", STRETCH, themed("background", raycast=True), [
        back_button(),
        element("Title", box(60, 16, 240, 40),
                text(20, role=60, caption="settings.title", bold=True)),
        element("ZodiacBackground", box(110, 70, 140, 140), [{"kind": "image", "raycast": False}]),
        element("ZodiacPicture", box(125, 85, 110, 110), [{"kind": "image", "raycast": False}]),
        element("ZodiacName", box(20, 214, 320, 34), text(24, role=55, bold=True)),
        element("ZodiacDate", box(20, 248, 320, 20), text(14, role=56)),
        element("Rows", box(ROW_X, 284, ROW_W, 7 * ROW_H + 24), themed("panel")),
        row("BirthdayRow", 296, "settings.birthday", ("ShowSettings", "SettingsPageLogEvent"),
            [value("BirthdayValue", role=58)]),
        row("SexRow", 296 + ROW_H, "settings.sex", ("OpenChooserFromSettings",),
            [value("SexValue")]),
        row("VibrationRow", 296 + 2 * ROW_H, "settings.vibration", ("SwitchVibroOnClick",),
            switch_values("Vibration")),
        row("NotificationsRow", 296 + 3 * ROW_H, "settings.notifications",
            ("SwitchNotificationsOnClick",), switch_values("Notifications")),
        row("LanguageRow", 296 + 4 * ROW_H, "settings.language", ("ChangeLanguageOnClick",),
            [value("LanguageValue", "settings.language.current")]),
        row("PolicyRow", 296 + 5 * ROW_H, "settings.policy", ("ReadPolicy",),
            [value("PolicyValue", "settings.policy.open")]),
        # The theme chooser opens as the current page here; closing it returns to the settings.
        row("ThemeRow", 296 + 6 * ROW_H, "themes.settings_row", ("ThemeChangerTransactionOnClick",),
            [value("ThemeValue", "themes.settings_open", role=60)]),
        element("PrivacyNote", box(20, 672, 320, 20),
                text(12, role=1, caption="settings.privacy_note")),
        nav_bar("SettingsPage"),
        sex_chooser_panel(),
    ], shown=False)


def layouts():
    return [settings_page()]

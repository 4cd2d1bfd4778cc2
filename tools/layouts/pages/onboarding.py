"""The first-run page: the privacy policy, the sex panel, the birthday panel and the
notifications step, one panel at a time."""

from common import STRETCH, box, button, element, text, themed


def continue_button(*handlers):
    # Disabled until a choice is made on the panel.
    widget = button(*handlers)
    widget[0]["interactable"] = False
    return element("ContinueButton", box(102, 660, 156, 52), themed("share", raycast=True) + widget,
                   [element("Caption", STRETCH,
                            text(16, role=7, caption="onboarding.continue", bold=True))])


def heading(title_caption, message_caption, top=96):
    return [
        element("Title", box(20, top, 320, 64),
                text(24, role=0, caption=title_caption, bold=True, wrap=True)),
        element("Message", box(36, top + 70, 288, 72),
                text(15, role=1, caption=message_caption, align="upperCenter", wrap=True)),
    ]


def policy_panel():
    return element("PolicyPanel", STRETCH, children=[
        element("SignHalo", box(105, 70, 150, 150), themed("sign_halo")),
        element("Moon", box(122, 87, 116, 116),
                [{"kind": "image", "atlas": "moon", "sprite": "WaxingGibbous", "raycast": False}]),
        element("Title", box(20, 236, 320, 64),
                text(24, role=0, caption="onboarding.title", bold=True, wrap=True)),
        element("Card", box(24, 312, 312, 258), themed("popup")),
        element("PolicyTitle", box(44, 330, 272, 28),
                text(17, role=6, caption="onboarding.policy.title", bold=True)),
        element("PolicyText", box(44, 364, 272, 150),
                text(14, role=6, caption="onboarding.policy.text", align="upperLeft", wrap=True)),
        element("ReadButton", box(44, 522, 272, 36),
                [{"kind": "image", "color": [1, 1, 1, 0], "raycast": True}] + button("ReadPolicy"),
                [element("Caption", STRETCH,
                         text(14, role=6, caption="onboarding.policy.read", bold=True))]),
        element("AcceptButton", box(102, 604, 156, 52),
                themed("share", raycast=True) + button("AcceptPolicy"),
                [element("Caption", STRETCH,
                         text(16, role=7, caption="onboarding.policy.accept", bold=True))]),
        element("DeclineButton", box(92, 668, 176, 40),
                [{"kind": "image", "color": [1, 1, 1, 0], "raycast": True}] + button("DeclinePolicy"),
                [element("Caption", STRETCH, text(14, role=1, caption="onboarding.policy.decline"))]),
    ])


def sex_choice(name, x, handler, caption):
    # The chooser paints the selected and the plain picture itself.
    return element(name, box(x, 300, 120, 120),
                   [{"kind": "image", "raycast": True}] + button(handler),
                   [element("Caption", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                                        "position": [0, -8], "size": [40, 28]},
                            text(16, role=1, caption=caption, bold=True))])


def sex_panel():
    return element("SexPanel", STRETCH, children=heading(
        "onboarding.sex.title", "onboarding.sex.message") + [
        sex_choice("MaleButton", 48, "MaleButton", "onboarding.sex.male"),
        sex_choice("FemaleButton", 192, "FemaleButton", "onboarding.sex.female"),
        continue_button("SexPanelClose", "BirthdayPanelOpen"),
    ], shown=False)


def birthday_panel():
    return element("BirthdayPanel", STRETCH, children=heading(
        "onboarding.birthday.title", "onboarding.birthday.message") + [
        element("DateButton", box(60, 300, 240, 64),
                themed("panel", raycast=True) + button("ShowStart"), [
            element("Date", STRETCH, text(26, role=6, bold=True)),
        ]),
        element("Hint", box(40, 372, 280, 24),
                text(13, role=1, caption="onboarding.birthday.hint")),
        continue_button("BirthdayPanelClose", "NotificationsPanelOpen"),
    ], shown=False)


def frequency_button(name, y, handler, caption):
    return element(name, box(82, y, 196, 48), themed("share", raycast=True) + button(handler),
                   [element("Caption", STRETCH, text(15, role=7, caption=caption, bold=True))])


def notifications_panel():
    # The last step: onboarding ends on it, so it only flashes; its buttons end onboarding too.
    return element("NotificationsPanel", STRETCH, children=heading(
        "onboarding.notifications.title", "onboarding.notifications.message") + [
        frequency_button("SeldomButton", 300, "NotificationPanelSeldom",
                         "onboarding.notifications.seldom"),
        frequency_button("StandartButton", 358, "NotificationPanelStandart",
                         "onboarding.notifications.standart"),
        frequency_button("OftenButton", 416, "NotificationPanelOften",
                         "onboarding.notifications.often"),
        frequency_button("AcceptButton", 500, "NotificationsPanelAccept",
                         "onboarding.notifications.accept"),
        frequency_button("DeclineButton", 558, "NotificationsPanelDecline",
                         "onboarding.notifications.decline"),
    ], shown=False)


def onboarding_page():
    return element("OnboardingPage", STRETCH, themed("background", raycast=True), [
        policy_panel(), sex_panel(), birthday_panel(), notifications_panel(),
    ], shown=False)


def layouts():
    return [onboarding_page()]

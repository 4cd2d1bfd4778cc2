"""The first-run page."""

from common import STRETCH, box, button, element, inset, text, themed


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


def layouts():
    return [onboarding_page()]

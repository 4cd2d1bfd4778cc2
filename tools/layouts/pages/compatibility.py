"""The compatibility check: the choice page (two sign slots, the first person's sex with its
sliding toggle, the three kinds, the button to the result with its ad marker, and a bottom sheet
with the snapping sign wheel) and the result page (both signs around the overall ring, and a
scrolling list of the three kinds, each with its bar, text, share button and ad button)."""

from common import STRETCH, box, button, element, inset, seasonal, seasonal_text, text, themed
from navbar import back_button, nav_bar

SIGNS = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
         "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"]
KINDS = ["love", "friendship", "wedding"]

# TextTypeEnum roles.
DESCRIPTION, HEADER, GENDER, FIRST, SECOND, RESULT = 18, 19, 20, 21, 22, 23
RESULT_FIRST, RESULT_SECOND, RESULT_PERCENT = 25, 26, 27
KIND_PERCENT = {"love": 30, "friendship": 29, "wedding": 28}
KIND_HEADER = {"love": 32, "friendship": 31, "wedding": 33}
KIND_TEXT = {"love": 35, "friendship": 36, "wedding": 34}
SHARE_HANDLER = {"love": "LovePageShareTransactionButton",
                 "friendship": "FriendshipPageShareTransactionButton",
                 "wedding": "WeddingPageShareTransactionButton"}

# The wheel: panels 100 units apart in a 300-unit view, the selection line at its middle.
PITCH = 100
VIEW = 300
PANEL = 80
SHEET_HEIGHT = 470
WHEEL_TOP = 62


def image(raycast=False, **fields):
    return [dict({"kind": "image", "raycast": raycast}, **fields)]


def top(y, w, h, x=0, pivot=(0.5, 1)):
    """A rectangle hung from its parent's top centre, y units down."""
    return inset([0.5, 1], [0.5, 1], list(pivot), [x, -y], [w, h])


def slot(name, x, handler, caption, role):
    return element(name, box(x, 110, 152, 224), themed("panel", raycast=True) + button(handler), [
        element("Background", top(8, 136, 163), image()),
        element("Picture", top(40, 100, 100), image()),
        element("Name", top(176, 136, 24), text(18, role=role, bold=True)),
        element("Caption", top(200, 136, 16), text(12, role=role, caption=caption)),
    ])


def kind_button(index, kind):
    return element(kind.capitalize(), box(20 + 110 * index, 486, 100, 48),
                   themed("initbutt", raycast=True) + button("SetChoosedCompatibility",
                                                             arg=index), [
        element("Mark", inset([0, 0.5], [0, 0.5], [0.5, 0.5], [16, 0], [16, 16]),
                themed("icon_star"), shown=False),
        element("Caption", STRETCH, seasonal_text(15, GENDER, caption="compat." + kind)),
    ])


def wheel_panel(index, sign):
    return element("Sign" + str(index),
                   top(VIEW / 2 - PITCH / 2 + PITCH / 2 + PITCH * index, PANEL, PANEL,
                       pivot=(0.5, 0.5)),
                   image(), [
        element("Picture", inset([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-18, -18]),
                image(atlas="signs", sprite=sign)),
    ])


def choosing_panel():
    padding = VIEW / 2 - PITCH / 2
    wheel_centre = WHEEL_TOP + VIEW / 2
    # The sheet hangs from the screen's bottom centre by its left edge: at x = -width / 2 it
    # covers the screen, at x = +width / 2 it waits beside it, so it slides in by its own width.
    return element("ChoosingPanel", STRETCH, [], [
        element("Backdrop", STRETCH, image(raycast=True, color=[0.03, 0.02, 0.09, 1])
                + button("CloseZodiacPanel")),
        element("Sheet", inset([0.5, 0], [0.5, 0], [0, 0], [0, 0], [360, SHEET_HEIGHT]),
                themed("sheet", raycast=True), [
            element("Title", top(26, 240, 28),
                    text(19, role=FIRST, caption="compat.choose_sign", bold=True)),
            element("CloseButton", inset([1, 1], [1, 1], [1, 1], [-12, -16], [44, 44]),
                    themed("icon_close", raycast=True) + button("CloseZodiacPanel",
                                                                keys=["Escape"])),
            element("Wheel", top(WHEEL_TOP, VIEW, VIEW),
                    [{"kind": "scrollView", "content": "Content", "decelerationRate": 0.135,
                      "elasticity": 0.1}], [
                element("Content", top(0, VIEW, padding * 2 + PITCH * len(SIGNS)), [],
                        [wheel_panel(i, s) for i, s in enumerate(SIGNS)]),
                element("Line", inset([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [4, 4])),
            ]),
            element("Marker", top(wheel_centre, 116, 116, pivot=(0.5, 0.5)),
                    themed("wheel_marker")),
            element("Name", top(WHEEL_TOP + VIEW + 6, 280, 30),
                    text(22, role=FIRST, bold=True)),
            element("ConfirmButton", top(WHEEL_TOP + VIEW + 44, 200, 48),
                    seasonal("share", raycast=True) + button("AcceptZodiacChanges",
                                                           keys=["Return"]), [
                element("Caption", STRETCH,
                        seasonal_text(16, RESULT, caption="compat.confirm", bold=True)),
            ]),
        ]),
    ], shown=False)


def choose_page():
    return element("CompatibilityChoosePage", STRETCH, seasonal("background2", raycast=True), [
        back_button(),
        element("Title", box(60, 18, 240, 36),
                seasonal_text(22, HEADER, caption="compat.title", bold=True)),
        element("Hint", box(24, 60, 312, 44),
                seasonal_text(14, DESCRIPTION, caption="compat.hint", wrap=True)),
        slot("FirstSlot", 20, "FirstZodiacChoose", "compat.first", FIRST),
        slot("SecondSlot", 188, "SecondZodiacChoose", "compat.second", SECOND),
        element("GenderCaption", box(20, 350, 320, 20),
                seasonal_text(14, GENDER, caption="compat.gender")),
        # One control: a tap anywhere on the two sex pictures or the toggle exchanges the sexes.
        element("SexSwitch", box(40, 374, 280, 72),
                image(raycast=True, color=[1, 1, 1, 0]) + button("ChangeSex"), [
            element("FirstSexButton", inset([0, 0.5], [0, 0.5], [0, 0.5], [8, 0], [64, 64]),
                    image()),
            element("Toggle", inset([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [120, 56]),
                    themed("toggle_track"), [
                element("Knob", inset([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-34, 0], [52, 52]),
                        image()),
            ]),
            element("SecondSexButton", inset([1, 0.5], [1, 0.5], [1, 0.5], [-8, 0], [64, 64]),
                    image()),
        ]),
        element("KindCaption", box(20, 462, 320, 20),
                seasonal_text(14, GENDER, caption="compat.kind")),
        kind_button(0, "love"),
        kind_button(1, "friendship"),
        kind_button(2, "wedding"),
        element("ResultButton", box(40, 580, 280, 56),
                seasonal("share", raycast=True) + button("CompatibleResultTransactionButton"), [
            element("Caption", STRETCH, seasonal_text(17, RESULT, caption="compat.check", bold=True)),
            element("AdsMarker", inset([1, 0.5], [1, 0.5], [1, 0.5], [-14, 0], [28, 28]),
                    image(atlas="chooser", sprite="ads_badge")),
        ]),
        element("AdsNote", box(24, 646, 312, 36),
                seasonal_text(13, DESCRIPTION, caption="compat.ads_note", wrap=True)),
        nav_bar("CompatibilityChoosePage"),
        choosing_panel(),
    ])


def sign_header(prefix, x, name_role):
    return [
        element(prefix + "Circle", box(x, 64, 100, 100), image(), [
            element("Picture", inset([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-26, -26]), image()),
            element("Sex", inset([1, 1], [1, 1], [1, 1], [6, 6], [34, 34]), image()),
        ]),
        element(prefix + "Name", box(x - 10, 168, 120, 24), seasonal_text(15, name_role, bold=True)),
    ]


def kind_panel(index, kind):
    # The card is as tall as its text: whole when shown, a short teaser behind the ad button.
    return element(kind.capitalize(), inset([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 440]),
                   seasonal("back21") + [{"kind": "fitToText", "text": "Text", "padding": 178,
                                          "min": 250}], [
        element("Header", inset([0, 1], [1, 1], [0, 1], [20, -16], [-130, 30]),
                seasonal_text(20, KIND_HEADER[kind], caption="compat." + kind, bold=True,
                              align="middleLeft")),
        element("Percent", inset([1, 1], [1, 1], [1, 1], [-20, -14], [96, 34]),
                seasonal_text(24, KIND_PERCENT[kind], bold=True, align="middleRight")),
        element("Bar", inset([0, 1], [1, 1], [0.5, 1], [0, -58], [-40, 12]),
                [{"kind": "slider", "min": 0, "max": 100, "value": 0},
                 {"kind": "themedSlider", "track": "bar_bg", "fill": "bar_fill"}]),
        element("Text", inset([0, 0], [1, 1], [0.5, 1], [0, -84], [-40, -168]),
                seasonal_text(14, KIND_TEXT[kind], align="upperLeft", wrap=True)),
        element("Share", inset([0.5, 0], [0.5, 0], [0.5, 0], [0, 22], [200, 48]),
                seasonal("share", raycast=True) + button(SHARE_HANDLER[kind]), [
            element("Caption", STRETCH, seasonal_text(16, RESULT, caption="compat.share",
                                                      bold=True)),
        ], shown=False),
        element("Ads", inset([0.5, 0], [0.5, 0], [0.5, 0], [0, 22], [220, 48]),
                themed("button", raycast=True) + button("OpenCompatibilityOnClick", arg=index), [
            element("Badge", inset([0, 0.5], [0, 0.5], [0.5, 0.5], [24, 0], [26, 26]),
                    image(atlas="chooser", sprite="ads_badge")),
            element("Caption", inset([0, 0], [1, 1], [0.5, 0.5], [14, 0], [-40, 0]),
                    text(15, role=FIRST, caption="compat.unlock", bold=True)),
        ]),
    ])


def result_page():
    return element("CompatibilityResultPage", STRETCH, seasonal("background2", raycast=True), [
        element("BackButton", box(12, 14, 44, 44),
                themed("icon_back", raycast=True) + button("ClosedCompatibilityResultButton",
                                                           keys=["Escape"])),
        element("Title", box(60, 18, 240, 36),
                seasonal_text(22, HEADER, caption="compat.result_title", bold=True)),
        *sign_header("First", 16, RESULT_FIRST),
        element("Disc", box(125, 56, 110, 110), seasonal("circomp")),
        element("RingTrack", box(130, 61, 100, 100), themed("ring_bg")),
        element("Ring", box(130, 61, 100, 100),
                image(fillMethod="radial", fill=0) + [{"kind": "themeObject", "code": "ring"}]),
        element("Overall", box(130, 96, 100, 30), seasonal_text(26, RESULT_PERCENT, bold=True)),
        *sign_header("Second", 244, RESULT_SECOND),
        # The view's pivot is its top-left corner, so a result puts the list back at its top.
        element("Results", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
                            "position": [0, -204], "size": [0, -204]},
                [{"kind": "scrollView", "content": "Panels"}], [
            element("Panels", inset([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0]),
                    [{"kind": "verticalLayout", "spacing": 16, "padding": [16, 16, 4, 32],
                      "fitHeight": True}],
                    [kind_panel(i, k) for i, k in enumerate(KINDS)]),
        ]),
    ])


def layouts():
    return [choose_page(), result_page()]

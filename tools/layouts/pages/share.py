"""The share layouts: a clean picture of each result (the app's name, the sign or the moon, the
date, the text), the branding label that only the captured frame shows, and the preview of the
capture with its confirm controls and the share sheet."""

from common import STRETCH, box, button, element, inset, text, themed

# Where the share control sits; the branding label takes its place in the picture.
SHARE_CONTROL = (80, 712, 200, 48)


CARD_WIDTH = 328


def in_card(x, y, w, h):
    """A rectangle measured from the top-left corner of a card CARD_WIDTH wide."""
    return box(x + (360 - CARD_WIDTH) / 2, y, w, h)


def header():
    return element("AppName", box(64, 22, 232, 28), text(18, role=0, caption="app.name", bold=True))


def controls(page):
    """The exit and share controls every share page carries; the capture hides both."""
    return [
        element("ExitButton", box(10, 12, 48, 48),
                themed("icon_close", raycast=True) + button("CrossClosedButton", keys=["Escape"])),
        element("ShareButton", box(*SHARE_CONTROL),
                themed("share", raycast=True)
                + button("CreateScreenShot", "OpenSharePreview", arg=page, keys=["Return"]),
                [element("Caption", STRETCH, text(16, role=7, caption="share.share", bold=True))]),
    ]


def main_page_share():
    return element("MainPageShare", STRETCH, themed("background", raycast=True), [
        header(),
        element("CurrentDateWithDescr", box(20, 56, 320, 26), text(17, role=5, bold=True)),
        element("SignHalo", box(105, 92, 150, 150), themed("sign_halo")),
        element("ZodiacImage", box(120, 107, 120, 120), [{"kind": "image", "raycast": False}]),
        element("ZodiacName", box(20, 246, 320, 36), text(28, role=0, bold=True)),
        element("ZodiacDate", box(20, 282, 320, 20), text(14, role=1)),
        element("CurrentDate", box(20, 306, 320, 22), text(15, role=5)),
        element("ForecastPanel", box(16, 336, 328, 360), themed("panel"), [
            element("ForecastDescription", inset([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-32, -36]),
                    text(16, role=6, align="upperLeft", wrap=True)),
        ]),
        # Lucky subject and colour have no place in the daily forecast's picture.
        element("SubjectText", box(20, 0, 10, 10), text(12, role=6), shown=False),
        element("ColorText", box(20, 0, 10, 10), text(12, role=6), shown=False),
        element("ColorImage", box(20, 0, 10, 10), [{"kind": "image", "raycast": False}],
                shown=False),
    ] + controls("MainPageShare"), shown=False)


def moon_line(name, y, icon):
    # The line is the label; hiding an empty one takes its icon along.
    return element(name, in_card(42, y, 276, 30), text(14, role=14, align="middleLeft", wrap=True), [
        element("Icon", inset([0, 0.5], [0, 0.5], [0.5, 0.5], [-18, 0], [20, 20]), themed(icon)),
    ])


def moon_page_share():
    allow = [moon_line(f"Allow{i}", 42 + 32 * i, "icon_allow") for i in range(4)]
    ban = [moon_line(f"Ban{i}", 228 + 32 * i, "icon_ban") for i in range(4)]
    return element("MoonPageShare", STRETCH, themed("background", raycast=True), [
        header(),
        element("DescriptionWithDate", box(20, 56, 320, 48),
                text(17, role=12, bold=True, wrap=True)),
        element("MoonImage", box(115, 112, 130, 130), [{"kind": "image", "raycast": False}]),
        element("CurrentDate", box(20, 248, 320, 22), text(15, role=13)),
        element("ListPanel", box(16, 282, CARD_WIDTH, 414), themed("panel"), [
            element("AllowHeader", in_card(14, 10, 300, 26),
                    text(15, role=14, caption="share.moon_allow", bold=True, align="middleLeft")),
            *allow,
            element("BanHeader", in_card(14, 196, 300, 26),
                    text(15, role=14, caption="share.moon_ban", bold=True, align="middleLeft")),
            *ban,
        ]),
    ] + controls("MoonPageShare"), shown=False)


def japan_page_share():
    return element("JapanPageShare", STRETCH, themed("background", raycast=True), [
        header(),
        element("Title", box(20, 56, 320, 26),
                text(17, role=5, caption="share.japan_title", bold=True)),
        element("ForecastDate", box(20, 84, 320, 22), text(15, role=5)),
        element("SignHalo", box(105, 114, 150, 150), themed("sign_halo")),
        element("ZodiacAppearanceImage", box(120, 129, 120, 120),
                [{"kind": "image", "raycast": False}]),
        element("ZodiacName", box(20, 270, 320, 36), text(28, role=0, bold=True)),
        element("LuckPanel", box(16, 330, CARD_WIDTH, 300), themed("panel"), [
            element("SubjectHeader", in_card(16, 20, 296, 24),
                    text(15, role=14, caption="share.japan_thing", align="middleLeft")),
            element("JapanSubjectText", in_card(16, 48, 296, 60),
                    text(22, role=6, bold=True, align="upperLeft", wrap=True)),
            element("ColorHeader", in_card(16, 140, 296, 24),
                    text(15, role=14, caption="share.japan_color", align="middleLeft")),
            element("JapanColorImage", in_card(16, 172, 56, 56), themed("swatch")),
            element("JapanColorText", in_card(86, 172, 226, 56),
                    text(22, role=6, bold=True, align="middleLeft", wrap=True)),
        ]),
    ] + controls("JapanPageShare"), shown=False)


def sign_column(side, x):
    """One sign of the pair: its circle, its picture, its sex and its name."""
    return [
        element(f"{side}ZodiacBackground", box(x, 104, 124, 124),
                [{"kind": "image", "raycast": False}]),
        element(f"{side}ZodiacImage", box(x + 17, 121, 90, 90),
                [{"kind": "image", "raycast": False}]),
        element(f"{side}ZodiacSexImage", box(x + 92, 196, 34, 34),
                [{"kind": "image", "raycast": False}]),
        element(f"{side}ZodiacName", box(x - 18, 236, 160, 26), text(18, role=0, bold=True)),
    ]


def compatibility_share(name, title, role):
    return element(name, STRETCH, themed("background", raycast=True), [
        header(),
        element("Title", box(20, 56, 320, 28), text(18, role=19, caption=title, bold=True)),
        *sign_column("First", 38),
        element("Heart", box(164, 150, 32, 32), themed("heart")),
        *sign_column("Second", 198),
        element("AmountBackground", box(125, 270, 110, 110), themed("ring_bg")),
        element("AmountImage", box(125, 270, 110, 110),
                [{"kind": "image", "fillMethod": "radial", "fill": 0, "raycast": False},
                 {"kind": "themeObject", "code": "ring"}]),
        element("AmountResult", box(125, 270, 110, 110), text(26, role=role, bold=True)),
        element("DescriptionPanel", box(16, 392, 328, 310), themed("panel"), [
            element("DescriptionText", inset([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-28, -28]),
                    text(14, role=18, align="upperLeft", wrap=True)),
        ]),
    ] + controls(name), shown=False)


def share_branding():
    # The root stays shown and takes no touches; only the label is hidden between captures.
    return element("ShareBranding", STRETCH, [], [
        element("SelvanorText", box(16, SHARE_CONTROL[1], 328, SHARE_CONTROL[3]),
                themed("popup") + text(13, role=6, caption="share.branding", bold=True),
                shown=False),
    ])


# The confirm control of each share page, by page; the preview shows only the one it was opened
# for. The Japanese picture goes through the main share entry (there is no Japanese page kind
# for the analytics).
CONFIRMS = [
    ("ConfirmMain", "ShareMain"),
    ("ConfirmMoon", "ShareMoon"),
    ("ConfirmJapan", "ShareMain"),
    ("ConfirmLove", "ShareCompatibleLove"),
    ("ConfirmFriendship", "ShareCompatibleFrienship"),
    ("ConfirmWedding", "ShareCompatibleWedding"),
]


def sheet_button(name, x, y, handler, caption):
    return element(name, box(x, y, 140, 48), themed("initbutt", raycast=True) + button(handler),
                   [element("Caption", STRETCH, text(13, role=1, caption=caption, bold=True))])


def share_preview():
    confirms = [element(name, box(60, 438, 240, 48),
                        themed("share", raycast=True) + button(handler, keys=["Return"]),
                        [element("Caption", STRETCH,
                                 text(16, role=7, caption="share.confirm", bold=True))],
                        shown=False)
                for name, handler in CONFIRMS]
    return element("SharePreview", STRETCH,
                   [{"kind": "image", "color": [0.05, 0.03, 0.12, 0.72]}], [
        # Sized by the capture: half the screen.
        element("ShotImage", box(90, 36, 180, 390), [{"kind": "rawImage", "raycast": False}]),
        *confirms,
        element("BackButton", box(60, 492, 240, 48),
                themed("popup", raycast=True) + button("CloseSharePreview", keys=["Escape"]),
                [element("Caption", STRETCH, text(15, role=6, caption="share.back", bold=True))]),
        element("ShareSheet", box(14, 548, 332, 184), themed("popup", raycast=True), [
            element("Status", box(14, 8, 304, 56),
                    text(13, role=6, align="middleCenter", wrap=True)),
            sheet_button("SaveButton", 18, 68, "SaveSharedPicture", "share.save"),
            sheet_button("CopyButton", 174, 68, "CopyShareText", "share.copy"),
            sheet_button("OpenButton", 18, 122, "OpenSharedPicture", "share.open"),
            sheet_button("EmailButton", 174, 122, "EmailSharedPicture", "share.email"),
        ], shown=False),
    ], shown=False)


def layouts():
    return [main_page_share(), moon_page_share(), japan_page_share(),
            compatibility_share("LoveSharePage", "share.love_title", 30),
            compatibility_share("FriendshipSharePage", "share.friendship_title", 29),
            compatibility_share("WeddingSharePage", "share.wedding_title", 28),
            share_branding(), share_preview()]

"""The share layouts: a clean picture of each result (the app's name, the sign or the moon, the
date, the text), the branding label that only the captured frame shows, and the preview of the
capture with its confirm controls and the share sheet."""

from common import STRETCH, box, button, element, inset, text, themed

# Where the share control sits; the branding label takes its place in the picture.
SHARE_CONTROL = (80, 712, 200, 48)


def header():
    return element("AppName", box(64, 22, 232, 28), text(18, role=0, caption="app.name", bold=True))


def controls(page):
    """The exit and share controls every share page carries; the capture hides both."""
    return [
        element("ExitButton", box(16, 16, 40, 40),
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
    return element(name, box(0, y, 328, 30), [], [
        element("Icon", box(14, 5, 20, 20), themed(icon)),
        element("Text", box(42, 0, 276, 30), text(14, role=14, align="middleLeft", wrap=True)),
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
        element("ListPanel", box(16, 282, 328, 414), themed("panel"), [
            element("AllowHeader", box(14, 10, 300, 26),
                    text(15, role=14, caption="share.moon_allow", bold=True, align="middleLeft")),
            *allow,
            element("BanHeader", box(14, 196, 300, 26),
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
        element("LuckPanel", box(16, 330, 328, 300), themed("panel"), [
            element("SubjectHeader", box(16, 20, 296, 24),
                    text(15, role=14, caption="share.japan_thing", align="middleLeft")),
            element("JapanSubjectText", box(16, 48, 296, 60),
                    text(22, role=6, bold=True, align="upperLeft", wrap=True)),
            element("ColorHeader", box(16, 140, 296, 24),
                    text(15, role=14, caption="share.japan_color", align="middleLeft")),
            element("JapanColorImage", box(16, 172, 56, 56), themed("swatch")),
            element("JapanColorText", box(86, 172, 226, 56),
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
        element("AmountBackground", box(115, 276, 130, 130), themed("ring_bg")),
        element("AmountImage", box(115, 276, 130, 130),
                [{"kind": "image", "fillMethod": "radial", "fill": 0, "raycast": False},
                 {"kind": "themeObject", "code": "ring"}]),
        element("AmountResult", box(115, 276, 130, 130), text(30, role=role, bold=True)),
        element("DescriptionPanel", box(16, 422, 328, 274), themed("panel"), [
            element("DescriptionText", inset([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-32, -32]),
                    text(15, role=18, align="upperLeft", wrap=True)),
        ]),
    ] + controls(name), shown=False)


def share_branding():
    # The root stays shown and takes no touches; only the label is hidden between captures.
    return element("ShareBranding", STRETCH, [], [
        element("SelvanorText", box(*SHARE_CONTROL),
                themed("popup") + text(15, role=6, caption="share.branding", bold=True),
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
    return element(name, box(x, y, 136, 40), themed("initbutt", raycast=True) + button(handler),
                   [element("Caption", STRETCH, text(14, role=1, caption=caption, bold=True))])


def share_preview():
    confirms = [element(name, box(60, 466, 240, 48),
                        themed("share", raycast=True) + button(handler, keys=["Return"]),
                        [element("Caption", STRETCH,
                                 text(16, role=7, caption="share.confirm", bold=True))],
                        shown=False)
                for name, handler in CONFIRMS]
    return element("SharePreview", STRETCH,
                   [{"kind": "image", "color": [0.05, 0.03, 0.12, 0.72]}], [
        # Sized by the capture: half the screen.
        element("ShotImage", box(90, 64, 180, 390), [{"kind": "rawImage", "raycast": False}]),
        *confirms,
        element("BackButton", box(60, 522, 240, 40),
                themed("initbutt", raycast=True) + button("CloseSharePreview", keys=["Escape"]),
                [element("Caption", STRETCH, text(14, role=1, caption="share.back", bold=True))]),
        element("ShareSheet", box(20, 572, 320, 196), themed("popup", raycast=True), [
            element("Status", box(16, 10, 288, 64),
                    text(13, role=6, align="middleCenter", wrap=True)),
            sheet_button("SaveButton", 16, 80, "SaveSharedPicture", "share.save"),
            sheet_button("CopyButton", 168, 80, "CopyShareText", "share.copy"),
            sheet_button("OpenButton", 16, 128, "OpenSharedPicture", "share.open"),
            sheet_button("EmailButton", 168, 128, "EmailSharedPicture", "share.email"),
        ], shown=False),
    ], shown=False)


def layouts():
    return [main_page_share(), moon_page_share(), japan_page_share(),
            compatibility_share("LoveSharePage", "share.love_title", 30),
            compatibility_share("FriendshipSharePage", "share.friendship_title", 29),
            compatibility_share("WeddingSharePage", "share.wedding_title", 28),
            share_branding(), share_preview()]

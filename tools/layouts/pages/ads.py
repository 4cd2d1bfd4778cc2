"""The app's own house ads, their failure panel, the review dialog and the store-page panel.

The ads advertise the app's own pages and say so on their badge; they are drawn over every page
and take every touch while they are up.
"""

from common import STRETCH, box, button, element, inset, text, themed

BACKDROP = [0.06, 0.05, 0.13, 1.0]
DIM = [0.05, 0.03, 0.12, 0.55]
LIGHT = [0.96, 0.94, 1.0, 1.0]
SOFT = [0.78, 0.75, 0.88, 1.0]
GOLD = [1.0, 0.78, 0.2, 1.0]


def in_card(x, y, w, h):
    """A box measured inside a 300-unit-wide card, from its top-left corner."""
    return box(x + 30, y, w, h)


def label(size, caption=None, color=LIGHT, bold=False, align="middleCenter", wrap=False):
    widget = text(size, caption=caption, bold=bold, align=align, wrap=wrap)[0]
    widget["color"] = color
    return [widget]


def close_control():
    # There all the time, on both ads; Escape closes too.
    return element("CloseButton", box(228, 12, 120, 48),
                   themed("share", raycast=True) + button("CloseAdOnClick", keys=["Escape"]),
                   [element("Caption", STRETCH, text(14, role=7, caption="ads.close", bold=True))])


def badge(caption):
    return element("Badge", box(18, 12, 200, 48), label(12, caption=caption, color=SOFT,
                                                        align="middleLeft", wrap=True))


def offer(name, icon, title, body, shown=True):
    """A card about one of the app's own pages."""
    return element(name, box(30, 120, 300, 400), themed("popup", raycast=True), [
        element("Icon", inset([0.5, 1], [0.5, 1], [0.5, 1], [0, -36], [96, 96]), themed(icon)),
        element("Title", inset([0, 1], [1, 1], [0.5, 1], [0, -150], [-40, 60]),
                text(22, role=6, caption=title, bold=True, wrap=True)),
        element("Body", inset([0, 1], [1, 1], [0.5, 1], [0, -220], [-48, 150]),
                text(15, role=6, caption=body, align="upperCenter", wrap=True)),
    ], shown=shown)


def interstitial():
    return element("Interstitial", STRETCH, [{"kind": "image", "color": BACKDROP}], [
        badge("ads.badge"),
        close_control(),
        offer("OfferMoon", "icon_moon", "ads.offer.moon.title", "ads.offer.moon.body"),
        offer("OfferCompatibility", "icon_compat", "ads.offer.compatibility.title",
              "ads.offer.compatibility.body", shown=False),
        offer("OfferThemes", "icon_theme", "ads.offer.themes.title", "ads.offer.themes.body",
              shown=False),
        element("Footer", box(30, 540, 300, 60),
                label(13, caption="ads.interstitial.footer", color=SOFT, wrap=True)),
    ], shown=False)


def rewarded():
    ring = themed("ring")
    ring[0].update({"fillMethod": "radial", "fill": 1})
    return element("Rewarded", STRETCH, [{"kind": "image", "color": BACKDROP}], [
        badge("ads.badge.rewarded"),
        close_control(),
        offer("Offer", "icon_compat", "ads.offer.rewarded.title", "ads.offer.rewarded.body"),
        element("Countdown", box(30, 540, 300, 170), [], [
            element("RingBack", in_card(110, 0, 80, 80), themed("ring_bg")),
            element("Ring", in_card(110, 0, 80, 80), ring),
            element("Seconds", in_card(110, 0, 80, 80), label(30, color=GOLD, bold=True)),
            element("Caption", in_card(0, 90, 300, 72),
                    label(14, caption="ads.rewarded.countdown", color=SOFT, wrap=True)),
        ]),
        element("Watched", box(30, 560, 300, 80),
                label(17, caption="ads.rewarded.watched", color=GOLD, bold=True, wrap=True),
                shown=False),
    ], shown=False)


def ads_pages():
    # The root stays shown (the service's timers run on it); only its pages come and go.
    return element("Ads", STRETCH, [], [interstitial(), rewarded()])


def failed_panel():
    return element("AdsFailedPanel", STRETCH, [{"kind": "image", "color": DIM}], [
        element("Card", box(30, 270, 300, 240), themed("popup", raycast=True), [
            element("Message", inset([0, 1], [1, 1], [0.5, 1], [0, -28], [-40, 120]),
                    text(16, role=6, align="middleCenter", wrap=True)),
            element("OkButton", inset([0.5, 0], [0.5, 0], [0.5, 0], [0, 22], [156, 48]),
                    themed("share", raycast=True)
                    + button("CloseFailedPanelOnClick", keys=["Return", "Escape"]),
                    [element("Caption", STRETCH, text(15, role=7, caption="ads.failed.ok",
                                                      bold=True))]),
        ]),
    ], shown=False)


def star(index):
    return element(f"Star{index}", in_card(30 + (index - 1) * 48, 96, 48, 48),
                   [{"kind": "image", "color": [1, 1, 1, 0]}] + button("SetReviewStars", arg=index),
                   [element("Glyph", STRETCH, label(34, caption="review.star"))])


def review_dialog():
    return element("ReviewDialog", STRETCH, [{"kind": "image", "color": DIM}], [
        element("Card", box(30, 230, 300, 320), themed("popup", raycast=True), [
            element("Title", inset([0, 1], [1, 1], [0.5, 1], [0, -24], [-32, 40]),
                    text(22, role=6, caption="review.title", bold=True)),
            element("Question", inset([0, 1], [1, 1], [0.5, 1], [0, -64], [-40, 30]),
                    text(14, role=6, caption="review.question", wrap=True)),
            element("Stars", inset([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0]), [],
                    [star(i) for i in range(1, 6)]),
            element("Note", inset([0, 1], [1, 1], [0.5, 1], [0, -154], [-40, 50]),
                    text(12, role=6, caption="review.note", wrap=True)),
            element("RateButton", inset([0.5, 0], [0.5, 0], [0.5, 0], [0, 78], [180, 48]),
                    themed("share", raycast=True) + button("RateOnClick", keys=["Return"]),
                    [element("Caption", STRETCH, text(16, role=7, caption="review.rate",
                                                      bold=True))]),
            element("NotNowButton", inset([0.5, 0], [0.5, 0], [0.5, 0], [0, 22], [180, 48]),
                    [{"kind": "image", "color": [1, 1, 1, 0]}]
                    + button("NotNowOnClick", keys=["Escape"]),
                    [element("Caption", STRETCH, text(15, role=6, caption="review.not_now"))]),
        ]),
    ], shown=False)


def failed_update_panel():
    # Shown by the scene when the app needs a newer version; nothing shows it yet.
    return element("FailedUpdatePanel", STRETCH, [{"kind": "image", "color": DIM}], [
        element("Card", box(30, 270, 300, 240), themed("popup", raycast=True), [
            element("Message", inset([0, 1], [1, 1], [0.5, 1], [0, -28], [-40, 120]),
                    text(16, role=6, caption="update.message", wrap=True)),
            element("StoreButton", inset([0.5, 0], [0.5, 0], [0.5, 0], [0, 22], [180, 48]),
                    themed("share", raycast=True) + button("OpenStoreOnClick"),
                    [element("Caption", STRETCH, text(15, role=7, caption="update.open_store",
                                                      bold=True))]),
        ]),
    ], shown=False)


def layouts():
    return [ads_pages(), failed_panel(), review_dialog(), failed_update_panel()]

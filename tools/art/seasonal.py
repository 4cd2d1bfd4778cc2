"""The Valentine's Day atlas: seasonal variants of the swapped items, sex pictures, hearts."""

import math
import random

import themed
from draw import dot, fill, heart_path, lighten, linear, radial, rounded_rect, star, stroke, with_alpha

WHITE = (1.0, 1.0, 1.0, 1.0)


def _hearts(ctx, w, h, pal, count, seed, region=None, max_size=9.0):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = region if region else (0, 0, w, h)
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        s = rnd.uniform(2.5, max_size)
        a = rnd.uniform(0.25, 0.75)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rnd.uniform(-0.5, 0.5))
        heart_path(ctx, 0, 0, s)
        fill(ctx, with_alpha(lighten(pal["accent"][0], rnd.uniform(0, 0.5)), a))
        ctx.restore()


def background2(ctx, w, h, pal):
    themed.background2(ctx, w, h, pal)
    _hearts(ctx, w, h, pal, 34, 5001)


def back21(ctx, w, h, pal):
    themed.back21(ctx, w, h, pal)
    _hearts(ctx, w, h, pal, 8, 5002, region=(24, 18, w - 24, 56), max_size=5)


def back3(ctx, w, h, pal):
    themed.back3(ctx, w, h, pal)
    _hearts(ctx, w, h, pal, 5, 5003, region=(w - 70, 14, w - 18, 40), max_size=4.5)


def buttonSprite(ctx, w, h, pal):
    themed._accent_pill(ctx, 4, 4, w - 8, h - 10, pal)
    heart_path(ctx, w - 22, (h - 6) / 2 + 1, 6)
    fill(ctx, with_alpha(WHITE, 0.9))


def defaultButtonSprite(ctx, w, h, pal, palettes):
    # the ordinary look of the same button: the light theme's accent pill
    themed._accent_pill(ctx, 4, 4, w - 8, h - 10, palettes["LigthTheme"])


defaultButtonSprite.wants_palettes = True


def bub(ctx, w, h, pal):
    themed.bub(ctx, w, h, pal)
    heart_path(ctx, w / 2, h / 2 + 1, w * 0.18)
    fill(ctx, with_alpha(WHITE, 0.85))


def clove(ctx, w, h, pal):
    cx, cy = w / 2, h / 2
    for i in range(4):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(math.pi / 2 * i)
        heart_path(ctx, 0, -8, 7.5)
        fill(ctx, linear(-8, -16, 8, 0, [lighten(pal["accent"][0], 0.25), pal["accent"][1]]))
        ctx.restore()
    star(ctx, cx, cy, 4.5, with_alpha(WHITE, 0.95))


def share(ctx, w, h, pal):
    themed._accent_pill(ctx, 4, 4, w - 8, h - 10, pal)
    heart_path(ctx, w - 20, 14, 4.5)
    fill(ctx, with_alpha(WHITE, 0.9))
    heart_path(ctx, w - 31, 22, 2.6)
    fill(ctx, with_alpha(WHITE, 0.7))


def circomp(ctx, w, h, pal):
    themed.circomp(ctx, w, h, pal)
    for i in range(8):
        a = 2 * math.pi * i / 8
        rr = w / 2 - 8
        ctx.save()
        ctx.translate(w / 2 + rr * math.cos(a), h / 2 + rr * math.sin(a))
        ctx.rotate(a + math.pi / 2)
        heart_path(ctx, 0, 0, 4.2)
        fill(ctx, pal["accent"][0])
        ctx.restore()


def Male(ctx, w, h, pal):
    themed.Male(ctx, w, h, pal)
    heart_path(ctx, w * 0.78, h * 0.22, 7)
    fill(ctx, lighten(pal["accent"][0], 0.4))


def Female(ctx, w, h, pal):
    themed.Female(ctx, w, h, pal)
    heart_path(ctx, w * 0.78, h * 0.22, 7)
    fill(ctx, lighten(pal["accent"][0], 0.4))


def heart(ctx, w, h, pal):
    heart_path(ctx, w / 2, h / 2, w * 0.42)
    fill(ctx, linear(0, 0, w, h, [lighten(pal["accent"][0], 0.35), pal["accent"][1]]))
    ctx.arc(w * 0.35, h * 0.37, w * 0.08, 0, 2 * math.pi)
    fill(ctx, with_alpha(WHITE, 0.6))


def heart_small(ctx, w, h, pal):
    heart_path(ctx, w / 2, h / 2, w * 0.42)
    fill(ctx, lighten(pal["accent"][0], 0.45))


def coopigone(ctx, w, h, pal):
    """The seasonal decoration: a garland of hearts on a ribbon with a little arrow."""
    ctx.move_to(6, 20)
    ctx.curve_to(w * 0.3, 52, w * 0.7, 52, w - 6, 20)
    stroke(ctx, with_alpha(pal["ink_muted"], 0.8), 1.2)
    rnd = random.Random(5009)
    for i in range(9):
        t = (i + 0.5) / 9
        # point on the cubic
        x = (1 - t) ** 3 * 6 + 3 * (1 - t) ** 2 * t * w * 0.3 + 3 * (1 - t) * t * t * w * 0.7 + t ** 3 * (w - 6)
        y = (1 - t) ** 3 * 20 + 3 * (1 - t) ** 2 * t * 52 + 3 * (1 - t) * t * t * 52 + t ** 3 * 20
        s = 6.5 if i % 2 == 0 else 5
        ctx.move_to(x, y)
        ctx.line_to(x, y + 5)
        stroke(ctx, with_alpha(pal["ink_muted"], 0.7), 0.8)
        heart_path(ctx, x, y + 5 + s, s)
        c = pal["accent"][0] if i % 2 == 0 else lighten(pal["accent"][0], 0.45)
        fill(ctx, linear(x - s, y, x + s, y + 2 * s, [lighten(c, 0.2), c]))
        if rnd.random() < 0.5:
            star(ctx, x + 9, y + 2, 2.2, with_alpha(WHITE, 0.9))
    # an arrow through the middle heart
    ctx.move_to(w * 0.5 - 22, 62)
    ctx.line_to(w * 0.5 + 22, 44)
    stroke(ctx, with_alpha(pal["alt_ink"], 0.95), 1.4)
    ctx.move_to(w * 0.5 + 22, 44)
    ctx.line_to(w * 0.5 + 15, 44)
    ctx.move_to(w * 0.5 + 22, 44)
    ctx.line_to(w * 0.5 + 19, 50)
    stroke(ctx, with_alpha(pal["alt_ink"], 0.95), 1.4)
    dot(ctx, w * 0.5 - 22, 62, 1.4, pal["alt_ink"])


SPRITES = {
    "background2": (360, 780, background2),
    "back21": (328, 440, back21),
    "back3": (328, 180, back3),
    "buttonSprite": (156, 52, buttonSprite),
    "defaultButtonSprite": (156, 52, defaultButtonSprite),
    "bub": (72, 72, bub),
    "clove": (40, 40, clove),
    "share": (156, 48, share),
    "circomp": (220, 220, circomp),
    "Male": (96, 96, Male),
    "Female": (96, 96, Female),
    "heart": (32, 32, heart),
    "heart_small": (16, 16, heart_small),
    "coopigone": (300, 80, coopigone),
}

"""The theme chooser's own atlas: one round swatch per theme (its sky, glow and accent, so the
button shows the theme itself), and the selection marks and lock badge drawn over a swatch.
They sit on the swatches, not on the sheet, so they are the same for every theme."""

import math

import themed
from draw import dot, fill, linear, radial, rounded_rect, soft_shadow, star, starfield, stroke, with_alpha
from palette import THEMES

WHITE = (1.0, 1.0, 1.0, 1.0)
INK = (0.06, 0.05, 0.12, 1.0)
SIZE = 64  # a swatch, and the marks drawn over it


def make_swatch(theme):
    def draw(ctx, w, h, pal, palettes):
        p = palettes[theme]
        cx, cy, r = w / 2, h / 2, w / 2 - 3

        def disc():
            ctx.arc(cx, cy, r, 0, 2 * math.pi)

        soft_shadow(ctx, disc, with_alpha(INK, 0.22), spread=2.5, dy=1.2)
        ctx.save()
        disc()
        ctx.clip()
        ctx.rectangle(0, 0, w, h)
        sky = p["sky"]
        fill(ctx, linear(0, 0, 0, h, [(0.0, sky[0]), (0.55, sky[1]), (1.0, sky[2])]))
        ctx.arc(w * 0.78, h * 0.2, w * 0.62, 0, 2 * math.pi)
        fill(ctx, radial(w * 0.78, h * 0.2, 0, w * 0.62, [with_alpha(p["glow"][0], 0.75),
                                                        with_alpha(p["glow"][0], 0.0)]))
        ctx.arc(w * 0.1, h * 0.95, w * 0.6, 0, 2 * math.pi)
        fill(ctx, radial(w * 0.1, h * 0.95, 0, w * 0.6, [with_alpha(p["glow"][1], 0.6),
                                                       with_alpha(p["glow"][1], 0.0)]))
        starfield(ctx, w, h, p["star"], 9, sum(map(ord, theme)) + 31, big=0.3,
                  region=(8, 8, w - 8, h * 0.5))
        if p.snow:
            for x, y in ((18, 20), (44, 14), (30, 28)):
                star(ctx, x, y, 2.2, with_alpha(p["star"], 0.8), points=6, inner=0.35)
        # a card and an accent pill, as the theme's pages carry them
        rounded_rect(ctx, 14, h * 0.56, w - 28, 11, 5.5)
        fill(ctx, with_alpha(p["surface"], 1.0))
        rounded_rect(ctx, 19, h * 0.56 + 4, (w - 38) * 0.7, 2.4, 1.2)
        fill(ctx, with_alpha(p["card_ink"], 0.6))
        a0, a1 = p["accent"]
        rounded_rect(ctx, w * 0.3, h * 0.76, w * 0.4, 8, 4)
        fill(ctx, linear(w * 0.3, 0, w * 0.7, 0, [a0, a1]))
        ctx.restore()
        # a crescent of the theme's accent at the top, the app's moon
        ctx.arc(cx, h * 0.3, 7, 0, 2 * math.pi)
        fill(ctx, linear(cx - 7, h * 0.3 - 7, cx + 7, h * 0.3 + 7, [a0, a1]))
        ctx.arc(cx, cy, r - 0.5, 0, 2 * math.pi)
        stroke(ctx, with_alpha(WHITE, 0.35), 1.0)
        ctx.arc(cx, cy, r + 0.5, 0, 2 * math.pi)
        stroke(ctx, with_alpha(INK, 0.18), 1.0)

    draw.wants_palettes = True
    return draw


def ellipse_on(ctx, w, h, pal):
    """The theme in use: a bright ring round the swatch and a tick at its foot."""
    cx, cy, r = w / 2, h / 2, w / 2 - 3
    ctx.arc(cx, cy, r - 1.8, 0, 2 * math.pi)
    stroke(ctx, with_alpha(INK, 0.45), 4.6)
    ctx.arc(cx, cy, r - 1.8, 0, 2 * math.pi)
    stroke(ctx, WHITE, 2.6)
    bx, by, br = cx + r * 0.68, cy + r * 0.68, 9
    ctx.arc(bx, by, br + 1.2, 0, 2 * math.pi)
    fill(ctx, with_alpha(INK, 0.45))
    ctx.arc(bx, by, br, 0, 2 * math.pi)
    fill(ctx, WHITE)
    ctx.move_to(bx - 4.2, by + 0.2)
    ctx.line_to(bx - 1.2, by + 3.2)
    ctx.line_to(bx + 4.4, by - 3.2)
    stroke(ctx, INK, 2.0)


def ellipse_off(ctx, w, h, pal):
    """Any other theme: only a faint rim, so the swatch speaks for itself."""
    ctx.arc(w / 2, h / 2, w / 2 - 3.6, 0, 2 * math.pi)
    stroke(ctx, with_alpha(WHITE, 0.4), 0.8)


def ads_badge(ctx, w, h, pal):
    """Locked: opens after a short video (a play sign on a dark disc)."""
    cx, cy, r = w / 2, h / 2, w / 2 - 1.5
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    fill(ctx, with_alpha(INK, 0.82))
    ctx.arc(cx, cy, r - 0.6, 0, 2 * math.pi)
    stroke(ctx, with_alpha(WHITE, 0.9), 1.2)
    ctx.move_to(cx - r * 0.28, cy - r * 0.42)
    ctx.line_to(cx + r * 0.48, cy)
    ctx.line_to(cx - r * 0.28, cy + r * 0.42)
    ctx.close_path()
    fill(ctx, WHITE)


SPRITES = {
    "ellipse_on": (SIZE, SIZE, ellipse_on),
    "ellipse_off": (SIZE, SIZE, ellipse_off),
    "ads_badge": (22, 22, ads_badge),
}
for _theme in THEMES:
    SPRITES["preview_" + _theme] = (SIZE, SIZE, make_swatch(_theme))

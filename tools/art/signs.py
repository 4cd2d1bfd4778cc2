"""Theme-neutral pictures: sign medallions, sign backgrounds, moon phases."""

import math
import random

import cairo

from draw import (darken, dot, fill, glyph, lighten, linear, radial, rounded_rect, star, starfield,
                  stroke, with_alpha)
from palette import hex_color

ZODIAC = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
          "Capricorn", "Aquarius", "Pisces"]
GLYPHS = [chr(0x2648 + i) for i in range(12)]

# fire, earth, air, water: (deep, mid, light, metal)
ELEMENTS = {
    "fire": ("#5A1420", "#D2492F", "#FFB36B", "#FFE2A8"),
    "earth": ("#173626", "#3F8A5A", "#B7D98A", "#F1E6B0"),
    "air": ("#1F2360", "#6A6FE0", "#B9C4FF", "#EEF0FF"),
    "water": ("#0B2F4A", "#1F8AA8", "#8EE3E6", "#DDF8F5"),
}
ELEMENT_OF = ["fire", "earth", "air", "water"] * 3

# Rough star patterns of each constellation in a unit box, for the medallion's backdrop.
CONSTELLATIONS = [
    [(0.15, 0.55), (0.45, 0.4), (0.7, 0.42), (0.85, 0.55)],
    [(0.1, 0.2), (0.35, 0.45), (0.5, 0.55), (0.65, 0.45), (0.9, 0.2), (0.5, 0.55), (0.45, 0.85)],
    [(0.3, 0.1), (0.3, 0.5), (0.25, 0.9), (0.3, 0.5), (0.7, 0.5), (0.7, 0.1), (0.7, 0.5), (0.75, 0.9)],
    [(0.2, 0.8), (0.45, 0.55), (0.5, 0.3), (0.45, 0.55), (0.8, 0.75)],
    [(0.85, 0.3), (0.7, 0.15), (0.55, 0.25), (0.55, 0.45), (0.25, 0.55), (0.15, 0.8), (0.5, 0.75), (0.55, 0.45)],
    [(0.1, 0.3), (0.3, 0.4), (0.5, 0.35), (0.6, 0.55), (0.8, 0.6), (0.6, 0.55), (0.55, 0.85)],
    [(0.2, 0.7), (0.35, 0.35), (0.65, 0.3), (0.8, 0.7), (0.35, 0.35)],
    [(0.1, 0.25), (0.25, 0.35), (0.35, 0.55), (0.5, 0.65), (0.7, 0.7), (0.85, 0.6), (0.9, 0.4)],
    [(0.2, 0.8), (0.4, 0.6), (0.6, 0.45), (0.8, 0.2), (0.6, 0.45), (0.45, 0.35), (0.6, 0.6)],
    [(0.1, 0.3), (0.4, 0.75), (0.6, 0.8), (0.9, 0.4), (0.5, 0.35), (0.1, 0.3)],
    [(0.1, 0.35), (0.3, 0.3), (0.5, 0.45), (0.7, 0.4), (0.85, 0.6), (0.6, 0.75)],
    [(0.1, 0.2), (0.3, 0.45), (0.5, 0.6), (0.7, 0.55), (0.9, 0.7), (0.5, 0.6), (0.35, 0.85)],
]


def element_colors(index):
    return [hex_color(c) for c in ELEMENTS[ELEMENT_OF[index % 12]]]


def medallion(index):
    deep, mid, light, metal = element_colors(index)

    def draw(ctx, w, h, pal):
        cx, cy = w / 2, h / 2
        r = w / 2 - 6
        # outer glow
        ctx.arc(cx, cy, r + 6, 0, 2 * math.pi)
        fill(ctx, radial(cx, cy, r - 4, r + 6, [with_alpha(light, 0.55), with_alpha(light, 0.0)]))
        # metallic rim
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        fill(ctx, linear(cx - r, cy - r, cx + r, cy + r, [metal, light, mid, light, metal]))
        # night disc
        ri = r - 9
        ctx.arc(cx, cy, ri, 0, 2 * math.pi)
        fill(ctx, radial(cx, cy - ri * 0.35, ri * 0.1, ri * 1.15, [lighten(mid, 0.15), darken(mid, 0.15), deep]))
        ctx.save()
        ctx.arc(cx, cy, ri, 0, 2 * math.pi)
        ctx.clip()
        starfield(ctx, w, h, metal, 70, 401 + index * 13, big=0.06)
        # the constellation, faint, behind the glyph
        pts = [(cx - ri * 0.75 + p[0] * ri * 1.5, cy - ri * 0.75 + p[1] * ri * 1.5)
               for p in CONSTELLATIONS[index]]
        ctx.new_path()
        for i, p in enumerate(pts):
            (ctx.move_to if i == 0 else ctx.line_to)(*p)
        stroke(ctx, with_alpha(metal, 0.28), 0.9)
        for p in pts:
            star(ctx, p[0], p[1], 2.6, with_alpha(metal, 0.6))
        ctx.restore()
        # inner rings and ticks
        ctx.arc(cx, cy, ri - 0.6, 0, 2 * math.pi)
        stroke(ctx, with_alpha(metal, 0.9), 1.2)
        ctx.arc(cx, cy, ri - 10, 0, 2 * math.pi)
        ctx.set_dash([0.8, 3.2])
        stroke(ctx, with_alpha(metal, 0.45), 1.0)
        ctx.set_dash([])
        for i in range(12):
            a = 2 * math.pi * i / 12 - math.pi / 2
            r0, r1 = ri - 5, ri - 1.5
            ctx.move_to(cx + r0 * math.cos(a), cy + r0 * math.sin(a))
            ctx.line_to(cx + r1 * math.cos(a), cy + r1 * math.sin(a))
            stroke(ctx, with_alpha(metal, 1.0 if i == index else 0.5), 1.6 if i == index else 0.8)
        # glyph with a halo
        g = GLYPHS[index]
        ctx.save()
        for spread, a in ((5.0, 0.12), (3.0, 0.18), (1.5, 0.3)):
            ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
            ctx.set_font_size(ri * 1.05)
            ext = ctx.text_extents(g)
            ctx.move_to(cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2)
            ctx.text_path(g)
            stroke(ctx, with_alpha(light, a), spread * 2)
        ctx.restore()
        glyph(ctx, g, cx, cy, ri * 1.05, linear(0, cy - ri * 0.5, 0, cy + ri * 0.5, [(1, 1, 1, 1), metal, light]))
        # a sparkle on the rim
        star(ctx, cx + r * 0.68, cy - r * 0.68, 7, with_alpha((1, 1, 1, 1), 0.95), inner=0.22)

    return draw


def circle_background(index):
    deep, mid, light, metal = element_colors(index)

    def draw(ctx, w, h, pal):
        cx, cy, r = w / 2, h / 2, w / 2 - 4
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        fill(ctx, radial(cx - r * 0.25, cy - r * 0.3, r * 0.05, r * 1.2,
                         [lighten(light, 0.25), mid, darken(deep, 0.1)]))
        ctx.save()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.clip()
        starfield(ctx, w, h, metal, 30, 601 + index * 17, big=0.1)
        ctx.arc(cx, cy, r * 0.72, 0, 2 * math.pi)
        ctx.set_dash([1.0, 3.5])
        stroke(ctx, with_alpha(metal, 0.4), 0.8)
        ctx.set_dash([])
        ctx.restore()
        ctx.arc(cx, cy, r - 0.8, 0, 2 * math.pi)
        stroke(ctx, with_alpha(metal, 0.85), 1.6)

    return draw


def rect_background(index):
    deep, mid, light, metal = element_colors(index)

    def draw(ctx, w, h, pal):
        x, y, rw, rh, rr = 3, 3, w - 6, h - 6, 22
        rounded_rect(ctx, x, y, rw, rh, rr)
        fill(ctx, linear(0, 0, w * 0.4, h, [lighten(light, 0.2), mid, deep]))
        ctx.save()
        rounded_rect(ctx, x, y, rw, rh, rr)
        ctx.clip()
        starfield(ctx, w, h, metal, 26, 801 + index * 19, big=0.12)
        ctx.arc(w / 2, h * 0.42, w * 0.36, 0, 2 * math.pi)
        fill(ctx, radial(w / 2, h * 0.42, 0, w * 0.36, [with_alpha(metal, 0.3), with_alpha(metal, 0)]))
        ctx.restore()
        rounded_rect(ctx, x + 0.8, y + 0.8, rw - 1.6, rh - 1.6, rr - 0.8)
        stroke(ctx, with_alpha(metal, 0.8), 1.4)

    return draw


# --- moon phases ------------------------------------------------------------------------------

MOON_PHASES = ["FullMoon", "WaningGibbous", "LastQuater", "WaningCrescent", "NewMoon",
               "WaxingCrescent", "FirstQuater", "WaxingGibbous"]
# lit fraction along the terminator: k in -1..1 is the terminator's x radius, signed; side +1 = right lit
_PHASE_SHAPE = {
    "FullMoon": (None, None), "WaningGibbous": (-1, -0.62), "LastQuater": (-1, 0.0),
    "WaningCrescent": (-1, 0.72), "NewMoon": (None, None), "WaxingCrescent": (1, 0.72),
    "FirstQuater": (1, 0.0), "WaxingGibbous": (1, -0.62),
}

_MOON_LIT = hex_color("#FFF6DF")
_MOON_MID = hex_color("#F1DDB0")
_MOON_EDGE = hex_color("#CDB27E")
_MOON_DARK = hex_color("#2A2D52E0")


def _craters(ctx, cx, cy, r, color):
    rnd = random.Random(77)
    for _ in range(22):
        a = rnd.uniform(0, 2 * math.pi)
        d = math.sqrt(rnd.uniform(0, 1)) * r * 0.82
        cr = rnd.uniform(r * 0.03, r * 0.13)
        x, y = cx + d * math.cos(a), cy + d * math.sin(a)
        ctx.arc(x, y, cr, 0, 2 * math.pi)
        fill(ctx, radial(x - cr * 0.3, y - cr * 0.3, 0, cr, [with_alpha(color, 0.05), with_alpha(color, 0.22)]))
    for (px, py, pr) in ((-0.3, -0.2, 0.28), (0.25, 0.25, 0.22), (0.1, -0.45, 0.16)):
        ctx.arc(cx + px * r, cy + py * r, pr * r, 0, 2 * math.pi)
        fill(ctx, with_alpha(color, 0.1))


def _moon_disc(ctx, cx, cy, r, lit):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    if lit:
        fill(ctx, radial(cx - r * 0.3, cy - r * 0.35, r * 0.05, r * 1.1, [_MOON_LIT, _MOON_MID, _MOON_EDGE]))
        _craters(ctx, cx, cy, r, darken(_MOON_EDGE, 0.3))
    else:
        fill(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, r * 1.1,
                         [lighten(_MOON_DARK, 0.12), _MOON_DARK]))
        _craters(ctx, cx, cy, r, (0, 0, 0, 1))


def _lit_path(ctx, cx, cy, r, side, k):
    """The lit part: the limb's half disc closed by the terminator's half ellipse."""
    ctx.new_path()
    if side > 0:
        ctx.arc(cx, cy, r, -math.pi / 2, math.pi / 2)
    else:
        ctx.arc(cx, cy, r, math.pi / 2, 3 * math.pi / 2)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(abs(k), 0.001), 1)
    # k > 0 bulges towards the lit limb (a crescent), k < 0 away from it (gibbous)
    if side > 0:
        if k >= 0:
            ctx.arc_negative(0, 0, r, math.pi / 2, -math.pi / 2)
        else:
            ctx.arc(0, 0, r, math.pi / 2, 3 * math.pi / 2)
    else:
        if k >= 0:
            ctx.arc_negative(0, 0, r, 3 * math.pi / 2, math.pi / 2)
        else:
            ctx.arc(0, 0, r, -math.pi / 2, math.pi / 2)
    ctx.restore()
    ctx.close_path()


def moon_phase(name):
    side, k = _PHASE_SHAPE[name]

    def draw(ctx, w, h, pal):
        cx, cy = w / 2, h / 2
        r = w / 2 - 16
        lit = {"FullMoon": 1.0, "NewMoon": 0.0}.get(name, (1 - (k or 0)) / 2)
        glow_a = 0.12 + 0.35 * lit
        ctx.arc(cx, cy, w / 2, 0, 2 * math.pi)
        fill(ctx, radial(cx, cy, r * 0.9, w / 2, [with_alpha(_MOON_LIT, glow_a), with_alpha(_MOON_LIT, 0)]))
        if name == "FullMoon":
            _moon_disc(ctx, cx, cy, r, True)
        else:
            _moon_disc(ctx, cx, cy, r, False)
            if name == "NewMoon":
                ctx.arc(cx, cy, r - 0.8, 0, 2 * math.pi)
                stroke(ctx, with_alpha(_MOON_LIT, 0.35), 1.4)
            else:
                # a soft terminator: the lit part is laid through a mask summed from a few
                # slightly different terminators
                ctx.push_group_with_content(cairo.CONTENT_ALPHA)
                ctx.set_operator(cairo.OPERATOR_ADD)
                steps = 8
                for i in range(steps):
                    _lit_path(ctx, cx, cy, r, side, k + (i / (steps - 1) - 0.5) * 0.12)
                    ctx.set_source_rgba(0, 0, 0, 1.0 / steps)
                    ctx.fill()
                mask = ctx.pop_group()
                ctx.push_group()
                _moon_disc(ctx, cx, cy, r, True)
                ctx.set_source(ctx.pop_group())
                ctx.mask(mask)
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        stroke(ctx, with_alpha(_MOON_LIT, 0.25), 0.8)

    return draw


SIGNS = {name: (180, 180, medallion(i)) for i, name in enumerate(ZODIAC)}
ZODIAC_BACKGROUNDS = {}
for _i in range(12):
    ZODIAC_BACKGROUNDS[f"Circle_{_i}"] = (200, 200, circle_background(_i))
for _i in range(12):
    ZODIAC_BACKGROUNDS[f"Rects_{_i}"] = (140, 168, rect_background(_i))
MOON = {name: (180, 180, moon_phase(name)) for name in MOON_PHASES}

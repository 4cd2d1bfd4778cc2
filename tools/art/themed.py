"""Pictures of one theme atlas. Every theme draws the same names from its own palette."""

import math

import cairo

from draw import (chevron, darken, dot, fill, glyph, heart_path, lighten, linear, mix, radial,
                  rounded_rect, snowflake, soft_shadow, star, starfield, stroke, with_alpha)
WHITE = (1.0, 1.0, 1.0, 1.0)


def _seed(pal, salt):
    return sum(ord(ch) for ch in pal.name) * 7919 + salt


def _is_dark(pal):
    c = pal["sky"][1]
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2] < 0.4


# --- page backgrounds -------------------------------------------------------------------------

def _sky(ctx, w, h, pal):
    sky = pal["sky"]
    ctx.rectangle(0, 0, w, h)
    fill(ctx, linear(0, 0, 0, h, [(0.0, sky[0]), (0.55, sky[1]), (1.0, sky[2])]))


def _glow(ctx, x, y, r, c, a):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    fill(ctx, radial(x, y, 0, r, [(0, with_alpha(c, a)), (0.6, with_alpha(c, a * 0.35)),
                                  (1, with_alpha(c, 0))]))


def _orbits(ctx, cx, cy, radii, color):
    for i, r in enumerate(radii):
        ctx.new_path()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        if i % 2:
            ctx.set_dash([1.5, 5.0])
        stroke(ctx, with_alpha(color, 0.16 - 0.03 * i), 0.7)
        ctx.set_dash([])


def _constellation(ctx, pts, color):
    ctx.new_path()
    for i, (x, y) in enumerate(pts):
        (ctx.move_to if i == 0 else ctx.line_to)(x, y)
    stroke(ctx, with_alpha(color, 0.22), 0.5)
    for x, y in pts:
        dot(ctx, x, y, 1.1, with_alpha(color, 0.7))


def _crescent(ctx, cx, cy, r, color):
    ctx.save()
    ctx.push_group()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    fill(ctx, color)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.arc(cx + r * 0.45, cy - r * 0.25, r * 0.9, 0, 2 * math.pi)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.restore()


def _snow(ctx, w, h, pal, seed):
    import random
    rnd = random.Random(seed)
    for _ in range(26):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        snowflake(ctx, x, y, rnd.uniform(2.5, 6.5), with_alpha(pal["star"], rnd.uniform(0.3, 0.7)))


def background(ctx, w, h, pal, decor=True):
    _sky(ctx, w, h, pal)
    dark = _is_dark(pal)
    _glow(ctx, 300, 110, 250, pal["glow"][0], 0.55 if dark else 0.7)
    _glow(ctx, 30, 640, 300, pal["glow"][1], 0.45 if dark else 0.6)
    _glow(ctx, 180, 300, 150, lighten(pal["glow"][0], 0.3), 0.18)
    if not decor:
        return
    _orbits(ctx, 180, 300, [150, 205, 262], pal["star"])
    starfield(ctx, w, h, pal["star"], 120, _seed(pal, 1), big=0.07, region=(0, 0, w, h * 0.62))
    starfield(ctx, w, h, pal["star"], 40, _seed(pal, 2), big=0.04, region=(0, h * 0.62, w, h))
    _constellation(ctx, [(28, 70), (52, 52), (80, 64), (98, 40), (126, 50)], pal["star"])
    _constellation(ctx, [(250, 700), (276, 684), (300, 706), (330, 690)], pal["star"])
    _crescent(ctx, 322, 104, 11, with_alpha(pal["star"], 0.5 if dark else 0.4))
    if pal.snow:
        _snow(ctx, w, h, pal, _seed(pal, 3))
    # a soft mist at the foot of the page where the navigation sits
    ctx.rectangle(0, h * 0.8, w, h * 0.2)
    fill(ctx, linear(0, h * 0.8, 0, h, [with_alpha(pal["sky"][2], 0), with_alpha(pal["sky"][2], 0.6)]))


def background2(ctx, w, h, pal):
    _sky(ctx, w, h, pal)
    dark = _is_dark(pal)
    _glow(ctx, 180, 230, 230, pal["glow"][0], 0.6 if dark else 0.75)
    _glow(ctx, 330, 700, 220, pal["glow"][1], 0.45 if dark else 0.55)
    _orbits(ctx, 180, 230, [120, 170], pal["star"])
    starfield(ctx, w, h, pal["star"], 110, _seed(pal, 11), big=0.06)
    _constellation(ctx, [(40, 520), (64, 498), (92, 510), (110, 486)], pal["star"])
    if pal.snow:
        _snow(ctx, w, h, pal, _seed(pal, 12))


# --- surfaces ---------------------------------------------------------------------------------

def _card(ctx, w, h, pal, r=24, opacity=1.0, pad=6):
    x, y, cw, ch = pad, pad - 2, w - 2 * pad, h - 2 * pad

    def shape():
        rounded_rect(ctx, x, y, cw, ch, r)

    soft_shadow(ctx, shape, with_alpha(pal["shadow"], 0.8), spread=pad * 0.8, dy=2)
    surf = with_alpha(pal["surface"], opacity)
    shape()
    fill(ctx, linear(0, y, 0, y + ch, [lighten(surf, 0.06), surf]))
    # a hairline rim, brighter at the top like light catching an edge
    rounded_rect(ctx, x + 0.5, y + 0.5, cw - 1, ch - 1, r - 0.5)
    stroke(ctx, linear(0, y, 0, y + ch, [with_alpha(pal["surface_line"], 0.9),
                                         with_alpha(pal["surface_line"], 0.25)]), 1.0)


def panel(ctx, w, h, pal):
    _card(ctx, w, h, pal)


def back21(ctx, w, h, pal):
    _card(ctx, w, h, pal, r=28)
    starfield(ctx, w, h, with_alpha(pal["star"], 0.5), 14, _seed(pal, 21), big=0.3,
              region=(20, 14, w - 20, 60))


def back3(ctx, w, h, pal):
    _card(ctx, w, h, pal, r=20)


def popup(ctx, w, h, pal):
    _card(ctx, w, h, pal, r=28, opacity=1.0)
    rounded_rect(ctx, w / 2 - 20, 14, 40, 4, 2)
    fill(ctx, with_alpha(pal["ink_muted"], 0.35))


def wheel_panel(ctx, w, h, pal):
    r = 32
    ctx.new_path()
    ctx.move_to(0, h)
    ctx.line_to(0, r)
    ctx.arc(r, r, r, math.pi, 1.5 * math.pi)
    ctx.arc(w - r, r, r, 1.5 * math.pi, 0)
    ctx.line_to(w, h)
    ctx.close_path()
    surf = with_alpha(pal["surface"], 1.0)
    fill(ctx, linear(0, 0, 0, h, [lighten(surf, 0.05), surf]))
    rounded_rect(ctx, w / 2 - 22, 10, 44, 5, 2.5)
    fill(ctx, with_alpha(pal["ink_muted"], 0.4))


def sheet(ctx, w, h, pal):
    """A bottom sheet (the theme chooser): rounded top, opaque, with a grab handle."""
    r = 28

    def shape():
        ctx.new_path()
        ctx.move_to(0, h)
        ctx.line_to(0, r + 8)
        ctx.arc(r, r + 8, r, math.pi, 1.5 * math.pi)
        ctx.arc(w - r, r + 8, r, 1.5 * math.pi, 0)
        ctx.line_to(w, h)
        ctx.close_path()

    soft_shadow(ctx, shape, with_alpha(pal["shadow"], 0.9), spread=6, dy=-2)
    shape()
    fill(ctx, pal["sky"][1])
    shape()
    surf = with_alpha(pal["surface"], 1.0)
    fill(ctx, linear(0, 8, 0, h, [lighten(surf, 0.06), with_alpha(pal["surface"], 0.92)]))
    ctx.new_path()
    ctx.move_to(0.5, h)
    ctx.line_to(0.5, r + 8)
    ctx.arc(r, r + 8, r - 0.5, math.pi, 1.5 * math.pi)
    ctx.arc(w - r, r + 8, r - 0.5, 1.5 * math.pi, 0)
    ctx.line_to(w - 0.5, h)
    stroke(ctx, with_alpha(pal["surface_line"], 0.8), 1.0)
    rounded_rect(ctx, w / 2 - 20, 18, 40, 4, 2)
    fill(ctx, with_alpha(pal["ink_muted"], 0.45))


def divider(ctx, w, h, pal):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, linear(0, 0, w, 0, [with_alpha(pal["ink_muted"], 0), with_alpha(pal["ink_muted"], 0.45),
                                  with_alpha(pal["ink_muted"], 0)]))


# --- buttons ----------------------------------------------------------------------------------

def _accent_pill(ctx, x, y, w, h, pal, r=None, shadow=True):
    r = h / 2 if r is None else r
    a0, a1 = pal["accent"]

    def shape():
        rounded_rect(ctx, x, y, w, h, r)

    if shadow:
        soft_shadow(ctx, shape, with_alpha(a1, 0.25), spread=3.5, dy=2)
    shape()
    fill(ctx, linear(x, y, x + w, y + h, [a0, a1]))
    # glossy upper half
    rounded_rect(ctx, x + 2, y + 1.5, w - 4, h * 0.48, min(r, h * 0.24))
    fill(ctx, linear(0, y, 0, y + h * 0.5, [with_alpha(WHITE, 0.28), with_alpha(WHITE, 0.0)]))


def daybutt(ctx, w, h, pal):
    _accent_pill(ctx, 3, 3, w - 6, h - 7, pal)


def initbutt(ctx, w, h, pal):
    x, y, bw, bh = 3, 3, w - 6, h - 7
    rounded_rect(ctx, x, y, bw, bh, bh / 2)
    fill(ctx, pal["accent_soft"])
    rounded_rect(ctx, x + 0.5, y + 0.5, bw - 1, bh - 1, bh / 2 - 0.5)
    stroke(ctx, with_alpha(pal["accent"][0], 0.35), 1.0)


def button(ctx, w, h, pal):
    _card(ctx, w, h, pal, r=(h - 8) / 2, pad=4)


def share(ctx, w, h, pal):
    _accent_pill(ctx, 4, 4, w - 8, h - 10, pal)
    star(ctx, w - 20, 12, 3.2, with_alpha(WHITE, 0.9))
    dot(ctx, w - 30, 20, 0.9, with_alpha(WHITE, 0.8))


def _round_chip(ctx, w, h, pal):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3

    def shape():
        ctx.arc(cx, cy, r, 0, 2 * math.pi)

    soft_shadow(ctx, shape, with_alpha(pal["shadow"], 0.7), spread=2.5, dy=1.5)
    shape()
    fill(ctx, with_alpha(pal["surface"], 1.0))
    ctx.arc(cx, cy, r - 0.5, 0, 2 * math.pi)
    stroke(ctx, with_alpha(pal["surface_line"], 0.8), 1.0)
    return cx, cy, r


def arrow_left(ctx, w, h, pal):
    cx, cy, r = _round_chip(ctx, w, h, pal)
    chevron(ctx, cx - 1, cy, r * 0.7, -1, pal["icon"], 2.6)


def arrow_right(ctx, w, h, pal):
    cx, cy, r = _round_chip(ctx, w, h, pal)
    chevron(ctx, cx + 1, cy, r * 0.7, 1, pal["icon"], 2.6)


def toggle_track(ctx, w, h, pal):
    rounded_rect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
    fill(ctx, with_alpha(pal["surface"], 1.0))
    rounded_rect(ctx, 2.5, 2.5, w - 5, h - 5, (h - 5) / 2)
    stroke(ctx, with_alpha(pal["surface_line"], 0.9), 1.0)
    rounded_rect(ctx, 6, 6, w - 12, h - 12, (h - 12) / 2)
    fill(ctx, pal["accent_soft"])


# --- sex pictures -----------------------------------------------------------------------------

def _mars(ctx, cx, cy, s, color, width):
    r = s * 0.36
    ox, oy = cx - s * 0.1, cy + s * 0.1
    ctx.new_path()
    ctx.arc(ox, oy, r, 0, 2 * math.pi)
    stroke(ctx, color, width)
    d = r / math.sqrt(2)
    tip = (cx + s * 0.42, cy - s * 0.42)
    ctx.move_to(ox + d, oy - d)
    ctx.line_to(*tip)
    ctx.move_to(tip[0] - s * 0.26, tip[1])
    ctx.line_to(*tip)
    ctx.line_to(tip[0], tip[1] + s * 0.26)
    stroke(ctx, color, width)


def _venus(ctx, cx, cy, s, color, width):
    r = s * 0.34
    oy = cy - s * 0.14
    ctx.new_path()
    ctx.arc(cx, oy, r, 0, 2 * math.pi)
    stroke(ctx, color, width)
    ctx.move_to(cx, oy + r)
    ctx.line_to(cx, cy + s * 0.56)
    ctx.move_to(cx - s * 0.2, cy + s * 0.36)
    ctx.line_to(cx + s * 0.2, cy + s * 0.36)
    stroke(ctx, color, width)


def _sex_disc(ctx, w, h, pal, sign, selected):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 5

    def shape():
        ctx.arc(cx, cy, r, 0, 2 * math.pi)

    if selected:
        a0, a1 = pal["accent"]
        soft_shadow(ctx, shape, with_alpha(a1, 0.3), spread=4, dy=2)
        shape()
        fill(ctx, linear(cx - r, cy - r, cx + r, cy + r, [a0, a1]))
        ctx.arc(cx, cy, r * 0.98, math.pi * 1.1, math.pi * 1.9)
        stroke(ctx, with_alpha(WHITE, 0.35), 1.2)
        color = pal["on_accent"]
    else:
        soft_shadow(ctx, shape, with_alpha(pal["shadow"], 0.6), spread=3, dy=1.5)
        shape()
        fill(ctx, with_alpha(pal["surface"], 1.0))
        ctx.arc(cx, cy, r - 0.6, 0, 2 * math.pi)
        stroke(ctx, with_alpha(pal["accent"][0], 0.35), 1.2)
        color = with_alpha(pal["icon"], 0.75)
    sign(ctx, cx, cy, r * 1.05, color, max(2.0, r * 0.12))


def Male(ctx, w, h, pal):
    _sex_disc(ctx, w, h, pal, _mars, True)


def Female(ctx, w, h, pal):
    _sex_disc(ctx, w, h, pal, _venus, True)


def Male_off(ctx, w, h, pal):
    _sex_disc(ctx, w, h, pal, _mars, False)


def Female_off(ctx, w, h, pal):
    _sex_disc(ctx, w, h, pal, _venus, False)


def men(ctx, w, h, pal):
    _sex_disc(ctx, w, h, pal, _mars, True)


def women(ctx, w, h, pal):
    _sex_disc(ctx, w, h, pal, _venus, True)


# --- icons ------------------------------------------------------------------------------------

def _glowing(draw):
    """In themes that ask for it, an icon gets a neon halo: copies of itself spread around."""

    def wrapped(ctx, w, h, pal):
        if not pal.raw.get("icon_glow"):
            draw(ctx, w, h, pal)
            return
        ctx.push_group()
        draw(ctx, w, h, pal)
        icon = ctx.pop_group()
        for radius, alpha in ((3.2, 0.07), (1.8, 0.12)):
            for i in range(12):
                a = 2 * math.pi * i / 12
                ctx.save()
                ctx.translate(radius * math.cos(a), radius * math.sin(a))
                ctx.set_source(icon)
                ctx.paint_with_alpha(alpha)
                ctx.restore()
        ctx.set_source(icon)
        ctx.paint()

    wrapped.__name__ = draw.__name__
    return wrapped


ICON_W = 2.4


@_glowing
def icon_moon(ctx, w, h, pal):
    c = pal["icon"]
    _crescent(ctx, w / 2 - 2, h / 2 + 1, 15, c)
    star(ctx, w / 2 + 12, h / 2 - 11, 4, c, inner=0.3)


@_glowing
def icon_compat(ctx, w, h, pal):
    c = pal["icon"]
    heart_path(ctx, w / 2 - 6, h / 2 + 1, 10)
    stroke(ctx, c, ICON_W)
    heart_path(ctx, w / 2 + 6, h / 2 + 1, 10)
    stroke(ctx, c, ICON_W)


@_glowing
def icon_japan(ctx, w, h, pal):
    c = pal["icon"]
    # torii gate: a curved top beam, a tie beam and two posts
    ctx.move_to(8, 14)
    ctx.curve_to(18, 17, 30, 17, 40, 14)
    stroke(ctx, c, ICON_W * 1.4)
    ctx.move_to(12, 21)
    ctx.line_to(36, 21)
    ctx.move_to(16, 16)
    ctx.line_to(15, 40)
    ctx.move_to(32, 16)
    ctx.line_to(33, 40)
    ctx.move_to(24, 16.5)
    ctx.line_to(24, 21)
    stroke(ctx, c, ICON_W)


@_glowing
def icon_settings(ctx, w, h, pal):
    c = pal["icon"]
    cx, cy = w / 2, h / 2
    ctx.new_path()
    teeth = 8
    for i in range(teeth * 2):
        a0 = math.pi * i / teeth
        a1 = math.pi * (i + 1) / teeth
        r = 16 if i % 2 == 0 else 12.5
        ctx.arc(cx, cy, r, a0 + 0.06, a1 - 0.06)
    ctx.close_path()
    stroke(ctx, c, ICON_W * 0.9)
    ctx.arc(cx, cy, 5.5, 0, 2 * math.pi)
    stroke(ctx, c, ICON_W)


@_glowing
def icon_share(ctx, w, h, pal):
    c = pal["icon"]
    pts = [(33, 13), (15, 24), (33, 35)]
    ctx.move_to(*pts[0])
    ctx.line_to(*pts[1])
    ctx.line_to(*pts[2])
    stroke(ctx, c, ICON_W * 0.9)
    for x, y in pts:
        ctx.arc(x, y, 5, 0, 2 * math.pi)
        fill(ctx, c)


@_glowing
def icon_theme(ctx, w, h, pal):
    c = pal["icon"]
    cx, cy = w / 2, h / 2
    ctx.new_path()
    ctx.arc(cx, cy, 16, 0, 2 * math.pi)
    stroke(ctx, c, ICON_W)
    ctx.arc(cx, cy, 16, -math.pi / 2, math.pi / 2)
    ctx.close_path()
    fill(ctx, c)
    star(ctx, cx - 7, cy - 5, 3.5, c)
    dot(ctx, cx - 5, cy + 7, 1.4, c)


@_glowing
def icon_close(ctx, w, h, pal):
    c = pal["icon"]
    ctx.move_to(14, 14)
    ctx.line_to(34, 34)
    ctx.move_to(34, 14)
    ctx.line_to(14, 34)
    stroke(ctx, c, ICON_W * 1.1)


@_glowing
def icon_back(ctx, w, h, pal):
    c = pal["icon"]
    ctx.move_to(36, 24)
    ctx.line_to(13, 24)
    stroke(ctx, c, ICON_W * 1.1)
    chevron(ctx, 17, 24, 18, -1, c, ICON_W * 1.1)


def icon_allow(ctx, w, h, pal):
    c = pal["accent_ink"]
    ctx.arc(w / 2, h / 2, w / 2 - 1.5, 0, 2 * math.pi)
    fill(ctx, with_alpha(c, 0.18))
    ctx.move_to(w * 0.28, h * 0.52)
    ctx.line_to(w * 0.44, h * 0.68)
    ctx.line_to(w * 0.74, h * 0.36)
    stroke(ctx, c, 2.2)


def icon_ban(ctx, w, h, pal):
    c = pal["alt_ink"]
    ctx.arc(w / 2, h / 2, w / 2 - 1.5, 0, 2 * math.pi)
    fill(ctx, with_alpha(c, 0.18))
    ctx.move_to(w * 0.34, h * 0.34)
    ctx.line_to(w * 0.66, h * 0.66)
    ctx.move_to(w * 0.66, h * 0.34)
    ctx.line_to(w * 0.34, h * 0.66)
    stroke(ctx, c, 2.2)


def icon_star(ctx, w, h, pal):
    star(ctx, w / 2, h / 2, w / 2 - 2, pal["accent_ink"], inner=0.3)


# --- progress ---------------------------------------------------------------------------------

def bar_bg(ctx, w, h, pal):
    rounded_rect(ctx, 0, 0, w, h, h / 2)
    fill(ctx, pal["accent_soft"])
    rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, h / 2 - 0.5)
    stroke(ctx, with_alpha(pal["accent"][0], 0.2), 1.0)


def bar_fill(ctx, w, h, pal):
    a0, a1 = pal["accent"]
    rounded_rect(ctx, 0, 0, w, h, h / 2)
    fill(ctx, linear(0, 0, w, 0, [lighten(a0, 0.15), a0, a1]))
    rounded_rect(ctx, 2, 1, w - 4, h * 0.42, h * 0.2)
    fill(ctx, with_alpha(WHITE, 0.3))


def ring(ctx, w, h, pal):
    # drawn so that a radial fill from the top reveals it clockwise
    cx, cy = w / 2, h / 2
    width = 14
    r = min(w, h) / 2 - width / 2 - 2
    a0, a1 = pal["accent"]
    seg = 120
    for i in range(seg):
        t = i / (seg - 1)
        ctx.new_path()
        ctx.arc(cx, cy, r, -math.pi / 2 + 2 * math.pi * i / seg,
                -math.pi / 2 + 2 * math.pi * (i + 1.6) / seg)
        stroke(ctx, mix(lighten(a0, 0.2), a1, t), width, cap=cairo.LINE_CAP_BUTT)


def ring_bg(ctx, w, h, pal):
    cx, cy = w / 2, h / 2
    width = 14
    r = min(w, h) / 2 - width / 2 - 2
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    stroke(ctx, pal["accent_soft"], width)
    ctx.arc(cx, cy, r + width / 2 + 0.5, 0, 2 * math.pi)
    stroke(ctx, with_alpha(pal["accent"][0], 0.15), 0.8)


# --- small decorations ------------------------------------------------------------------------

def heart(ctx, w, h, pal):
    c = pal["alt_ink"]
    heart_path(ctx, w / 2, h / 2, w * 0.4)
    fill(ctx, linear(0, 0, w, h, [lighten(c, 0.35), c]))
    ctx.arc(w * 0.36, h * 0.38, w * 0.08, 0, 2 * math.pi)
    fill(ctx, with_alpha(WHITE, 0.55))


def swatch(ctx, w, h, pal):
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 16)
    fill(ctx, WHITE)


def bub(ctx, w, h, pal):
    cx, cy, r = w / 2, h / 2, w / 2 - 3
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    fill(ctx, radial(cx - r * 0.3, cy - r * 0.3, 0, r * 1.4,
                     [with_alpha(WHITE, 0.35), with_alpha(pal["accent"][0], 0.25),
                      with_alpha(pal["accent"][1], 0.45)]))
    ctx.arc(cx, cy, r - 0.6, 0, 2 * math.pi)
    stroke(ctx, with_alpha(WHITE, 0.55), 1.0)
    ctx.arc(cx, cy, r * 0.7, math.pi * 1.05, math.pi * 1.45)
    stroke(ctx, with_alpha(WHITE, 0.8), 2.2)


def clove(ctx, w, h, pal):
    cx, cy = w / 2, h / 2
    c0, c1 = pal["accent"]
    for i in range(4):
        a = math.pi / 2 * i + math.pi / 4
        ctx.arc(cx + math.cos(a) * 7, cy + math.sin(a) * 7, 7.5, 0, 2 * math.pi)
        fill(ctx, linear(0, 0, w, h, [lighten(c0, 0.2), c1]))
    star(ctx, cx, cy, 5, with_alpha(WHITE, 0.95))


def circomp(ctx, w, h, pal):
    cx, cy, r = w / 2, h / 2, w / 2 - 8

    def shape():
        ctx.arc(cx, cy, r, 0, 2 * math.pi)

    soft_shadow(ctx, shape, with_alpha(pal["shadow"], 0.8), spread=6, dy=2)
    shape()
    surf = with_alpha(pal["surface"], 1.0)
    fill(ctx, radial(cx, cy - r * 0.3, 0, r * 1.2, [lighten(surf, 0.08), surf]))
    ctx.arc(cx, cy, r - 0.5, 0, 2 * math.pi)
    stroke(ctx, with_alpha(pal["surface_line"], 0.8), 1.0)
    for i in range(36):
        a = 2 * math.pi * i / 36
        rr = r - 9
        dot(ctx, cx + rr * math.cos(a), cy + rr * math.sin(a), 1.3 if i % 3 == 0 else 0.7,
            with_alpha(pal["accent_ink"], 0.55))


def sign_halo(ctx, w, h, pal):
    cx, cy, r = w / 2, h / 2, w / 2
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    fill(ctx, radial(cx, cy, r * 0.35, r, [with_alpha(pal["glow"][0], 0.75),
                                           with_alpha(pal["glow"][0], 0.25),
                                           with_alpha(pal["glow"][0], 0.0)]))
    ctx.new_path()
    ctx.arc(cx, cy, r * 0.86, 0, 2 * math.pi)
    ctx.set_dash([1.0, 4.0])
    stroke(ctx, with_alpha(pal["star"], 0.55), 1.0)
    ctx.set_dash([])
    for i in range(8):
        a = 2 * math.pi * i / 8 + 0.2
        star(ctx, cx + r * 0.86 * math.cos(a), cy + r * 0.86 * math.sin(a), 2.6 if i % 2 else 1.6,
             with_alpha(pal["star"], 0.85))


def wheel_marker(ctx, w, h, pal):
    cx, cy, r = w / 2, h / 2, w / 2 - 4
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    stroke(ctx, linear(0, 0, w, h, list(pal["accent"])), 3.0)
    ctx.arc(cx, cy, r + 3, 0, 2 * math.pi)
    stroke(ctx, with_alpha(pal["accent"][0], 0.25), 2.0)


# name -> (width, height in layout units, drawing function)
SPRITES = {
    "background": (360, 780, background),
    "background2": (360, 780, background2),
    "back21": (328, 440, back21),
    "back3": (328, 180, back3),
    "panel": (328, 380, panel),
    "popup": (320, 420, popup),
    "wheel_panel": (360, 300, wheel_panel),
    "sheet": (360, 340, sheet),
    "divider": (296, 2, divider),
    "button": (156, 52, button),
    "share": (156, 48, share),
    "initbutt": (104, 40, initbutt),
    "daybutt": (104, 40, daybutt),
    "arrow_left": (44, 44, arrow_left),
    "arrow_right": (44, 44, arrow_right),
    "toggle_track": (120, 56, toggle_track),
    "Male": (96, 96, Male),
    "Female": (96, 96, Female),
    "Male_off": (96, 96, Male_off),
    "Female_off": (96, 96, Female_off),
    "men": (52, 52, men),
    "women": (52, 52, women),
    "icon_moon": (48, 48, icon_moon),
    "icon_compat": (48, 48, icon_compat),
    "icon_japan": (48, 48, icon_japan),
    "icon_settings": (48, 48, icon_settings),
    "icon_share": (48, 48, icon_share),
    "icon_theme": (48, 48, icon_theme),
    "icon_close": (48, 48, icon_close),
    "icon_back": (48, 48, icon_back),
    "icon_allow": (24, 24, icon_allow),
    "icon_ban": (24, 24, icon_ban),
    "icon_star": (24, 24, icon_star),
    "bar_bg": (280, 12, bar_bg),
    "bar_fill": (280, 12, bar_fill),
    "ring": (200, 200, ring),
    "ring_bg": (200, 200, ring_bg),
    "heart": (32, 32, heart),
    "swatch": (64, 64, swatch),
    "bub": (72, 72, bub),
    "clove": (40, 40, clove),
    "circomp": (220, 220, circomp),
    "sign_halo": (220, 220, sign_halo),
    "wheel_marker": (120, 120, wheel_marker),
}

"""Drawing helpers over pycairo. Sprites are drawn in layout units, three pixels per unit."""

import math
import random
import struct
import zlib

import cairo

SCALE = 3  # pixels per layout unit (360x780 layout on a 1080x2340 screen)
FONT = "DejaVu Sans"


class Canvas:
    """An RGBA surface of w x h layout units with a context scaled to units."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, round(w * SCALE), round(h * SCALE))
        self.ctx = cairo.Context(self.surface)
        self.ctx.scale(SCALE, SCALE)
        self.ctx.set_antialias(cairo.ANTIALIAS_BEST)

    def save(self, path):
        # cairo keeps premultiplied pixels and writes straight-alpha PNG, but it drops the alpha
        # channel of a fully opaque picture; those are written here so that every sprite is RGBA.
        self.surface.flush()
        data = bytes(self.surface.get_data())
        alpha = data[3::4]
        if alpha.count(255) != len(alpha):
            self.surface.write_to_png(path)
            return
        write_opaque_rgba_png(path, data, self.surface.get_width(), self.surface.get_height(),
                              self.surface.get_stride())


def write_opaque_rgba_png(path, bgra, width, height, stride):
    """An 8-bit RGBA PNG of opaque cairo pixels (native little-endian BGRA, alpha 255)."""
    row = width * 4
    rgba = bytearray(row * height)
    packed = b"".join(bgra[y * stride:y * stride + row] for y in range(height))
    rgba[0::4] = packed[2::4]
    rgba[1::4] = packed[1::4]
    rgba[2::4] = packed[0::4]
    rgba[3::4] = packed[3::4]
    # the "Sub" filter of every row at once: byte-wise (this - pixel on the left) mod 256, done
    # on big integers with the carry-free lane subtraction ((x | H) - (y & ~H)) ^ ((x ^ ~y) & H)
    n = len(rgba)
    x = int.from_bytes(rgba, "big")
    left = b"".join(b"\0\0\0\0" + bytes(rgba[r * row:(r + 1) * row - 4]) for r in range(height))
    y = int.from_bytes(left, "big")
    ones = (1 << (8 * n)) - 1
    high = int.from_bytes(b"\x80" * n, "big")
    sub = (((x | high) - (y & (ones ^ high))) ^ ((x ^ (y ^ ones)) & high)).to_bytes(n, "big")
    raw = b"".join(b"\x01" + sub[r * row:(r + 1) * row] for r in range(height))
    packer = zlib.compressobj(6, zlib.DEFLATED, 15, 9)
    body = packer.compress(raw) + packer.flush()

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", body))
        f.write(chunk(b"IEND", b""))


def with_alpha(c, a):
    return (c[0], c[1], c[2], c[3] * a)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def lighten(c, t):
    return mix(c, (1, 1, 1, c[3]), t)


def darken(c, t):
    return mix(c, (0, 0, 0, c[3]), t)


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def linear(x0, y0, x1, y1, stops):
    """stops: list of colours spread evenly, or (offset, colour) pairs."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    _add_stops(g, stops)
    return g


def radial(cx, cy, r0, r1, stops):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    _add_stops(g, stops)
    return g


def _add_stops(g, stops):
    n = len(stops)
    for i, s in enumerate(stops):
        if isinstance(s[0], (int, float)) and len(s) == 2:
            off, c = s
        else:
            off, c = (i / (n - 1) if n > 1 else 0.0), s
        g.add_color_stop_rgba(off, *c)


def fill(ctx, source):
    if isinstance(source, tuple):
        ctx.set_source_rgba(*source)
    else:
        ctx.set_source(source)
    ctx.fill()


def soft_shadow(ctx, shape, color, spread=6.0, steps=6, dy=3.0):
    """A cheap blurred shadow: the shape stroked in widening, fading rings."""
    ctx.save()
    ctx.translate(0, dy)
    for i in range(steps, 0, -1):
        shape()
        ctx.set_line_width(spread * i / steps * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgba(color[0], color[1], color[2], color[3] / steps * 0.9)
        ctx.stroke_preserve()
        ctx.new_path()
    shape()
    ctx.set_source_rgba(*color)
    ctx.fill()
    ctx.restore()


def star(ctx, x, y, r, color, points=4, inner=0.28):
    """A sparkle: a pointed star with a soft halo."""
    halo = radial(x, y, 0, r * 1.6, [with_alpha(color, 0.35), with_alpha(color, 0.0)])
    ctx.arc(x, y, r * 1.6, 0, 2 * math.pi)
    fill(ctx, halo)
    ctx.new_path()
    for i in range(points * 2):
        a = math.pi * i / points - math.pi / 2
        rr = r if i % 2 == 0 else r * inner
        px, py = x + rr * math.cos(a), y + rr * math.sin(a)
        if i == 0:
            ctx.move_to(px, py)
        else:
            ctx.line_to(px, py)
    ctx.close_path()
    fill(ctx, color)


def dot(ctx, x, y, r, color):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    fill(ctx, color)


def starfield(ctx, w, h, color, count, seed, big=0.08, region=None):
    """Deterministic scatter of dots and a few sparkles."""
    rnd = random.Random(seed)
    x0, y0, x1, y1 = region if region else (0, 0, w, h)
    for _ in range(count):
        x = rnd.uniform(x0, x1)
        y = rnd.uniform(y0, y1)
        a = rnd.uniform(0.25, 0.95)
        if rnd.random() < big:
            star(ctx, x, y, rnd.uniform(2.2, 4.2), with_alpha(color, a))
        else:
            dot(ctx, x, y, rnd.uniform(0.35, 1.0), with_alpha(color, a))


def snowflake(ctx, x, y, r, color, width=0.8):
    ctx.save()
    ctx.set_source_rgba(*color)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(6):
        a = math.pi * i / 3
        ca, sa = math.cos(a), math.sin(a)
        ctx.move_to(x, y)
        ctx.line_to(x + r * ca, y + r * sa)
        for t in (0.55,):
            bx, by = x + r * t * ca, y + r * t * sa
            for s in (-1, 1):
                b = a + s * math.pi / 4
                ctx.move_to(bx, by)
                ctx.line_to(bx + r * 0.32 * math.cos(b), by + r * 0.32 * math.sin(b))
    ctx.stroke()
    ctx.restore()


def heart_path(ctx, cx, cy, s):
    """A heart of width about 2s centred on (cx, cy)."""
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 1.25, cy + s * 0.1, cx - s * 1.05, cy - s * 0.95, cx, cy - s * 0.38)
    ctx.curve_to(cx + s * 1.05, cy - s * 0.95, cx + s * 1.25, cy + s * 0.1, cx, cy + s * 0.95)
    ctx.close_path()


def glyph(ctx, text, cx, cy, size, source, bold=False):
    """Draws text centred on (cx, cy) by its ink box."""
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(text)
    ctx.move_to(cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2)
    ctx.text_path(text)
    fill(ctx, source)


def chevron(ctx, cx, cy, size, direction, color, width):
    """direction -1 points left, +1 points right."""
    ctx.save()
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    d = direction * size * 0.5
    ctx.move_to(cx - d * 0.6, cy - size * 0.6)
    ctx.line_to(cx + d * 0.6, cy)
    ctx.line_to(cx - d * 0.6, cy + size * 0.6)
    ctx.set_source_rgba(*color)
    ctx.stroke()
    ctx.restore()


def stroke(ctx, color, width, cap=cairo.LINE_CAP_ROUND):
    ctx.set_line_width(width)
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if isinstance(color, tuple):
        ctx.set_source_rgba(*color)
    else:
        ctx.set_source(color)
    ctx.stroke()

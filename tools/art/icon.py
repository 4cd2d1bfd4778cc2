#!/usr/bin/python3
"""Draws the app icon: a crescent moon and a few stars on a night-blue rounded square.

  icon.py --out DIR [--stamp FILE]

writes DIR/selvanor-<size>.png for every size the desktop's icon theme asks for, and
DIR/selvanor.svg, the scalable form. The same drawing code makes every size, so they match.
"""

import argparse
import math
import os
import sys

import cairo

SIZES = (48, 64, 128, 256, 512)

NIGHT_TOP = (0.13, 0.11, 0.33)
NIGHT_BOTTOM = (0.36, 0.20, 0.50)
MOON = (0.99, 0.87, 0.55)
STAR = (1.0, 0.96, 0.86)

# (x, y, radius) in a 1 x 1 square; the small stars drop out at the smallest size.
STARS = ((0.70, 0.27, 0.055), (0.80, 0.50, 0.035), (0.78, 0.76, 0.030), (0.30, 0.20, 0.025))


def rounded_square(ctx, size, radius):
    ctx.new_sub_path()
    ctx.arc(size - radius, radius, radius, -math.pi / 2, 0)
    ctx.arc(size - radius, size - radius, radius, 0, math.pi / 2)
    ctx.arc(radius, size - radius, radius, math.pi / 2, math.pi)
    ctx.arc(radius, radius, radius, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def four_point_star(ctx, x, y, r):
    inner = r * 0.3
    ctx.move_to(x, y - r)
    for i in range(1, 8):
        angle = -math.pi / 2 + i * math.pi / 4
        radius = r if i % 2 == 0 else inner
        ctx.line_to(x + radius * math.cos(angle), y + radius * math.sin(angle))
    ctx.close_path()


def draw(ctx, size):
    """The icon in a size x size square, in pixels."""
    ctx.save()
    ctx.scale(size, size)
    # a margin of 1/16, as the icon theme's guidelines ask, so it sits among other icons
    ctx.translate(1 / 16, 1 / 16)
    ctx.scale(7 / 8, 7 / 8)
    rounded_square(ctx, 1.0, 0.22)
    sky = cairo.LinearGradient(0, 0, 0, 1)
    sky.add_color_stop_rgb(0, *NIGHT_TOP)
    sky.add_color_stop_rgb(1, *NIGHT_BOTTOM)
    ctx.set_source(sky)
    ctx.fill()

    # the crescent: a disc with a smaller offset disc taken away (even-odd fill)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.arc(0.44, 0.54, 0.29, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc(0.57, 0.45, 0.25, 0, 2 * math.pi)
    ctx.clip()
    ctx.arc(0.44, 0.54, 0.29, 0, 2 * math.pi)
    ctx.set_source_rgb(*MOON)
    ctx.fill()
    ctx.reset_clip()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)

    for x, y, r in STARS:
        if size < 64 and r < 0.03:
            continue
        four_point_star(ctx, x, y, r)
        ctx.set_source_rgb(*STAR)
        ctx.fill()
    ctx.restore()


def write_png(path, size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    draw(ctx, size)
    surface.write_to_png(path)


def write_svg(path):
    surface = cairo.SVGSurface(path, 256, 256)
    draw(cairo.Context(surface), 256)
    surface.finish()


def main(argv):
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--out", required=True, help="folder for the icon files")
    p.add_argument("--stamp", help="file touched after a successful run")
    args = p.parse_args(argv)
    try:
        os.makedirs(args.out, exist_ok=True)
        for size in SIZES:
            write_png(os.path.join(args.out, f"selvanor-{size}.png"), size)
        write_svg(os.path.join(args.out, "selvanor.svg"))
        if args.stamp:
            with open(args.stamp, "w") as f:
                f.write("ok\n")
    except (OSError, cairo.Error) as e:
        print(f"icon: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""The daily reminder's two icons: a small crescent with a star for the panel, and a larger
medallion for the notification body. Desktop notification servers show them as they are, so
both are opaque-edged and readable on light and dark panels."""

import math

from draw import dot, fill, radial, star, with_alpha
from palette import hex_color

_NIGHT = hex_color("#2B2F6B")
_NIGHT_EDGE = hex_color("#171A45")
_GOLD = hex_color("#F5C65B")
_GOLD_LIGHT = hex_color("#FFE9A8")


def _crescent(ctx, cx, cy, r):
    ctx.save()
    ctx.new_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.clip()
    ctx.new_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc(cx + r * 0.42, cy - r * 0.22, r * 0.82, 0, 2 * math.pi)
    ctx.set_fill_rule(1)  # even-odd: the inner disc cuts the crescent out
    fill(ctx, radial(cx - r * 0.3, cy - r * 0.2, r * 0.1, r * 1.1, [_GOLD_LIGHT, _GOLD]))
    ctx.restore()


def _icon(ctx, w, h, pal, with_disc):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    if with_disc:
        ctx.new_path()
        ctx.arc(cx, cy, r * 0.98, 0, 2 * math.pi)
        fill(ctx, radial(cx, cy * 0.8, r * 0.1, r, [_NIGHT, _NIGHT_EDGE]))
        for i, (fx, fy, fr) in enumerate([(0.28, 0.3, 0.025), (0.7, 0.22, 0.02), (0.78, 0.72, 0.03),
                                          (0.24, 0.74, 0.02)]):
            dot(ctx, w * fx, h * fy, w * fr, with_alpha(_GOLD_LIGHT, 0.8))
    _crescent(ctx, cx - r * 0.08, cy + r * 0.02, r * (0.5 if with_disc else 0.62))
    star(ctx, cx + r * (0.36 if with_disc else 0.5), cy - r * (0.34 if with_disc else 0.42),
         r * (0.16 if with_disc else 0.22), _GOLD_LIGHT, points=4)


def small(ctx, w, h, pal):
    _icon(ctx, w, h, pal, with_disc=False)


def large(ctx, w, h, pal):
    _icon(ctx, w, h, pal, with_disc=True)


ICONS = {
    "daily_reward_icon_small": (64, 64, small),
    "daily_reward_icon_large": (256, 256, large),
}

"""Pictures of the navigation: the bottom bar of the menu pages and the icons it needs that the
themed set lacks. Drawn into every theme atlas from that theme's palette."""

from draw import fill, linear, lighten, rounded_rect, soft_shadow, stroke, with_alpha

import themed

ICON_W = themed.ICON_W


@themed._glowing
def icon_home(ctx, w, h, pal):
    """A house: roof, walls and a door, in the icon ink."""
    c = pal["icon"]
    cx, base = w / 2, h / 2 + 13
    ctx.move_to(cx - 16, h / 2 - 1)
    ctx.line_to(cx, h / 2 - 15)
    ctx.line_to(cx + 16, h / 2 - 1)
    stroke(ctx, c, ICON_W)
    ctx.move_to(cx - 11, h / 2 - 5)
    ctx.line_to(cx - 11, base)
    ctx.line_to(cx + 11, base)
    ctx.line_to(cx + 11, h / 2 - 5)
    stroke(ctx, c, ICON_W)
    rounded_rect(ctx, cx - 4, base - 11, 8, 11, 2)
    stroke(ctx, c, ICON_W * 0.8)


def nav_bar(ctx, w, h, pal):
    """The bar's card: square at the screen's bottom edge, rounded on top."""
    r = 22

    def shape():
        ctx.new_path()
        ctx.move_to(0, h)
        ctx.line_to(0, r + 6)
        ctx.arc(r, r + 6, r, 3.14159265, 4.71238898)
        ctx.line_to(w - r, 6)
        ctx.arc(w - r, r + 6, r, 4.71238898, 6.28318531)
        ctx.line_to(w, h)
        ctx.close_path()

    soft_shadow(ctx, shape, with_alpha(pal["shadow"], 0.7), spread=5, dy=-2)
    surf = pal["surface"]
    shape()
    fill(ctx, linear(0, 6, 0, h, [lighten(surf, 0.06), surf]))
    ctx.move_to(r, 6.5)
    ctx.line_to(w - r, 6.5)
    stroke(ctx, with_alpha(pal["surface_line"], 0.9), 1.0)


def nav_current(ctx, w, h, pal):
    """The soft pill behind the entry of the page on show."""
    rounded_rect(ctx, 4, 4, w - 8, h - 8, (h - 8) / 2)
    fill(ctx, pal["accent_soft"])


SPRITES = {
    "icon_home": (48, 48, icon_home),
    "nav_bar": (360, 72, nav_bar),
    "nav_current": (64, 56, nav_current),
}

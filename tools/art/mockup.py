"""A rough main page of each theme from the built sprites and the colour tables, to judge the
pictures and the text colours together. Not part of the build."""

import json
import os

import cairo

from palette import THEMES

FORECAST = ("Сегодня звёзды советуют не спешить с решениями. Утро подходит для спокойной "
            "работы, а вечер — для встреч с близкими. Прислушайтесь к интуиции: она "
            "подскажет верный путь.")


def _img(ctx, folder, name, x, y, w, h, alpha=1.0):
    path = os.path.join(folder, name + ".png")
    img = cairo.ImageSurface.create_from_png(path)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(w / img.get_width(), h / img.get_height())
    ctx.set_source_surface(img, 0, 0)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def _text(ctx, s, x, y, size, color, bold=False, center=False, width=None):
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ctx.set_source_rgba(*color)
    lines = [s]
    if width:
        lines, cur = [], ""
        for word in s.split():
            trial = (cur + " " + word).strip()
            if ctx.text_extents(trial).x_advance > width and cur:
                lines.append(cur)
                cur = word
            else:
                cur = trial
        lines.append(cur)
    for i, line in enumerate(lines):
        ext = ctx.text_extents(line)
        lx = x - ext.x_advance / 2 if center else x
        ctx.move_to(lx, y + i * size * 1.45)
        ctx.show_text(line)


def _colors(colors_dir, theme):
    with open(os.path.join(colors_dir, theme + ".json"), encoding="utf-8") as f:
        data = json.load(f)
    return {e["TextTypeEnum"]: tuple(e["TextColor"]) for e in data["TextColors"]}


def main_page(sprites_dir, colors_dir, theme, out_path):
    atlas = os.path.join(sprites_dir, theme)
    col = _colors(colors_dir, theme)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 360, 780)
    ctx = cairo.Context(surface)
    _img(ctx, atlas, "background", 0, 0, 360, 780)
    _img(ctx, atlas, "icon_settings", 14, 28, 36, 36)
    _img(ctx, atlas, "icon_theme", 310, 28, 36, 36)
    _img(ctx, atlas, "sign_halo", 70, 60, 220, 220)
    _img(ctx, os.path.join(sprites_dir, "signs"), "Pisces", 100, 90, 160, 160)
    _img(ctx, atlas, "arrow_left", 24, 148, 44, 44)
    _img(ctx, atlas, "arrow_right", 292, 148, 44, 44)
    _text(ctx, "Рыбы", 180, 298, 30, col[0], bold=True, center=True)
    _text(ctx, "19 февраля – 20 марта", 180, 322, 14, col[1], center=True)
    for i, (label, x) in enumerate((("Вчера", 28), ("Сегодня", 128), ("Завтра", 228))):
        pressed = i == 1
        _img(ctx, atlas, "daybutt" if pressed else "initbutt", x, 342, 104, 40, 1.0 if pressed else 0.0)
        _text(ctx, label, x + 52, 366, 15, col[3] if pressed else col[4], bold=pressed, center=True)
    _text(ctx, "1 января", 180, 408, 16, col[5], bold=True, center=True)
    _img(ctx, atlas, "panel", 16, 420, 328, 236)
    _text(ctx, FORECAST, 36, 452, 14, col[6], width=288)
    _img(ctx, atlas, "share", 102, 628, 156, 48)
    _text(ctx, "Поделиться", 180, 653, 15, col[7], bold=True, center=True)
    _img(ctx, atlas, "button", 16, 700, 156, 52)
    _img(ctx, atlas, "button", 188, 700, 156, 52)
    _img(ctx, atlas, "icon_moon", 28, 712, 26, 26)
    _img(ctx, atlas, "icon_compat", 200, 712, 26, 26)
    _text(ctx, "Луна", 62, 731, 15, col[8])
    _text(ctx, "Совместимость", 232, 731, 14, col[9])
    surface.write_to_png(out_path)
    return out_path


def all_pages(sprites_dir, colors_dir, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    paths = [main_page(sprites_dir, colors_dir, t, os.path.join(out_dir, f"mock_{t}.png")) for t in THEMES]
    # all ten side by side
    strip = cairo.ImageSurface(cairo.FORMAT_ARGB32, 5 * 360, 2 * 780)
    ctx = cairo.Context(strip)
    for i, p in enumerate(paths):
        ctx.set_source_surface(cairo.ImageSurface.create_from_png(p), (i % 5) * 360, (i // 5) * 780)
        ctx.paint()
    strip_path = os.path.join(out_dir, "mock_all_themes.png")
    strip.write_to_png(strip_path)
    return paths + [strip_path]

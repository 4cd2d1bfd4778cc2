#!/usr/bin/python3
"""Builds the sprite atlases (one folder of PNGs per atlas) and the text colour tables.

  generate.py --palettes DIR --out SPRITES_DIR [--stamp FILE]    draw every atlas
  generate.py --palettes DIR --roles FILE --colors DIR          write the colour tables
  generate.py ... --check                                       fail on poor text contrast
  generate.py ... --roles FILE --verify DIR                     fail on out-of-date colour tables
  generate.py ... --layouts DIR                                 fail on a sprite a layout or the
                                                                app's code names and no atlas has
  generate.py --sheets DIR --out SPRITES_DIR [--colors DIR]     contact sheets of built atlases
                                                                (and main-page mock-ups)
"""

import argparse
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor

sys.dont_write_bytecode = True  # keep the source tree clean when the build runs us
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import chooser  # noqa: E402
import colors  # noqa: E402
import navigation  # noqa: E402
import notification  # noqa: E402
import palette  # noqa: E402
import required  # noqa: E402
import seasonal  # noqa: E402
import signs  # noqa: E402
import themed  # noqa: E402
from draw import Canvas  # noqa: E402


def atlases():
    """atlas name -> (palette name, {sprite name: (w, h, draw)})."""
    result = {theme: (theme, {**themed.SPRITES, **navigation.SPRITES}) for theme in palette.THEMES}
    result["Valentine"] = (palette.SEASONAL, seasonal.SPRITES)
    # the theme-neutral atlases are drawn with the light palette, which they do not read
    result["signs"] = ("LigthTheme", signs.SIGNS)
    result["zodiac_backgrounds"] = ("LigthTheme", signs.ZODIAC_BACKGROUNDS)
    result["moon"] = ("LigthTheme", signs.MOON)
    result["chooser"] = ("LigthTheme", chooser.SPRITES)
    result["notification"] = ("LigthTheme", notification.ICONS)
    return result


def _render_atlas(job):
    atlas, palettes_dir, out_dir = job
    palettes = palette.load_all(palettes_dir)
    pal_name, sprites = atlases()[atlas]
    pal = palettes[pal_name]
    folder = os.path.join(out_dir, atlas)
    os.makedirs(folder, exist_ok=True)
    wanted = set()
    for name, (w, h, draw) in sprites.items():
        canvas = Canvas(w, h)
        if getattr(draw, "wants_palettes", False):
            draw(canvas.ctx, w, h, pal, palettes)
        else:
            draw(canvas.ctx, w, h, pal)
        canvas.save(os.path.join(folder, name + ".png"))
        wanted.add(name + ".png")
    # a renamed sprite must not linger from an earlier build
    for stale in set(os.listdir(folder)) - wanted:
        if stale.endswith(".png"):
            os.remove(os.path.join(folder, stale))
    return atlas, len(sprites)


def build(palettes_dir, out_dir):
    palette.load_all(palettes_dir)  # fail early, once, on a bad palette
    names = list(atlases())
    jobs = [(a, palettes_dir, out_dir) for a in names]
    with ProcessPoolExecutor(max_workers=min(len(jobs), os.cpu_count() or 1)) as pool:
        return list(pool.map(_render_atlas, jobs))


def contact_sheets(out_dir, sheet_dir):
    import cairo
    os.makedirs(sheet_dir, exist_ok=True)
    made = []
    for atlas in atlases():
        folder = os.path.join(out_dir, atlas)
        if not os.path.isdir(folder):
            continue
        files = sorted(f for f in os.listdir(folder) if f.endswith(".png"))
        cell, cols, label = 200, 8, 18
        rows = (len(files) + cols - 1) // cols
        sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, cols * cell, rows * (cell + label))
        ctx = cairo.Context(sheet)
        for i, f in enumerate(files):
            x, y = (i % cols) * cell, (i // cols) * (cell + label)
            # checkerboard so that transparency shows
            for cy in range(0, cell, 20):
                for cx in range(0, cell, 20):
                    shade = 0.78 if ((cx + cy) // 20) % 2 else 0.62
                    ctx.rectangle(x + cx, y + cy, 20, 20)
                    ctx.set_source_rgb(shade, shade, shade)
                    ctx.fill()
            img = cairo.ImageSurface.create_from_png(os.path.join(folder, f))
            s = min((cell - 8) / img.get_width(), (cell - 8) / img.get_height())
            ctx.save()
            ctx.translate(x + (cell - img.get_width() * s) / 2, y + (cell - img.get_height() * s) / 2)
            ctx.scale(s, s)
            ctx.set_source_surface(img, 0, 0)
            ctx.paint()
            ctx.restore()
            ctx.rectangle(x, y + cell, cell, label)
            ctx.set_source_rgb(0.1, 0.1, 0.12)
            ctx.fill()
            ctx.set_source_rgb(1, 1, 1)
            ctx.select_font_face("DejaVu Sans")
            ctx.set_font_size(11)
            ctx.move_to(x + 4, y + cell + 13)
            ctx.show_text(f"{f[:-4]} {img.get_width()}x{img.get_height()}")
        path = os.path.join(sheet_dir, f"sheet_{atlas}.png")
        sheet.write_to_png(path)
        made.append(path)
    return made


def main(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--palettes", help="folder of <Theme>.json palette files")
    p.add_argument("--out", help="sprites folder: one sub-folder per atlas")
    p.add_argument("--stamp", help="file touched after a successful build")
    p.add_argument("--roles", help="text role table (text_roles.json)")
    p.add_argument("--colors", help="folder for the colour tables")
    p.add_argument("--check", action="store_true", help="fail when a text role has poor contrast")
    p.add_argument("--verify", help="fail when the colour tables in this folder are out of date")
    p.add_argument("--sheets", help="write contact sheets of the built atlases here")
    p.add_argument("--layouts", help="page layouts whose sprite codes every atlas must hold")
    args = p.parse_args(argv)

    try:
        if args.palettes and (args.colors or args.check or args.verify) and not args.sheets:
            if not args.roles:
                p.error("--roles is needed for --colors, --check and --verify")
            pals = palette.load_all(args.palettes)
            roles = colors.load_roles(args.roles)
            problems = []
            for name in palette.THEMES + [palette.SEASONAL]:
                problems += colors.check(pals[name], roles)[0]
            for line in problems:
                print("contrast:", line, file=sys.stderr)
            if args.colors:
                for path in colors.write_tables(pals, roles, args.colors):
                    print("wrote", path)
            if args.check and problems:
                return 1
            if args.verify:
                stale = colors.stale_tables(pals, roles, args.verify)
                for path in stale:
                    print(f"art: {path} is out of date; rerun with --colors", file=sys.stderr)
                if stale:
                    return 1
        if args.palettes and args.out and not args.sheets:
            t0 = time.monotonic()
            done = build(args.palettes, args.out)
            total = sum(n for _, n in done)
            print(f"art: {len(done)} atlases, {total} sprites in {time.monotonic() - t0:.2f} s")
            if args.layouts:
                drawn = {name: set(sprites) for name, (_, sprites) in atlases().items()}
                known = None
                if args.roles:
                    known = {r["TextTypeEnum"] for r in colors.load_roles(args.roles)}
                gaps = required.missing(drawn, args.layouts, known)
                for line in gaps:
                    print(f"art: {line}", file=sys.stderr)
                if gaps:
                    return 1
            if args.stamp:
                with open(args.stamp, "w") as f:
                    f.write("ok\n")
        if args.sheets:
            if not args.out:
                p.error("--sheets needs --out (the built sprites)")
            for path in contact_sheets(args.out, args.sheets):
                print("sheet", path)
            if args.colors:
                import mockup
                for path in mockup.all_pages(args.out, args.colors, args.sheets):
                    print("mock-up", path)
    except (OSError, ValueError, KeyError) as e:
        print(f"art: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

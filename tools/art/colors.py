"""Colour tables of the text roles, derived from the palettes, and their contrast check."""

import json
import os

from palette import SEASONAL, THEMES


def load_roles(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    roles = data["Roles"]
    values = [r["TextTypeEnum"] for r in roles]
    if len(values) != len(set(values)):
        raise ValueError(f"{path}: a text role is listed twice")
    expected = set(range(63)) - {24, 57}  # the values of TextTypeEnum
    if set(values) != expected:
        missing = sorted(expected - set(values))
        extra = sorted(set(values) - expected)
        raise ValueError(f"{path}: roles missing {missing}, unknown {extra}")
    for r in roles:
        if r["Surface"] not in ("sky", "card", "accent"):
            raise ValueError(f"{path}: role {r['Name']}: unknown surface {r['Surface']!r}")
    return roles


def _over(top, bottom):
    """Straight-alpha 'over' of two colours; the result is opaque when bottom is."""
    a = top[3] + bottom[3] * (1 - top[3])
    if a == 0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = [(top[i] * top[3] + bottom[i] * bottom[3] * (1 - top[3])) / a for i in range(3)]
    return (rgb[0], rgb[1], rgb[2], a)


def _luminance(c):
    def ch(v):
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * ch(c[0]) + 0.7152 * ch(c[1]) + 0.0722 * ch(c[2])


def contrast(a, b):
    la, lb = _luminance(a), _luminance(b)
    hi, lo = max(la, lb), min(la, lb)
    return (hi + 0.05) / (lo + 0.05)


def _sky_samples(pal):
    """The page background as drawn, averaged over 10x10-unit blocks (a text line's size),
    so that the check sees the glows where they really are; the stars and the small moon
    are left out, being dots that a label covers or clears."""
    import cairo
    import themed
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 36, 78)
    ctx = cairo.Context(surface)
    ctx.scale(0.1, 0.1)
    themed.background(ctx, 360, 780, pal, decor=False)
    surface.flush()
    data = surface.get_data()
    stride = surface.get_stride()
    samples = []
    for y in range(78):
        for x in range(36):
            b, g, r, a = data[y * stride + 4 * x: y * stride + 4 * x + 4]
            samples.append((r / 255.0, g / 255.0, b / 255.0, 1.0))
    return samples


def surfaces(pal):
    """Every opaque colour a role of each surface may sit on."""
    sky = _sky_samples(pal)
    card = [_over(pal["surface"], s) for s in sky]
    accent = list(pal["accent"])
    return {"sky": sky, "card": card, "accent": accent}


def table(pal, roles, theme_type):
    entries = []
    for r in sorted(roles, key=lambda r: r["TextTypeEnum"]):
        c = pal[r["Ink"]]
        entries.append({"TextTypeEnum": r["TextTypeEnum"],
                        "TextColor": [round(v, 4) for v in c]})
    return {"ThemeType": theme_type, "TextColors": entries}


def check(pal, roles):
    """Returns (problems, worst ratio per role) for one palette."""
    surf = surfaces(pal)
    problems = []
    worst = {}
    for r in roles:
        ink = pal[r["Ink"]]
        ratio = min(contrast(ink, s) for s in surf[r["Surface"]])
        worst[r["Name"]] = ratio
        need = 3.0 if r["Large"] else 4.5
        if ratio < need:
            problems.append(f"{pal.name}: {r['Name']} {r['Ink']} on {r['Surface']} "
                            f"contrast {ratio:.2f} < {need}")
    return problems, worst


def stale_tables(palettes, roles, out_dir):
    """Names of the committed tables that differ from what the palettes give."""
    stale = []
    for name in THEMES + [SEASONAL]:
        data = table(palettes[name], roles, name if name in THEMES else "LigthTheme")
        path = os.path.join(out_dir, name + ".json")
        try:
            with open(path, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current != _dump(data):
            stale.append(path)
    return stale


def write_tables(palettes, roles, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for name in THEMES + [SEASONAL]:
        data = table(palettes[name], roles, name if name in THEMES else "LigthTheme")
        path = os.path.join(out_dir, name + ".json")
        text = _dump(data)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        written.append(path)
    return written


def _dump(data):
    # one role per line: small diffs when a palette changes
    lines = ['{', f'  "ThemeType": "{data["ThemeType"]}",', '  "TextColors": [']
    items = data["TextColors"]
    for i, e in enumerate(items):
        comma = "," if i + 1 < len(items) else ""
        lines.append(f'    {{"TextTypeEnum": {e["TextTypeEnum"]}, "TextColor": {json.dumps(e["TextColor"])}}}{comma}')
    lines += ['  ]', '}', '']
    return "\n".join(lines)

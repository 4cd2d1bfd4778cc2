#!/usr/bin/python3
"""Checks of the picture generator's output against what the app loads."""

import json
import os
import struct
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import colors  # noqa: E402
import generate  # noqa: E402
import palette  # noqa: E402
import required  # noqa: E402
import signs  # noqa: E402

PALETTES = os.path.join(ROOT, "resources", "themes", "palettes")
ROLES = os.path.join(ROOT, "resources", "themes", "text_roles.json")
COLORS = os.path.join(ROOT, "resources", "themes", "colors")

THEMED_NAMES = [
    "Male", "Female", "men", "women", "initbutt", "daybutt", "background2", "back21", "back3",
    "bub", "clove", "share", "circomp", "background", "panel", "button", "arrow_left",
    "arrow_right", "icon_moon", "icon_compat", "icon_japan", "icon_settings", "icon_share",
    "icon_theme", "icon_close", "icon_back", "bar_bg", "bar_fill", "ring", "heart", "swatch",
]
SEASONAL_NAMES = ["background2", "back21", "back3", "buttonSprite", "bub", "clove", "share",
                  "circomp", "Male", "Female", "heart"]
TEXT_TYPES = sorted(set(range(63)) - {24, 57})


def png_header(path):
    with open(path, "rb") as f:
        head = f.read(33)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG")
    w, h, depth, kind = struct.unpack(">IIBB", head[16:26])
    return w, h, depth, kind


class BuiltAtlases(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = cls.tmp.name
        generate.build(PALETTES, cls.out)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def names(self, atlas):
        folder = os.path.join(self.out, atlas)
        return {f[:-4] for f in os.listdir(folder) if f.endswith(".png")}

    def test_theme_atlases_hold_the_same_names_including_the_required_ones(self):
        first = self.names(palette.THEMES[0])
        for theme in palette.THEMES:
            with self.subTest(theme=theme):
                self.assertEqual(self.names(theme), first)
        self.assertEqual(sorted(set(THEMED_NAMES) - first), [])

    def test_theme_neutral_and_seasonal_atlases(self):
        self.assertEqual(self.names("signs"), set(signs.ZODIAC))
        self.assertEqual(self.names("moon"), set(signs.MOON_PHASES))
        self.assertEqual(self.names("zodiac_backgrounds"),
                         {f"Circle_{i}" for i in range(12)} | {f"Rects_{i}" for i in range(12)})
        self.assertEqual(sorted(set(SEASONAL_NAMES) - self.names("Valentine")), [])
        self.assertEqual(self.names("chooser"),
                         {"ellipse_on", "ellipse_off", "ads_badge"}
                         | {"preview_" + t for t in palette.THEMES})

    def test_every_picture_is_rgba_at_three_pixels_per_unit(self):
        for atlas, (_, sprites) in generate.atlases().items():
            for name, (w, h, _) in sprites.items():
                with self.subTest(atlas=atlas, sprite=name):
                    pw, ph, depth, kind = png_header(os.path.join(self.out, atlas, name + ".png"))
                    self.assertEqual((pw, ph), (w * 3, h * 3))
                    self.assertEqual((depth, kind), (8, 6))  # 8-bit RGBA

    def test_full_page_background_is_the_screen_size(self):
        w, h, _, _ = png_header(os.path.join(self.out, "LigthTheme", "background.png"))
        self.assertEqual((w, h), (1080, 2340))

    def test_a_sprite_dropped_from_the_table_does_not_linger(self):
        stale = os.path.join(self.out, "moon", "OldName.png")
        with open(stale, "wb") as f:
            f.write(b"x")
        generate._render_atlas(("moon", PALETTES, self.out))
        self.assertFalse(os.path.exists(stale))


class ColourTables(unittest.TestCase):
    def test_each_table_has_every_text_role_once_with_colours_in_range(self):
        for name in palette.THEMES + [palette.SEASONAL]:
            with self.subTest(table=name):
                with open(os.path.join(COLORS, name + ".json"), encoding="utf-8") as f:
                    data = json.load(f)
                if name in palette.THEMES:
                    self.assertEqual(data["ThemeType"], name)
                values = [e["TextTypeEnum"] for e in data["TextColors"]]
                self.assertEqual(values, TEXT_TYPES)
                for e in data["TextColors"]:
                    self.assertEqual(len(e["TextColor"]), 4)
                    self.assertTrue(all(0.0 <= v <= 1.0 for v in e["TextColor"]))

    def test_tables_are_up_to_date_and_every_role_is_readable(self):
        pals = palette.load_all(PALETTES)
        roles = colors.load_roles(ROLES)
        self.assertEqual(colors.stale_tables(pals, roles, COLORS), [])
        for name in palette.THEMES + [palette.SEASONAL]:
            with self.subTest(palette=name):
                self.assertEqual(colors.check(pals[name], roles)[0], [])

    def test_contrast_of_known_pairs(self):
        self.assertAlmostEqual(colors.contrast((0, 0, 0, 1), (1, 1, 1, 1)), 21.0, places=3)
        self.assertAlmostEqual(colors.contrast((0.5, 0.5, 0.5, 1), (0.5, 0.5, 0.5, 1)), 1.0)


class RequiredSprites(unittest.TestCase):
    LAYOUTS = os.path.join(ROOT, "resources", "layouts")

    def drawn(self):
        return {name: set(sprites) for name, (_, sprites) in generate.atlases().items()}

    def test_the_shipped_layouts_and_code_find_every_sprite_and_role(self):
        known = {r["TextTypeEnum"] for r in colors.load_roles(ROLES)}
        self.assertEqual(required.missing(self.drawn(), self.LAYOUTS, known), [])

    def test_a_gap_in_one_theme_or_a_layout_naming_what_nobody_draws_is_reported(self):
        drawn = self.drawn()
        drawn["NeonTheme"] = drawn["NeonTheme"] - {"daybutt"}
        with tempfile.TemporaryDirectory() as d:
            page = {"root": {"name": "Page", "widgets": [{"kind": "themeObject", "code": "sky"}],
                             "children": [
                                 {"name": "Moon", "widgets": [{"kind": "image", "atlas": "moon",
                                                               "sprite": "HalfMoon"}]},
                                 {"name": "Label", "widgets": [{"kind": "text", "role": 24}]}]}}
            with open(os.path.join(d, "Page.json"), "w") as f:
                json.dump(page, f)
            known = {r["TextTypeEnum"] for r in colors.load_roles(ROLES)}
            problems = required.missing(drawn, d, known)
            rc = generate.main(["--palettes", PALETTES, "--out", os.path.join(d, "out"),
                                "--layouts", d])
        self.assertIn('app code: no sprite "daybutt" in atlas "NeonTheme"', problems)
        self.assertIn('Page/Page: no sprite "sky" in atlas "LigthTheme"', problems)
        self.assertEqual(sum('"sky"' in p for p in problems), len(palette.THEMES))
        self.assertIn('Page/Page/Moon: no sprite "HalfMoon" in atlas "moon"', problems)
        self.assertIn("Page/Page/Label: text role 24 has no colour in any theme", problems)
        self.assertEqual(rc, 1)


class BadInput(unittest.TestCase):
    def test_broken_or_incomplete_palette_is_reported_with_its_file(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "DarkTheme.json"), "w") as f:
                f.write('{"sky": [')
            with self.assertRaisesRegex(ValueError, "DarkTheme.json"):
                palette.load(d, "DarkTheme")
            with open(os.path.join(d, "DarkTheme.json"), "w") as f:
                f.write('{"sky": ["#000000"]}')
            with self.assertRaisesRegex(ValueError, "missing"):
                palette.load(d, "DarkTheme")
        with self.assertRaises(ValueError):
            palette.hex_color("#12345")

    def test_generator_exits_non_zero_without_a_traceback(self):
        with tempfile.TemporaryDirectory() as d:
            rc = generate.main(["--palettes", d, "--out", os.path.join(d, "out")])
        self.assertEqual(rc, 1)


if __name__ == "__main__":
    unittest.main()

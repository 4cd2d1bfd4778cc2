"""Palette files: one JSON per theme with named colours in #RRGGBB or #RRGGBBAA."""

import json
import os

THEMES = [
    "LigthTheme",
    "DarkTheme",
    "NeonTheme",
    "BlueTheme",
    "BrownTheme",
    "GoldTheme",
    "GreyTheme",
    "PinkTheme",
    "CoralTheme",
    "WinterTheme",
]
SEASONAL = "Valentine"

REQUIRED_KEYS = [
    "sky", "glow", "star", "surface", "surface_line", "accent", "accent_soft", "ink",
    "ink_muted", "card_ink", "card_muted", "accent_ink", "alt_ink", "on_accent", "icon", "shadow",
]


def hex_color(text):
    """'#RRGGBB' or '#RRGGBBAA' -> (r, g, b, a) floats in 0..1."""
    if not isinstance(text, str) or not text.startswith("#") or len(text) not in (7, 9):
        raise ValueError(f"not a colour: {text!r}")
    digits = text[1:]
    parts = [int(digits[i:i + 2], 16) / 255.0 for i in range(0, len(digits), 2)]
    if len(parts) == 3:
        parts.append(1.0)
    return tuple(parts)


class Palette:
    """Named colours of one theme; lists of colours stay lists (gradient stops)."""

    def __init__(self, name, data):
        missing = [k for k in REQUIRED_KEYS if k not in data]
        if missing:
            raise ValueError(f"palette {name}: missing {', '.join(missing)}")
        self.name = name
        self.raw = data
        self.snow = bool(data.get("snow", False))
        self._colors = {}
        for key in REQUIRED_KEYS:
            value = data[key]
            if isinstance(value, list):
                self._colors[key] = [hex_color(v) for v in value]
            else:
                self._colors[key] = hex_color(value)

    def __getitem__(self, key):
        return self._colors[key]

    def __contains__(self, key):
        return key in self._colors


def load(directory, name):
    path = os.path.join(directory, name + ".json")
    with open(path, encoding="utf-8") as f:
        try:
            data = json.load(f)
        except json.JSONDecodeError as e:
            raise ValueError(f"{path}: {e}") from None
    return Palette(name, data)


def load_all(directory):
    return {name: load(directory, name) for name in THEMES + [SEASONAL]}

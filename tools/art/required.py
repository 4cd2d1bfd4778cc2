"""What the app asks of the atlases: the sprite codes its layouts author and the names its code
looks up. The build fails when a drawn atlas lacks one, so a shipped theme never has a gap."""

import json
import os

from palette import THEMES

# Names the app's code asks for by name, by atlas ("*" = every theme atlas).
BY_CODE = {
    "*": ["Male", "Female", "men", "women", "initbutt", "daybutt", "background2", "back21",
          "back3", "bub", "clove", "share", "circomp"],
    "zodiac_backgrounds": [f"Circle_{i}" for i in range(12)] + [f"Rects_{i}" for i in range(12)],
    "chooser": ["ellipse_on", "ellipse_off"],
}


def _walk(node, path, found, roles=None):
    here = f"{path}/{node.get('name', '?')}"
    for widget in node.get("widgets", []):
        if not isinstance(widget, dict):
            continue
        if roles is not None and widget.get("kind") == "text" and "role" in widget:
            roles.append((here, widget["role"]))
        if widget.get("kind") == "themeObject" and isinstance(widget.get("code"), str):
            found.append((here, "*", widget["code"]))
        for key in ("sprite", "fillSprite", "trackSprite"):
            if isinstance(widget.get(key), str) and isinstance(widget.get("atlas"), str):
                found.append((here, widget["atlas"], widget[key]))
    for child in node.get("children", []):
        if isinstance(child, dict):
            _walk(child, here, found, roles)


def layout_references(layouts_dir, roles=None):
    """(where, atlas, name) of every sprite the layouts name; "*" for a themed code. With a list
    for `roles`, also gathers (where, role) of every text that names a colour role."""
    found = []
    for file in sorted(os.listdir(layouts_dir)):
        if not file.endswith(".json"):
            continue
        path = os.path.join(layouts_dir, file)
        with open(path, encoding="utf-8") as f:
            try:
                data = json.load(f)
            except json.JSONDecodeError as e:
                raise ValueError(f"{path}: {e}") from None
        root = data.get("root") if isinstance(data, dict) else None
        if isinstance(root, dict):
            _walk(root, file[:-5], found, roles)
    return found


def missing(atlases, layouts_dir=None, known_roles=None):
    """Lines naming each required sprite that an atlas lacks (`atlases` maps an atlas name to
    the set of its sprite names) and each layout text whose role has no colour (`known_roles`,
    the TextTypeEnum values of the role table)."""
    wanted = [("app code", atlas, name) for atlas, names in BY_CODE.items() for name in names]
    roles = []
    if layouts_dir:
        wanted += layout_references(layouts_dir, roles)
    problems = []
    if known_roles is not None:
        for where, role in roles:
            if role != -1 and role not in known_roles:
                problems.append(f"{where}: text role {role!r} has no colour in any theme")
    for where, atlas, name in wanted:
        targets = THEMES if atlas == "*" else [atlas]
        for target in targets:
            if name not in atlases.get(target, ()):
                problems.append(f"{where}: no sprite \"{name}\" in atlas \"{target}\"")
    return problems

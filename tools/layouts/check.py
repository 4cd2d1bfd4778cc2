"""Checks the written layouts (resources/layouts/*.json) for what a finished page must not do:

- a decoration (a picture with no text and no button in it) lying over a text or a control;
- a control whose touch area is smaller than 48 x 48 layout units.

Rectangles are worked out in layout units of the reference screen, as the engine lays them out
(anchors on the parent, pivot, position, size); a card that grows with its text is taken at its
greatest height. The pages named in CHECKED must pass; the others are reported. Run:

    /usr/bin/python3 tools/layouts/check.py [layouts folder]
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUTS = os.path.join(HERE, "..", "..", "resources", "layouts")
CHECKED = {"MainPage"}
MIN_TOUCH = 48.0


def kinds(node):
    return {w.get("kind") for w in node.get("widgets", [])}


def rect_of(node, parent):
    """(x, y, w, h) with y growing upwards, inside the parent's (x, y, w, h)."""
    px, py, pw, ph = parent
    r = node.get("rect", {})
    if r.get("anchors") == "stretch":
        amin, amax = [0, 0], [1, 1]
        size, pos, pivot = r.get("size", [0, 0]), r.get("position", [0, 0]), [0.5, 0.5]
    else:
        amin, amax = r.get("anchorMin", [0.5, 0.5]), r.get("anchorMax", [0.5, 0.5])
        size, pos, pivot = r.get("size", [0, 0]), r.get("position", [0, 0]), r.get("pivot", [0.5, 0.5])
    w = (amax[0] - amin[0]) * pw + size[0]
    h = (amax[1] - amin[1]) * ph + size[1]
    for widget in node.get("widgets", []):
        if widget.get("kind") == "fitToText" and "max" in widget:
            h = max(h, widget["max"] + (amax[1] - amin[1]) * ph)
    # The pivot's place: the anchors' reference point plus the position.
    ax = px + pw * (amin[0] + (amax[0] - amin[0]) * pivot[0]) + pos[0]
    ay = py + ph * (amin[1] + (amax[1] - amin[1]) * pivot[1]) + pos[1]
    return (ax - w * pivot[0], ay - h * pivot[1], w, h)


def overlap(a, b):
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return w > 0.5 and h > 0.5


def row_rects(node, here):
    """The children's rectangles when a horizontal layout group arranges them, else None."""
    group = next((w for w in node.get("widgets", []) if w.get("kind") == "horizontalLayout"), None)
    children = node.get("children", [])
    if group is None or not group.get("controlWidth", True) or not children:
        return None
    left, right, top, bottom = group.get("padding", [0, 0, 0, 0])
    spacing = group.get("spacing", 0)
    width = (here[2] - left - right - spacing * (len(children) - 1)) / len(children)
    height = here[3] - top - bottom
    return [(here[0] + left + i * (width + spacing), here[1] + bottom, width, height)
            for i in range(len(children))]


def walk(node, rect, path, ancestors, hidden, out, fixed=None):
    """Every element with its rectangle, path, ancestors' paths and the paths of the elements
    above it (itself included) that start hidden."""
    here = fixed if fixed is not None else rect_of(node, rect)
    if node.get("shown") is False:
        hidden = hidden | {path}
    out.append((node, here, path, ancestors, hidden))
    arranged = row_rects(node, here)
    for i, child in enumerate(node.get("children", [])):
        walk(child, here, path + "/" + child["name"], ancestors + [path], hidden, out,
             arranged[i] if arranged else None)


def contains(outer, inner):
    return (outer[0] <= inner[0] + 0.5 and outer[1] <= inner[1] + 0.5 and
            outer[0] + outer[2] >= inner[0] + inner[2] - 0.5 and
            outer[1] + outer[3] >= inner[1] + inner[3] - 0.5)


def has_control(node):
    if kinds(node) & {"text", "button", "textField"}:
        return True
    return any(has_control(c) for c in node.get("children", []))


def problems(layout):
    canvas = layout.get("canvas", {})
    screen = (0.0, 0.0, float(canvas.get("referenceWidth", 360)),
              float(canvas.get("referenceHeight", 780)))
    root = layout["root"]
    items = []
    walk(root, screen, root["name"], [], frozenset(), items)
    controls = [i for i in items if kinds(i[0]) & {"text", "button", "textField"}]
    control_paths = {i[2] for i in controls}
    found = []
    for node, rect, path, ancestors, hidden in items:
        if "button" in kinds(node) and (rect[2] < MIN_TOUCH - 0.01 or rect[3] < MIN_TOUCH - 0.01):
            found.append(f"{path}: touch area {rect[2]:g} x {rect[3]:g} units, "
                         f"less than {MIN_TOUCH:g} x {MIN_TOUCH:g}")
        if not ancestors or not (kinds(node) & {"image", "themeObject"}) or has_control(node):
            continue
        if any(a in control_paths for a in ancestors):
            continue  # a picture that is part of a control (a button's pill)
        for other, orect, opath, oanc, ohidden in controls:
            if path in oanc or opath in ancestors:
                continue
            if hidden != ohidden:
                continue  # parts of panels that are not shown together
            # A card wholly behind a control is its backdrop; a picture cutting into one is not.
            if overlap(rect, orect) and not contains(rect, orect):
                found.append(f"{path}: a decoration over {opath}")
    return found


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else LAYOUTS
    failed = False
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            layout = json.load(f)
        if "root" not in layout:
            continue
        page = layout["root"]["name"]
        for line in problems(layout):
            if page in CHECKED:
                print(f"layouts: {line}")
                failed = True
            else:
                print(f"layouts (note): {line}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

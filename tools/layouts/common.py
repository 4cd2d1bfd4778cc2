"""Shared helpers of the layout generator: rectangles, elements and widgets, and the writer.

Boxes are given as a designer measures them: (x, y, width, height) in layout units from the
top-left corner of the 360 x 780 reference screen. Each becomes an element anchored at the top
centre of its page, so a wider or taller screen keeps the column centred. Captions are keys of
resources/i18n/<Language>/<feature>.json; roles are TextTypeEnum values (the text's theme
colour).
"""

import json
import os

CANVAS = {"referenceWidth": 360, "referenceHeight": 780, "match": 0.5, "fit": True}
STRETCH = {"anchors": "stretch"}


def box(x, y, w, h):
    """A rectangle measured from the reference screen's top-left corner."""
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
            "position": [round(x + w / 2 - CANVAS["referenceWidth"] / 2, 2), round(-(y + h / 2), 2)],
            "size": [w, h]}


def inset(anchor_min, anchor_max, pivot, position, size):
    """A rectangle relative to its parent's edges."""
    return {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "position": position, "size": size}


def element(name, rect, widgets=(), children=(), shown=None):
    node = {"name": name, "rect": rect}
    if shown is not None:
        node["shown"] = shown
    if widgets:
        node["widgets"] = list(widgets)
    if children:
        node["children"] = list(children)
    return node


def themed(code, raycast=False):
    """An image whose sprite is the current theme's picture `code`."""
    return [{"kind": "image", "raycast": raycast}, {"kind": "themeObject", "code": code}]


def text(size, role=None, caption=None, bold=False, align="middleCenter", wrap=False):
    widget = {"kind": "text", "text": "", "fontSize": size, "bold": bold, "alignment": align,
              "wrap": wrap}
    if role is not None:
        widget["role"] = role
    if caption:
        widget["caption"] = caption
    return [widget]


def button(*handlers, arg=None, keys=None):
    """A button calling the named handlers in order; `arg` (a number or a string) is handed to
    every handler that takes one; `keys` are key names (SDL spelling) that also click it."""
    widget = {"kind": "button", "onClick": list(handlers)}
    if arg is not None:
        widget["arg"] = arg
    if keys:
        widget["keys"] = list(keys)
    return [widget]


def to_json(node, indent):
    """An element per block, its fields on one line each, so a layout diff stays readable."""
    pad = "  " * indent
    lines = []
    for key, value in node.items():
        if key == "children":
            inner = ",\n".join(to_json(child, indent + 2) for child in value)
            lines.append(f'{pad}  "children": [\n{inner}\n{pad}  ]')
        else:
            lines.append(f"{pad}  {json.dumps(key)}: {json.dumps(value, ensure_ascii=False)}")
    return pad + "{\n" + ",\n".join(lines) + "\n" + pad + "}"



def write(page, out_dir):
    """Writes one layout file, <out_dir>/<root name>.json."""
    text_out = ('{\n  "canvas": ' + json.dumps(CANVAS) + ',\n  "root":\n' + to_json(page, 1)
                + "\n}\n")
    json.loads(text_out)  # the loader must be able to read what we write
    with open(os.path.join(out_dir, page["name"] + ".json"), "w", encoding="utf-8") as f:
        f.write(text_out)


def seasonal(code, raycast=False):
    """An image that shows the seasonal picture `code` in the Valentine's Day mode and the current
    theme's picture of that code otherwise."""
    return [{"kind": "image", "raycast": raycast}, {"kind": "valentineItem", "code": code}]


def seasonal_text(size, role, **kwargs):
    """A label painted in its role's seasonal colour in the Valentine's Day mode."""
    return text(size, role=role, **kwargs) + [{"kind": "valentineText"}]

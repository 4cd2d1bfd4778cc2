#!/usr/bin/python3
"""Checks a scene dump of the running app against the theme it was rendered in: every shown
themed image carries its code's sprite from that theme's atlas, every shown themed text the
colour of its role in that theme's table (so the art build's contrast check holds for it).

  check_page.py --layouts DIR --colors DIR --theme THEME DUMP.json...

Exit 1 with one line per gap."""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True


def _walk(node, prefix, codes, roles):
    path = f"{prefix}/{node['name']}" if prefix else node["name"]
    for widget in node.get("widgets", []):
        if widget.get("kind") == "themeObject":
            codes[path] = widget["code"]
        if widget.get("kind") == "text" and widget.get("role", -1) != -1:
            roles[path] = widget["role"]
    for child in node.get("children", []):
        _walk(child, path, codes, roles)


def authored(layouts_dir):
    codes, roles = {}, {}
    for file in sorted(os.listdir(layouts_dir)):
        if file.endswith(".json"):
            with open(os.path.join(layouts_dir, file), encoding="utf-8") as f:
                _walk(json.load(f)["root"], "", codes, roles)
    return codes, roles


def check(dump, theme, codes, roles, table):
    problems = []
    for e in dump["elements"]:
        if not e.get("shown"):
            continue
        path = e["path"]
        if path in codes:
            if e.get("sprite") != codes[path] or e.get("atlas") != theme:
                problems.append(f"{path}: shows {e.get('atlas')}/{e.get('sprite')}, "
                                f"not {theme}/{codes[path]}")
        if path in roles and "color" in e:
            want = table.get(roles[path])
            got = e["color"]
            if want is None or any(abs(a - b) > 0.002 for a, b in zip(got, want)):
                problems.append(f"{path}: colour {got} is not role {roles[path]}'s {want}")
    return problems


def main(argv):
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--layouts", required=True)
    p.add_argument("--colors", required=True)
    p.add_argument("--theme", required=True)
    p.add_argument("dumps", nargs="+")
    args = p.parse_args(argv)
    codes, roles = authored(args.layouts)
    with open(os.path.join(args.colors, args.theme + ".json"), encoding="utf-8") as f:
        table = {e["TextTypeEnum"]: e["TextColor"] for e in json.load(f)["TextColors"]}
    problems = []
    for path in args.dumps:
        with open(path, encoding="utf-8") as f:
            problems += [f"{os.path.basename(path)}: {line}"
                         for line in check(json.load(f), args.theme, codes, roles, table)]
    for line in problems:
        print(line, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

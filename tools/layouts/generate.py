"""Writes the app's layouts (resources/layouts/<Layout>.json).

Each module of pages/ describes one page or panel and offers layouts(), a list of root elements;
the modules are found by themselves, so a new page is a new file. Shared helpers (rectangles,
widgets, the writer) are in common.py. Run:

    /usr/bin/python3 tools/layouts/generate.py
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "resources", "layouts")
sys.path.insert(0, HERE)

import common  # noqa: E402


def page_modules():
    folder = os.path.join(HERE, "pages")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".py") and not name.startswith("_"):
            yield importlib.import_module("pages." + name[:-3])


def main():
    written = {}
    for module in page_modules():
        for page in module.layouts():
            name = page["name"]
            if name in written:
                sys.exit(f"layout {name} is written by both {written[name]} and {module.__name__}")
            written[name] = module.__name__
            common.write(page, OUT)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Checks the committed compatibility tables resources/texts/ZoidacsCompatibility/{Sign}/compfile.json.

Every man's sign has a table; every table has exactly the twelve woman's signs; every entry has
exactly the six members, texts of MIN_CHARS..MAX_CHARS characters that name both signs of the
pair, and integer results in 0..100; no text occurs twice in the whole set; files are UTF-8 without
a byte-order mark. Last, the generator is run into a scratch folder and its output must equal the
committed files byte for byte, so the tables are neither hand-edited nor stale.

Prints every fault found and exits with status 1 if there is any.

Usage: check.py [repository-root]
"""

import json
import os
import subprocess
import sys
import tempfile

MIN_CHARS, MAX_CHARS = 150, 500
TEXTS = ("LoveText", "FriendShipText", "WeddingText")
RESULTS = ("LoveResult", "FriendShipResult", "WedResult")
MEMBERS = {"LoveText", "LoveResult", "FriendShipText", "FriendShipResult", "WeddingText",
           "WedResult"}
TABLE = os.path.join("resources", "texts", "ZoidacsCompatibility")


def read_table(path, faults):
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        faults.append(f"{path}: cannot read: {e.strerror}")
        return None
    if raw.startswith(b"\xef\xbb\xbf"):
        faults.append(f"{path}: starts with a byte-order mark")
        raw = raw[3:]
    try:
        table = json.loads(raw.decode("utf-8"))
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        faults.append(f"{path}: not UTF-8 JSON: {e}")
        return None
    if not isinstance(table, dict):
        faults.append(f"{path}: not a JSON object")
        return None
    return table


# Stems that every case of a sign's name begins with.
STEMS = {"Овен": ("Овен", "Овн"), "Телец": ("Тел", "Тельц"), "Близнецы": ("Близнец",),
         "Рак": ("Рак",), "Лев": ("Лев", "Льв"), "Дева": ("Дев",), "Весы": ("Вес",),
         "Скорпион": ("Скорпион",), "Стрелец": ("Стрел",), "Козерог": ("Козерог",),
         "Водолей": ("Водоле",), "Рыбы": ("Рыб",)}


def names_sign(text, name):
    return any(stem in text or stem.lower() in text for stem in STEMS.get(name, (name,)))


def check_entry(where, entry, man_name, woman_name, faults, seen):
    if not isinstance(entry, dict):
        faults.append(f"{where}: entry is not an object")
        return
    if set(entry) != MEMBERS:
        faults.append(f"{where}: members {sorted(entry)}, expected {sorted(MEMBERS)}")
    for key in TEXTS:
        text = entry.get(key)
        if not isinstance(text, str):
            faults.append(f"{where}.{key}: not a string")
            continue
        if not MIN_CHARS <= len(text) <= MAX_CHARS:
            faults.append(f"{where}.{key}: {len(text)} characters, outside {MIN_CHARS}..{MAX_CHARS}")
        if text != text.strip() or "  " in text or "{" in text or "}" in text:
            faults.append(f"{where}.{key}: stray blanks or an unfilled placeholder")
        # The text is about this pair, from the man's side: both signs are named, in any case
        # (a word stem of each: «Овен», «Овна», «Овну»; «Лев», «Льва» share «Л», so the stems
        # are the authored ones below).
        if not names_sign(text, man_name) or not names_sign(text, woman_name):
            faults.append(f"{where}.{key}: does not name the man {man_name} and the woman {woman_name}")
        if text in seen:
            faults.append(f"{where}.{key}: same text as {seen[text]}")
        else:
            seen[text] = f"{where}.{key}"
    for key in RESULTS:
        value = entry.get(key)
        # bool is an int in Python, but true/false in the file is not a percentage.
        if not isinstance(value, int) or isinstance(value, bool) or not 0 <= value <= 100:
            faults.append(f"{where}.{key}: {value!r} is not an integer in 0..100")


def check_tables(root, signs, faults):
    seen = {}
    ids = [s["id"] for s in signs]
    for man in signs:
        path = os.path.join(root, TABLE, man["id"], "compfile.json")
        table = read_table(path, faults)
        if table is None:
            continue
        if sorted(table) != sorted(ids):
            faults.append(f"{path}: woman's signs {sorted(table)}, expected {sorted(ids)}")
        for woman in signs:
            if woman["id"] in table:
                check_entry(f"{man['id']}/{woman['id']}", table[woman["id"]], man["nom"],
                            woman["nom"], faults, seen)
    return len(seen)


def check_fresh(root, here, signs, faults):
    with tempfile.TemporaryDirectory() as scratch:
        run = subprocess.run([sys.executable, "-B", os.path.join(here, "generate.py"), scratch],
                             capture_output=True, text=True)
        if run.returncode != 0:
            faults.append(f"generator failed: {run.stderr.strip()}")
            return
        for man in signs:
            rel = os.path.join(TABLE, man["id"], "compfile.json")
            try:
                with open(os.path.join(scratch, rel), "rb") as f:
                    fresh = f.read()
                with open(os.path.join(root, rel), "rb") as f:
                    committed = f.read()
            except OSError as e:
                faults.append(f"{rel}: {e.strerror}")
                continue
            if fresh != committed:
                faults.append(f"{rel}: differs from the generator's output; run generate.py")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", ".."))
    with open(os.path.join(here, "signs.json"), encoding="utf-8") as f:
        signs = json.load(f)["signs"]
    faults = []
    count = check_tables(root, signs, faults)
    check_fresh(root, here, signs, faults)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} fault(s) in the compatibility tables", file=sys.stderr)
        return 1
    print(f"compatibility tables: {len(signs)} tables, {count} distinct texts, all complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())

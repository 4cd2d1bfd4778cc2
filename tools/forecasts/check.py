#!/usr/bin/python3
"""Checks the committed daily forecast texts: coverage, format, lengths and uniqueness.

Run: /usr/bin/python3 tools/forecasts/check.py [--dir resources/texts/Zodiacs]
Exits with status 1 and a list of problems when any rule is broken.
"""

import argparse
import json
import os
import re
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

SIGNS = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
         "Sagittarius", "Capricorn", "Aquarius", "Pisces"]
# February carries day 29: the file serves every year.
MONTHS = [("January", 31), ("February", 29), ("March", 31), ("April", 30), ("May", 31),
          ("June", 30), ("July", 31), ("August", 31), ("September", 30), ("October", 31),
          ("November", 30), ("December", 31)]

MIN_LEN, MAX_LEN = 250, 600
MIN_SENTENCES, MAX_SENTENCES = 2, 5
REPEAT_WORDS = 6  # no run of this many words may recur on two days of one sign's month

SENTENCE_END = re.compile(r"(?<=[.!?…])\s+(?=[«\"(—A-ZА-ЯЁ0-9])")
WORD = re.compile(r"[а-яёa-z0-9-]+", re.IGNORECASE)


def sentences(text):
    return [s for s in SENTENCE_END.split(text.strip()) if s]


def words(text):
    return [w.lower().replace("ё", "е") for w in WORD.findall(text)]


def check_text(where, text, problems):
    if not isinstance(text, str) or not text.strip():
        problems.append(f"{where}: empty or not a string")
        return
    if not MIN_LEN <= len(text) <= MAX_LEN:
        problems.append(f"{where}: length {len(text)} outside {MIN_LEN}..{MAX_LEN}")
    parts = sentences(text)
    if not MIN_SENTENCES <= len(parts) <= MAX_SENTENCES:
        problems.append(f"{where}: {len(parts)} sentences, expected {MIN_SENTENCES}..{MAX_SENTENCES}")
    for part in parts:
        if not re.search(r"[.!?…]$", part):
            problems.append(f"{where}: sentence without an end mark: {part!r}")
        if not part[0].isupper() and part[0] not in "«\"(—0123456789":
            problems.append(f"{where}: sentence starts in lower case: {part!r}")
    if re.search(r"[{}<>\[\]_]|\s{2,}|\s[,.:;!?]|,,|\.\.(?!\.)", text):
        problems.append(f"{where}: stray template or punctuation: {text!r}")
    if re.search(r"[A-Za-z]", text):
        problems.append(f"{where}: Latin letters in a Russian text: {text!r}")


def load_month(path, days, problems):
    where = os.path.relpath(path, REPO)
    try:
        raw = open(path, "rb").read()
    except OSError as e:
        problems.append(f"{where}: cannot read ({e.strerror})")
        return None
    if raw.startswith(b"\xef\xbb\xbf"):
        problems.append(f"{where}: starts with a byte-order mark")
        raw = raw[3:]
    try:
        table = json.loads(raw.decode("utf-8"))
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        problems.append(f"{where}: not UTF-8 JSON ({e})")
        return None
    if not isinstance(table, dict):
        problems.append(f"{where}: top level is not an object")
        return None
    expected = {str(d) for d in range(1, days + 1)}
    missing = sorted(expected - set(table), key=int)
    extra = sorted(set(table) - expected)
    if missing:
        problems.append(f"{where}: missing days {', '.join(missing)}")
    if extra:
        problems.append(f"{where}: unexpected members {', '.join(extra)}")
    texts = {}
    for day in sorted(expected & set(table), key=int):
        entry = table[day]
        if not isinstance(entry, dict) or set(entry) != {"Description"}:
            problems.append(f"{where} day {day}: expected an object with only \"Description\"")
            continue
        check_text(f"{where} day {day}", entry["Description"], problems)
        texts[int(day)] = entry["Description"]
    return texts


def check_repeats(where, texts, problems):
    seen = {}
    for day, text in sorted(texts.items()):
        w = words(text)
        for i in range(len(w) - REPEAT_WORDS + 1):
            gram = tuple(w[i:i + REPEAT_WORDS])
            other = seen.setdefault(gram, day)
            if other != day:
                problems.append(f"{where}: days {other} and {day} share the phrase \"{' '.join(gram)}\"")
                break


def check_openings(where, texts, problems):
    for day in sorted(texts):
        if day - 1 in texts:
            a, b = words(texts[day - 1])[:2], words(texts[day])[:2]
            if a == b:
                problems.append(f"{where}: days {day - 1} and {day} open alike (\"{' '.join(b)}\")")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default=os.path.join(REPO, "resources", "texts", "Zodiacs"))
    args = parser.parse_args()
    problems = []
    all_texts = {}
    for sign in SIGNS:
        for month, days in MONTHS:
            path = os.path.join(args.dir, sign, month + ".json")
            texts = load_month(path, days, problems)
            if texts is None:
                continue
            where = f"{sign}/{month}"
            by_text = {}
            for day, text in texts.items():
                if text in by_text:
                    problems.append(f"{where}: days {by_text[text]} and {day} have the same text")
                by_text.setdefault(text, day)
                all_texts[(sign, month, day)] = text
            check_repeats(where, texts, problems)
            check_openings(where, texts, problems)
    for month, days in MONTHS:
        for day in range(1, days + 1):
            owners = {}
            for sign in SIGNS:
                text = all_texts.get((sign, month, day))
                if text is None:
                    continue
                if text in owners:
                    problems.append(f"{month} {day}: {owners[text]} and {sign} share a text")
                owners.setdefault(text, sign)
    distinct = len(set(all_texts.values()))
    if all_texts and distinct != len(all_texts):
        problems.append(f"{len(all_texts) - distinct} texts occur more than once across all files")
    if all_texts:
        lengths = [len(t) for t in all_texts.values()]
        counts = [len(sentences(t)) for t in all_texts.values()]
        print(f"texts: {len(all_texts)}, distinct: {distinct}, length min/median/max: "
              f"{min(lengths)}/{int(statistics.median(lengths))}/{max(lengths)}, "
              f"sentences min/max: {min(counts)}/{max(counts)}")
    if problems:
        for p in problems[:200]:
            print("error:", p, file=sys.stderr)
        if len(problems) > 200:
            print(f"error: ... and {len(problems) - 200} more", file=sys.stderr)
        print(f"{len(problems)} problem(s) found", file=sys.stderr)
        return 1
    print("all forecast texts are complete and well-formed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Writes the Japanese-style horoscope: resources/texts/JapanZodiacs/{Sign}/{Month}.json and the
named colours resources/data/japan_colors.json.

Each day of a sign's month is one line "Удача: 80% Цвет: синий Предмет: фарфоровая чашка": the luck in
per cent, a lucky colour (one of the named colours, lower case, one word) and a lucky thing of one
to three words. Things are built from the noun and adjective banks of things.json; an adjective
takes the noun's gender (masculine, feminine, neuter or plural). A thing never names a colour:
the day's colour stands beside it, and «серая лента» on a grey day says it twice. Within a
sign's month no thing repeats and no colour comes twice in a row. The month files serve every year, so February has 29 days.

Everything is drawn from random generators seeded by sign, month and day: the same data give the
same output on every run.

Usage: generate.py [repository-root]
"""

import json
import math
import os
import random
import sys

SIGNS = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
         "Sagittarius", "Capricorn", "Aquarius", "Pisces"]
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]
DAYS_IN_MONTH = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
GENDER_INDEX = {"m": 0, "f": 1, "n": 2, "pl": 3}
LUCK_LABEL, COLOR_LABEL, THING_LABEL = "Удача:", "Цвет:", "Предмет:"


def load(here, name):
    with open(os.path.join(here, name), encoding="utf-8") as f:
        return json.load(f)


def check(colors, things):
    names = [c["name"] for c in colors]
    if not 16 <= len(names) <= 20 or len(set(names)) != len(names):
        raise SystemExit("need 16-20 distinct colour names")
    for c in colors:
        if c["name"] != c["name"].lower() or " " in c["name"] or ":" in c["name"]:
            raise SystemExit(f"colour name must be one lower-case word: {c['name']}")
        if len(c["forms"]) != 4 or c["forms"][0] != c["name"]:
            raise SystemExit(f"colour {c['name']}: four forms, masculine first")
        if len(c["rgba"]) != 4 or not all(0.0 <= v <= 1.0 for v in c["rgba"]):
            raise SystemExit(f"colour {c['name']}: four channels in 0..1")
    for noun in things["nouns"]:
        if noun["gender"] not in GENDER_INDEX:
            raise SystemExit(f"{noun['word']}: unknown gender")
        for kind in noun["kinds"]:
            if kind not in things["adjectives"]:
                raise SystemExit(f"{noun['word']}: unknown adjective kind {kind}")
        for extra in noun["extras"]:
            if len(noun["word"].split()) + len(extra.split()) > 3:
                raise SystemExit(f"{noun['word']} {extra}: more than three words")
        if not noun["kinds"] and len(noun["word"].split()) > 3:
            raise SystemExit(f"{noun['word']}: more than three words")
        if noun["kinds"] and len(noun["word"].split()) > 2:
            raise SystemExit(f"{noun['word']}: no room for an adjective")
        for thing in [noun["word"]] + [f"{noun['word']} {e}" for e in noun["extras"]] + [
                f"{a[0]} {noun['word']}" for k in noun["kinds"] for a in things["adjectives"][k]]:
            if names_a_colour(thing, colors):
                raise SystemExit(f"{thing}: a lucky thing names a colour")


def thing_for(rng, things):
    """One lucky thing: the bare noun, the noun with an adjective, or the noun with its extra."""
    noun = rng.choice(things["nouns"])
    gender = GENDER_INDEX[noun["gender"]]
    choices = ["bare"] + ["adjective"] * 2 * bool(noun["kinds"]) + ["extra"] * bool(noun["extras"])
    choice = rng.choice(choices)
    if choice == "adjective":
        adjective = rng.choice(things["adjectives"][rng.choice(noun["kinds"])])
        return f"{adjective[gender]} {noun['word']}"
    if choice == "extra":
        return f"{noun['word']} {rng.choice(noun['extras'])}"
    return noun["word"]


def names_a_colour(thing, colors):
    """Whether a word of `thing` is one of the named colours in any form («серая», «зелёного»):
    the day's colour stands beside the thing, so a colour inside it repeats or contradicts it."""
    endings = ("ый", "ий", "ой", "ая", "яя", "ое", "ее", "ые", "ие", "ого", "его", "ому", "ему",
               "ым", "им", "ых", "их", "ую", "юю", "ей", "ыми", "ими")
    forms = {c["name"][:-2].replace("ё", "е") + e for c in colors for e in endings}
    return any(word.replace("ё", "е") in forms for word in thing.lower().split())


def month_lines(sign_index, month_index, colors, things):
    sign, month = SIGNS[sign_index], MONTHS[month_index]
    # A sign's luck drifts in slow waves over the month around a level of its own.
    level = 62 + (sign_index * 7) % 13
    phase = random.Random(f"{sign}/{month}/wave").random() * 2 * math.pi
    used_things, previous_color = set(), None
    lines = {}
    for day in range(1, DAYS_IN_MONTH[month_index] + 1):
        rng = random.Random(f"{sign}/{month}/{day}")
        wave = 18 * math.sin(phase + day * 2 * math.pi / 9.5)
        luck = int(round(level + wave + rng.uniform(-12, 12)))
        luck = max(31, min(99, luck))
        color = rng.choice([c for c in colors if c["name"] != previous_color])
        previous_color = color["name"]
        thing = thing_for(rng, things)
        while thing in used_things:
            thing = thing_for(rng, things)
        used_things.add(thing)
        lines[str(day)] = f"{LUCK_LABEL} {luck}% {COLOR_LABEL} {color['name']} {THING_LABEL} {thing}"
    return lines


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.abspath(os.path.join(here, "..", ".."))
    colors, things = load(here, "colors.json"), load(here, "things.json")
    check(colors, things)
    write_json(os.path.join(repo, "resources", "data", "japan_colors.json"),
               [{"ColorName": c["name"], "ColorVisibleColor": c["rgba"]} for c in colors])
    for s in range(len(SIGNS)):
        for m in range(len(MONTHS)):
            write_json(os.path.join(repo, "resources", "texts", "JapanZodiacs", SIGNS[s],
                                    MONTHS[m] + ".json"),
                       month_lines(s, m, colors, things))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Builds resources/texts/Zodiacs/<Sign>/<Month>.json from the written sources
tools/forecasts/written/<Sign>/<Month>.txt. A day the source leaves empty keeps the text the
resource already holds, so signs and months can be written one at a time.

Source format: a line «## <day> …» opens a day (whatever follows the number is a note for the
writer); the lines after it, up to the next heading, are that day's text, joined with single
spaces. Lines starting with «#» are comments.

Usage: build.py [--sign Aries] [--month January] [--check]
  --check  builds nothing; exits with status 1 when a resource differs from what the sources give.
"""

import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SOURCES = os.path.join(HERE, "written")
RESOURCES = os.path.join(REPO, "resources", "texts", "Zodiacs")

SIGNS = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
         "Sagittarius", "Capricorn", "Aquarius", "Pisces"]
MONTHS = [("January", 31), ("February", 29), ("March", 31), ("April", 30), ("May", 31),
          ("June", 30), ("July", 31), ("August", 31), ("September", 30), ("October", 31),
          ("November", 30), ("December", 31)]
HEADING = re.compile(r"^##\s*(\d+)\b")


class SourceError(Exception):
    pass


def parse_source(path, days):
    """{day: text} of the days the source writes."""
    texts = {}
    current = None
    lines = []

    def close():
        if current is not None:
            text = re.sub(r"\s+", " ", " ".join(lines)).strip()
            if text:
                texts[current] = text

    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            heading = HEADING.match(line)
            if heading:
                close()
                current, lines = int(heading.group(1)), []
                if not 1 <= current <= days:
                    raise SourceError(f"{path}:{number}: no day {current} in this month")
                if current in texts:
                    raise SourceError(f"{path}:{number}: day {current} written twice")
                continue
            if line.lstrip().startswith("#"):
                continue
            if line.strip():
                if current is None:
                    raise SourceError(f"{path}:{number}: text before the first «## day» line")
                lines.append(line.strip())
    close()
    return texts


def built_month(sign, month, days):
    """(the resource's table with the written days put in, number of written days)."""
    resource = os.path.join(RESOURCES, sign, month + ".json")
    with open(resource, encoding="utf-8") as f:
        table = json.load(f)
    source = os.path.join(SOURCES, sign, month + ".txt")
    written = parse_source(source, days) if os.path.exists(source) else {}
    for day, text in written.items():
        table[str(day)] = {"Description": text}
    ordered = {str(d): table[str(d)] for d in range(1, days + 1) if str(d) in table}
    return ordered, len(written)


def dump(table):
    return json.dumps(table, ensure_ascii=False, indent=2) + "\n"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sign", choices=SIGNS)
    parser.add_argument("--month", choices=[m for m, _ in MONTHS])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    stale, written_total = [], 0
    try:
        for sign in SIGNS:
            if args.sign and sign != args.sign:
                continue
            counts = []
            for month, days in MONTHS:
                if args.month and month != args.month:
                    continue
                table, written = built_month(sign, month, days)
                written_total += written
                counts.append(f"{month[:3]} {written}")
                path = os.path.join(RESOURCES, sign, month + ".json")
                with open(path, encoding="utf-8") as f:
                    current = f.read()
                if current != dump(table):
                    if args.check:
                        stale.append(f"{sign}/{month}")
                    else:
                        with open(path, "w", encoding="utf-8", newline="\n") as f:
                            f.write(dump(table))
            print(f"{sign}: written days " + ", ".join(counts))
    except SourceError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    print(f"{written_total} written days")
    if stale:
        print("error: resources differ from the written sources (run build.py): "
              + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Writes resources/texts/MoonPhases/{Month}.json: the moon calendar of 2027 in Moscow time.

Phase instants come from Meeus's phase formulas ("Astronomical Algorithms", ch. 49; see
meeus.py). A day that holds an exact new moon, first quarter, full moon or last quarter (Moscow
time, UTC+3) gets that phase; the days between get the crescent or gibbous phase between the
two. Each day carries four favoured and four advised-against activities from the phase's
phrase bank (activities.json), rotated so that neighbouring days differ.

The file of a month serves that month in every year, so February also gets a day 29: it carries
the phase in force at the end of 28 February 2027.

Usage: generate.py [output-folder]  (default: resources/texts/MoonPhases of the repository)
"""

import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import meeus  # noqa: E402

YEAR = 2027
UTC_OFFSET_HOURS = 3
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]
DAYS_IN_MONTH = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
PRINCIPAL = {meeus.NEW_MOON: "NewMoon", meeus.FIRST_QUARTER: "FirstQuater",
             meeus.FULL_MOON: "FullMoon", meeus.LAST_QUARTER: "LastQuater"}
# The phase between a principal phase and the next one.
BETWEEN = {meeus.NEW_MOON: "WaxingCrescent", meeus.FIRST_QUARTER: "WaxingGibbous",
           meeus.FULL_MOON: "WaningGibbous", meeus.LAST_QUARTER: "WaningCrescent"}
PER_DAY = 4


def principal_phases():
    """(Julian Day in Moscow time, phase) of every principal phase near the year, in order."""
    first = int((YEAR - 2000) * 12.3685) - 2
    events = []
    for lunation in range(first, first + 17):
        for phase in range(4):
            events.append((meeus.phase_jd_ut(lunation, phase) + UTC_OFFSET_HOURS / 24.0, phase))
    events.sort()
    return events


def phase_of_day(events, day_start):
    """Phase name of the local day starting at Julian Day `day_start`."""
    for jd, phase in events:
        if day_start <= jd < day_start + 1:
            return PRINCIPAL[phase]
    return phase_at(events, day_start + 1)


def phase_at(events, instant):
    """The in-between phase in force at `instant` (no principal phase exactly there)."""
    last = max((e for e in events if e[0] < instant), key=lambda e: e[0])
    return BETWEEN[last[1]]


class Rotation:
    """Hands out each bank's phrases in a fixed shuffled order, four at a time, continuing
    through the year, so that days of the same phase in a row never repeat a phrase."""

    def __init__(self, banks):
        self._orders = {}
        self._next = {}
        for phase, bank in banks.items():
            for kind in ("allow", "ban"):
                items = list(bank[kind])
                random.Random(f"{phase}/{kind}").shuffle(items)
                self._orders[(phase, kind)] = items
                self._next[(phase, kind)] = 0

    def take(self, phase, kind):
        items = self._orders[(phase, kind)]
        start = self._next[(phase, kind)]
        self._next[(phase, kind)] = (start + PER_DAY) % len(items)
        return [items[(start + i) % len(items)] for i in range(PER_DAY)]


def check_banks(banks):
    for phase, bank in banks.items():
        for kind in ("allow", "ban"):
            if len(set(bank[kind])) != len(bank[kind]) or len(bank[kind]) < 2 * PER_DAY:
                raise SystemExit(f"{phase}/{kind}: needs {2 * PER_DAY} distinct phrases")
        both = set(bank["allow"]) & set(bank["ban"])
        if both:
            raise SystemExit(f"{phase}: favoured and advised against at once: {sorted(both)}")
    missing = set(PRINCIPAL.values()) | set(BETWEEN.values())
    if missing - set(banks):
        raise SystemExit(f"no phrase bank for {sorted(missing - set(banks))}")


def build():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "activities.json"), encoding="utf-8") as f:
        banks = json.load(f)
    check_banks(banks)
    events = principal_phases()
    rotation = Rotation(banks)
    months = {}
    for index, name in enumerate(MONTHS):
        table = {}
        for day in range(1, DAYS_IN_MONTH[index] + 1):
            start = meeus.calendar_to_jd(YEAR, index + 1, day)
            table[str(day)] = phase_of_day(events, start)
        if name == "February":
            table["29"] = phase_at(events, meeus.calendar_to_jd(YEAR, 3, 1))
        months[name] = {day: {"MoonPhase": phase,
                              "AllowText": rotation.take(phase, "allow"),
                              "BanText": rotation.take(phase, "ban")}
                        for day, phase in table.items()}
    return months


def main():
    repo = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "resources", "texts", "MoonPhases")
    os.makedirs(out, exist_ok=True)
    for name, table in build().items():
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
            json.dump(table, f, ensure_ascii=False, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()

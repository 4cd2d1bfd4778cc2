#!/usr/bin/python3
"""Writes the moon calendar in Moscow time: resources/texts/MoonPhases/{year}/{Month}.json for
every year from 2024 to 2045, and resources/texts/MoonPhases/{Month}.json, the year-less months
read for dates outside that range (a copy of 2027).

Phase instants come from Meeus's phase formulas ("Astronomical Algorithms", ch. 49; see
meeus.py). A day that holds an exact new moon, first quarter, full moon or last quarter (Moscow
time, UTC+3) gets that phase; the days between get the crescent or gibbous phase between the
two. Each day carries four favoured and four advised-against activities from the phase's
phrase bank (activities.json), rotated so that neighbouring days differ.

Every February has a day 29, so that a lookup of 29 February never fails: in a common year it
carries the phase in force at the end of 28 February.

Usage: generate.py [output-folder]  (default: resources/texts/MoonPhases of the repository)
"""

import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import meeus  # noqa: E402

FIRST_YEAR, LAST_YEAR = 2024, 2045
# The year whose months also serve, without a year, every year outside the range.
YEARLESS = 2027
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


def principal_phases(year):
    """(Julian Day in Moscow time, phase) of every principal phase near the year, in order."""
    first = int((year - 2000) * 12.3685) - 2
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


def is_leap(year):
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def phases_of_year(year):
    """{month name: {day: phase name}} of one year in Moscow time."""
    events = principal_phases(year)
    months = {}
    for index, name in enumerate(MONTHS):
        days = DAYS_IN_MONTH[index] + (1 if index == 1 and is_leap(year) else 0)
        table = {}
        for day in range(1, days + 1):
            table[str(day)] = phase_of_day(events, meeus.calendar_to_jd(year, index + 1, day))
        if "29" not in table and name == "February":
            table["29"] = phase_at(events, meeus.calendar_to_jd(year, 3, 1))
        months[name] = table
    return months


def build(year):
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "activities.json"), encoding="utf-8") as f:
        banks = json.load(f)
    check_banks(banks)
    rotation = Rotation(banks)
    months = {}
    for name, table in phases_of_year(year).items():
        months[name] = {day: {"MoonPhase": phase,
                              "AllowText": rotation.take(phase, "allow"),
                              "BanText": rotation.take(phase, "ban")}
                        for day, phase in table.items()}
    return months


def main():
    repo = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "resources", "texts", "MoonPhases")
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        write_months(os.path.join(out, str(year)), build(year))
    write_months(out, build(YEARLESS))


def write_months(folder, months):
    os.makedirs(folder, exist_ok=True)
    for name, table in months.items():
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
            json.dump(table, f, ensure_ascii=False, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()

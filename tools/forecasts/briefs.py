#!/usr/bin/python3
"""Writes a writer's brief per sign (tools/forecasts/briefs/<Sign>.md: the sign's character and its
year day by day, with holidays, days off, the part of the month and the moon of 2027), and the
empty source files a writer fills in (tools/forecasts/written/<Sign>/<Month>.txt, one heading per
day). A source file that exists keeps its texts: only its day headings are written anew.

Usage: briefs.py
"""

import datetime
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

SIGNS = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
         "Sagittarius", "Capricorn", "Aquarius", "Pisces"]
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]
MONTH_NOM = ["январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь",
             "октябрь", "ноябрь", "декабрь"]
MONTH_GEN = ["января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа",
             "сентября", "октября", "ноября", "декабря"]
MOON = {
    "NewMoon": "НОВОЛУНИЕ", "WaxingCrescent": "растущий серп", "FirstQuater": "ПЕРВАЯ ЧЕТВЕРТЬ",
    "WaxingGibbous": "растущая Луна", "FullMoon": "ПОЛНОЛУНИЕ",
    "WaningGibbous": "убывающая Луна", "LastQuater": "ПОСЛЕДНЯЯ ЧЕТВЕРТЬ",
    "WaningCrescent": "убывающий серп",
}
SEASON = ["зима", "зима", "весна", "весна", "весна", "лето", "лето", "лето", "осень", "осень",
          "осень", "зима"]


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def month_part(day, days):
    if day == 1:
        return "первый день месяца"
    if day == days:
        return "последний день месяца"
    if day <= 10:
        return "начало месяца"
    if day <= 20:
        return "середина месяца"
    return "конец месяца"


def day_lines(calendar, moon, month_index):
    """[(day, heading)] of one month of the calendar year; February also gets day 29."""
    year = calendar["year"]
    days = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month_index]
    lines = []
    for day in range(1, days + 1):
        key = f"{month_index + 1:02d}-{day:02d}"
        parts = []
        try:
            date = datetime.date(year, month_index + 1, day)
        except ValueError:
            date = None  # 29 February of a common year
        for table in ("holidays", "days_off", "notes"):
            if key in calendar[table]:
                parts.append(calendar[table][key])
        if date is None:
            parts.append("последний день месяца")
        else:
            last = (date + datetime.timedelta(days=1)).month != date.month
            if month_index == 1 and day == 28:
                parts.append("последний день месяца (кроме високосных лет)")
            else:
                parts.append("последний день месяца" if last else month_part(day, days + 1))
            parts.append("Луна: " + MOON[moon[str(day)]["MoonPhase"]])
        if key in calendar["work_free"]:
            parts.append("БЕЗ СОВЕТОВ О РАБОТЕ")
        lines.append((day, f"{day} {MONTH_GEN[month_index]} · " + " · ".join(parts)))
    return lines


def brief(sign, character, calendar, moons):
    c = character
    out = [f"# {c['name']} ({sign}) — бриф автора", "",
           f"{c['dates']} · стихия: {c['element']} · {c['modality']} знак · управитель: {c['ruler']}",
           f"Обращение: «вы»; знак во множественном числе — «{c['plural']}».", "",
           "## Характер", "", c["character"], "",
           "## О чём с ним говорить", "", c["speaks_to"], "",
           f"Тело и здоровье: {c['body']}.", "",
           "## Чего избегать", "", c["avoid"], "",
           "Общие правила — в tools/forecasts/WRITING.md.", ""]
    for index, month in enumerate(MONTHS):
        out.append(f"## {MONTH_NOM[index].capitalize()} ({month}) — {SEASON[index]}")
        out.append("")
        for _, heading in day_lines(calendar, moons[month], index):
            out.append(f"- {heading}")
        out.append("")
    return "\n".join(out)


def skeleton(sign, character, calendar, moon, index):
    out = [f"# {character['name']} · {MONTH_NOM[index]}. Под строкой «## день» — текст этого дня,",
           "# один абзац, 250–500 знаков (можно в несколько строк: они склеятся через пробел).",
           "# Строки с «#» в начале — комментарии. Пустой день берёт прежний текст.",
           "# Правила: tools/forecasts/WRITING.md; бриф знака: tools/forecasts/briefs/" + sign + ".md",
           ""]
    for day, heading in day_lines(calendar, moon, index):
        out.append(f"## {heading}")
        out.append("")
    return "\n".join(out)


def main():
    characters = load(os.path.join(HERE, "characters.json"))
    calendar = load(os.path.join(HERE, "calendar.json"))
    moon_dir = os.path.join(REPO, "resources", "texts", "MoonPhases", str(calendar["year"]))
    moons = {m: load(os.path.join(moon_dir, m + ".json")) for m in MONTHS}
    os.makedirs(os.path.join(HERE, "briefs"), exist_ok=True)
    for sign in SIGNS:
        with open(os.path.join(HERE, "briefs", sign + ".md"), "w", encoding="utf-8") as f:
            f.write(brief(sign, characters[sign], calendar, moons))
        folder = os.path.join(HERE, "written", sign)
        os.makedirs(folder, exist_ok=True)
        for index, month in enumerate(MONTHS):
            path = os.path.join(folder, month + ".txt")
            if not os.path.exists(path):
                with open(path, "w", encoding="utf-8") as f:
                    f.write(skeleton(sign, characters[sign], calendar, moons[month], index))
            else:
                refresh_headings(path, dict(day_lines(calendar, moons[month], index)))


def refresh_headings(path, headings):
    """Writes each «## day» line of a source anew from the calendar; the texts stay."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        heading = re.match(r"^##\s*(\d+)\b", line)
        if heading and int(heading.group(1)) in headings:
            lines[i] = "## " + headings[int(heading.group(1))]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()

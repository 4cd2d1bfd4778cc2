#!/usr/bin/python3
"""Reads the shipped forecast and compatibility texts as an editor would and fails on what a daily
reader notices: a sentence that returns within a sign's year, the same sentence on the same day in
two signs (or nearly, with the name swapped), a text too short or too long, a word root three
times in one text, «сегодня» more than twice, work advice on a holiday, a text that leans on one
year's weekdays or movable feasts, a sentence that names the sign as its subject and turns to
«вы» within itself, a compatibility sentence shared between two pairs.

Prints the figures (texts, sentences, the distinct-sentence share) and every fault found; exits
with status 1 if there is any.

Usage: check.py [--root REPOSITORY] [--sign Aries] [--month January] [--limit N] [--quiet]
                [--written]
  --sign/--month only narrow the faults printed (with --month, no compatibility faults); the figures and the exit status always cover the
  whole corpus, since a sentence repeats across signs and months.
"""

import argparse
import collections
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stem import stem  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

SIGNS = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
         "Sagittarius", "Capricorn", "Aquarius", "Pisces"]
MONTHS = [("January", 31), ("February", 29), ("March", 31), ("April", 30), ("May", 31),
          ("June", 30), ("July", 31), ("August", 31), ("September", 30), ("October", 31),
          ("November", 30), ("December", 31)]
COMPAT_TEXTS = ("LoveText", "FriendShipText", "WeddingText")

MIN_LEN, MAX_LEN = 250, 500
MIN_SENTENCES, MAX_SENTENCES = 2, 5
ROOT_LIMIT = 3  # this many words of one root in one text is a fault
ECHO_WORDS = 6  # a run of this many words on two days of one sign's month is a fault
# Two signs' sentences on one day that share this much of their words (the signs' names aside)
# are one sentence with the name swapped: the reader of two signs sees the seam.
TWIN_SHARE = 0.6
TWIN_MIN_WORDS = 6
TODAY_LIMIT = 2

# Days off and holidays on which a forecast gives no work advice: (month, day).
HOLIDAYS = ({("January", d) for d in range(1, 9)}
            | {("February", 23), ("March", 8), ("May", 1), ("May", 9), ("June", 12),
               ("September", 1), ("November", 4), ("December", 31)})
# Days off on which a text may presume a free day: the holidays but 1 September (a school day),
# and the rest days after a holiday that falls on a weekend.
DAYS_OFF = (HOLIDAYS - {("September", 1)}) | {("May", 3), ("May", 10), ("June", 14)}
WORK = re.compile(
    r"\b(?:за|под|до|пере|по)?работ|\bрабоч|\bофис|\bначальни|\bруководител|\bколлег|\bкарьер"
    r"|\bсовещани|\bпланерк|\bотч[её]т(?!лив)|\bдедлайн|\bпереговор|\bклиент|\bпроект"
    r"|\bсотрудни|\bдолжност|\bрезюме|\bсобеседовани|\bзаказчик|\bподчин[её]нн|\bслужебн"
    r"|\bтрудов|\bпо службе",
    re.IGNORECASE)

# A text serves every year, so it may not lean on one year's weekdays: no weekday named, no hint
# at the week's start, middle or end, and no free day presumed outside the days off.
WEEKDAY = re.compile(
    r"\b(?:понедельн|вторник|четверг|пятниц|пятничн|суббот(?!ник)|воскресень|воскресн)[а-яё]*"
    r"|\b(?:в|во|по|до|со|с)\s+сред(?:у|ам|ы)\b|\bуик-?энд|\bвикенд"
    r"|\b(?:конец|конц(?:а|у|е|ом)|начал[оауе]м?|середин[а-яё]+|перед|накануне)\s+"
    r"(?:[а-яё]+(?:ой|ей|ую|юю|ая|яя|ые|ие|ых|их|ым|им)\s+){0,2}недел|\bхвост[а-яё]*\s+недел"
    r"|\b(?:рабоч|трудов|нов)[а-яё]*\s+недел|\bнедел[а-яё]*\s+(?:начина|начн|открыва)"
    r"|\b(?:начать|начните|начинать|закрыть|закройте)\s+(?:[а-яё]+(?:ую|юю)\s+)?неделю"
    r"|(?<!за\s)\bнеделю\s+(?:хочется\s+)?(?:закрыть|начать)"
    r"|\bбудн(?:ий|его|ему|им|ем)\s+д(?:ень|ня|ню|н[её]м)\b",
    re.IGNORECASE)
# The weeks of a feast (Масленица, the holidays) are the feast's, not the calendar week's.
FEAST_WEEK = re.compile(r"(?:масленичн|праздничн)[а-яё]*\s+недел", re.IGNORECASE)
FREE_DAY = re.compile(
    r"\bсвободн[а-яё]*\s+(?:[а-яё]+\s+)?(?:д(?:ень|ня|ню|н[её]м|ни|ней)|денёк|сутки|суток"
    r"|утр(?:о|а|ом))\b"
    r"|\b(?:день|дня|дн[её]м|денёк)\s+без\s+(?:[а-яё]+\s+)?(?:обязательств|дел|будильника)\b"
    r"|\bвыходн[а-яё]*",
    re.IGNORECASE)

# Feasts whose date moves from year to year: a text of a fixed calendar day cannot name them.
MOVABLE_FEAST = re.compile(
    r"\b(?:маслениц|масленичн|прощ[её]н[а-яё]*\s+(?:воскресень|день)|пасх|пасхальн|кулич"
    r"|крашен[а-яё]*\s+яйц|вербн[а-яё]*\s+воскресень|троиц|радониц|велик[а-яё]*\s+пост)[а-яё]*",
    re.IGNORECASE)

# A sentence speaks either of the sign («Львы любят…») or to the reader («вы любите…»), never
# both: «Козероги ценят статус: вы выбираете…» reads as two voices. The apposition «вы, Львы,»
# is one voice. The plural subject form of each sign's name:
SUBJECT_NAME = {"Aries": "Овны", "Taurus": "Тельцы", "Gemini": "Близнецы", "Cancer": "Раки",
                "Leo": "Львы", "Virgo": "Девы", "Libra": "Весы", "Scorpio": "Скорпионы",
                "Sagittarius": "Стрельцы", "Capricorn": "Козероги", "Aquarius": "Водолеи",
                "Pisces": "Рыбы"}
YOU = re.compile(r"(?<![а-яё])вы(?![а-яё])", re.IGNORECASE)

SENTENCE_END = re.compile(r"(?<=[.!?…])\s+(?=[«\"(—–A-ZА-ЯЁ0-9])")
WORD = re.compile(r"[а-яё0-9]+(?:-[а-яё]+)*", re.IGNORECASE)
TODAY = re.compile(r"(?<![а-яё])сегодня(?![а-яё])", re.IGNORECASE)

# Words whose repetition says nothing about the style: pronouns, prepositions, conjunctions,
# particles, the verb «быть» and a few adverbs of degree.
STOP_WORDS = set("""
а без бы был была были было быть в вам вами вас ваш ваша ваше ваши вашего вашей вашем вашему
вашим вашими ваших вашу весь во вот все всё всего всей всем всеми всех вся вы где да даже для до
его её ее ей ему если есть ещё еще же за здесь и из или им ими их к как какой какая какое какие
когда ко кто ли либо между мне мы на над нам нас не него неё нее ней нем нему ни них но ну о об
один одна одно он она они оно от очень по под при про с сам сама сами само свой своя своё свое
свои своего своей своему своим своими своих свою себе себя со собой так такой такая такое такие
там те тем теми тех то тоже только тот ту тут у уже чем что чтобы эта эти этим этих это этого
этой этом этому этот эту я будет будут будете будь будьте бывает чего чему кому кем ком нет
""".split())


def sentences(text):
    return [s for s in SENTENCE_END.split(text.strip()) if s]


def normalize(sentence):
    s = sentence.lower().replace("ё", "е")
    s = re.sub(r"[«»\"„“”()]", "", s)
    s = re.sub(r"\s+", " ", s).strip()
    return s.rstrip(".!?… ")


def words(text):
    return [w.lower().replace("ё", "е") for w in WORD.findall(text)]


def repeated_roots(text):
    """Roots that occur ROOT_LIMIT times or more among the text's content words, as
    {root: [words]}. Stems of four letters or more where one begins the other and is at most
    two letters longer count as one root («вечер», «вечерн»; «быстр», «быстре»)."""
    by_stem = collections.defaultdict(list)
    for w in words(text):
        if w in STOP_WORDS or len(w) < 3:
            continue
        for part in w.split("-"):
            if part and part not in STOP_WORDS:
                by_stem[stem(part)].append(w)
    stems = sorted(by_stem, key=len)
    root_of = {}
    for s in stems:
        root_of[s] = s
        if len(s) >= 4:
            for shorter in stems:
                # A longer gap is another word that happens to start alike (спор, спортзал).
                if 4 <= len(shorter) < len(s) <= len(shorter) + 2 and s.startswith(shorter):
                    root_of[s] = root_of[shorter]
                    break
    groups = collections.defaultdict(list)
    for s, ws in by_stem.items():
        groups[root_of[s]].extend(ws)
    return {root: ws for root, ws in groups.items() if len(ws) >= ROOT_LIMIT}


def text_faults(text, month, day, sign=None):
    """Faults of one forecast text on its own (the address rule needs the sign)."""
    faults = []  # (kind, message)
    if not MIN_LEN <= len(text) <= MAX_LEN:
        faults.append(("length", f"length {len(text)} outside {MIN_LEN}..{MAX_LEN}"))
    count = len(sentences(text))
    if not MIN_SENTENCES <= count <= MAX_SENTENCES:
        faults.append(("sentences", f"{count} sentences, not {MIN_SENTENCES}..{MAX_SENTENCES}"))
    today = len(TODAY.findall(text))
    if today > TODAY_LIMIT:
        faults.append(("сегодня", f"«сегодня» {today} times"))
    for root, ws in sorted(repeated_roots(text).items()):
        faults.append(("root", f"root «{root}» {len(ws)} times ({', '.join(ws)})"))
    if (month, day) in HOLIDAYS:
        found = WORK.search(text)
        if found:
            faults.append(("holiday work", f"work advice on a holiday («{found.group(0)}…»)"))
    faults.extend(weekday_faults(text, month, day))
    if sign:
        faults.extend(address_faults(text, sign))
    return faults


def address_faults(text, sign):
    name = re.compile(rf"(?<![а-яё]){SUBJECT_NAME[sign]}(?![а-яё])")
    apposition = re.compile(rf"вы,\s+{SUBJECT_NAME[sign]}(?![а-яё])", re.IGNORECASE)
    return [("address", f"names the sign and turns to «вы» in one sentence: «{s}»")
            for s in sentences(text)
            if name.search(s) and YOU.search(s) and not apposition.search(s)]


def weekday_faults(text, month, day):
    faults = []
    for found in WEEKDAY.finditer(text):
        if not FEAST_WEEK.search(text[max(0, found.start() - 20): found.end()]):
            faults.append(("weekday", f"leans on the weekday («{found.group(0)}…»)"))
            break
    feast = MOVABLE_FEAST.search(text)
    if feast:
        faults.append(("movable feast", f"names a feast whose date moves («{feast.group(0)}»)"))
    found = FREE_DAY.search(text) if (month, day) not in DAYS_OFF else None
    if found:
        faults.append(("weekday", f"presumes a free day on a working date («{found.group(0)}»)"))
    return faults


def load_json(path, faults):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as e:
        faults.append(f"{path}: cannot read: {e}")
        return None


def load_forecasts(folder, faults):
    """{(sign, month, day): text}."""
    texts = {}
    for sign in SIGNS:
        for month, days in MONTHS:
            path = os.path.join(folder, sign, month + ".json")
            table = load_json(path, faults)
            if not isinstance(table, dict):
                continue
            for day in range(1, days + 1):
                entry = table.get(str(day))
                text = entry.get("Description") if isinstance(entry, dict) else None
                if not isinstance(text, str) or not text.strip():
                    faults.append(f"{sign}/{month} {day}: no text")
                    continue
                texts[(sign, month, day)] = text
    return texts


def load_compatibility(folder, faults):
    """{(man, woman, kind): text}."""
    texts = {}
    for man in SIGNS:
        table = load_json(os.path.join(folder, man, "compfile.json"), faults)
        if not isinstance(table, dict):
            continue
        for woman in SIGNS:
            entry = table.get(woman)
            if not isinstance(entry, dict):
                faults.append(f"compatibility {man}/{woman}: no entry")
                continue
            for kind in COMPAT_TEXTS:
                if isinstance(entry.get(kind), str):
                    texts[(man, woman, kind)] = entry[kind]
    return texts


def check_forecasts(texts):
    """(faults as (sign, month, message), figures)."""
    faults = []
    month_order = {name: i for i, (name, _) in enumerate(MONTHS)}
    first_in_year = {}  # (sign, sentence) -> (month, day)
    on_day = {}  # (month, day, sentence) -> sign
    total = 0
    distinct = set()
    for (sign, month, day) in sorted(texts, key=lambda k: (SIGNS.index(k[0]), month_order[k[1]], k[2])):
        text = texts[(sign, month, day)]
        for kind, message in text_faults(text, month, day, sign):
            faults.append((sign, month, kind, f"{sign}/{month} {day}: {message}",
                           [(sign, month, day)]))
        for sentence in sentences(text):
            key = normalize(sentence)
            if not key:
                continue
            total += 1
            distinct.add(key)
            earlier = first_in_year.setdefault((sign, key), (month, day))
            if earlier != (month, day):
                faults.append((sign, month, "repeat in year",
                               f"{sign}/{month} {day}: sentence also on {earlier[0]} {earlier[1]}: "
                               f"«{sentence}»", [(sign, month, day), (sign, *earlier)]))
            other = on_day.setdefault((month, day, key), sign)
            if other != sign:
                faults.append((sign, month, "same day, two signs",
                               f"{sign}/{month} {day}: same sentence as {other} that day: "
                               f"«{sentence}»", [(sign, month, day), (other, month, day)]))
    faults.extend(month_echoes(texts))
    faults.extend(day_twins(texts))
    return faults, {"texts": len(texts), "sentences": total, "distinct": len(distinct)}


def month_echoes(texts):
    """Within a sign's month: a run of ECHO_WORDS words on two days, and neighbouring days that
    open with the same two words."""
    faults = []
    by_month = collections.defaultdict(dict)
    for (sign, month, day), text in texts.items():
        by_month[(sign, month)][day] = words(text)
    for (sign, month), days in by_month.items():
        seen = {}
        for day in sorted(days):
            w = days[day]
            for i in range(len(w) - ECHO_WORDS + 1):
                gram = tuple(w[i:i + ECHO_WORDS])
                other = seen.setdefault(gram, day)
                if other != day:
                    faults.append((sign, month, "phrase in month",
                                   f"{sign}/{month} {day}: shares «{' '.join(gram)}» with day "
                                   f"{other}", [(sign, month, day), (sign, month, other)]))
                    break
            if day - 1 in days and w[:2] == days[day - 1][:2]:
                faults.append((sign, month, "opening", f"{sign}/{month} {day}: opens like day "
                               f"{day - 1} («{' '.join(w[:2])}»)",
                               [(sign, month, day), (sign, month, day - 1)]))
    return faults


# The signs' names in any case ("Овнам", "Тельцов", "Льва"), capitalised as the texts write them.
SIGN_NAME = re.compile(r"\b(?:Овн|Овен|Тельц|Телец|Близнец|Рак|Льв|Лев|Дев|Вес|Скорпион|Стрельц|Стрелец"
                       r"|Козерог|Водоле|Рыб)[а-яё]*")


def content_roots(sentence):
    return {stem(w) for w in words(SIGN_NAME.sub(" ", sentence)) if w not in STOP_WORDS}


def day_twins(texts):
    """The same day in two signs: a sentence that is another sign's with the name swapped and a
    word or two changed."""
    faults = []
    by_day = collections.defaultdict(list)
    for (sign, month, day), text in texts.items():
        for sentence in sentences(text):
            roots = content_roots(sentence)
            if len(roots) >= TWIN_MIN_WORDS:
                by_day[(month, day)].append((sign, sentence, roots))
    for (month, day), said in by_day.items():
        for i, (sign, sentence, roots) in enumerate(said):
            for other, _, other_roots in said[:i]:
                if other != sign and len(roots & other_roots) >= TWIN_SHARE * len(roots | other_roots):
                    faults.append((sign, month, "twin", f"{sign}/{month} {day}: nearly the "
                                   f"sentence {other} has that day: «{sentence}»",
                                   [(sign, month, day), (other, month, day)]))
    return faults


def check_compatibility(texts):
    faults = []
    owner = {}
    total = 0
    distinct = set()
    for (man, woman, kind), text in sorted(texts.items()):
        for sentence in sentences(text):
            key = normalize(sentence)
            if not key:
                continue
            total += 1
            distinct.add(key)
            first = owner.setdefault(key, (man, woman))
            if first != (man, woman):
                faults.append((man, None, "compatibility shared",
                               f"compatibility {man}/{woman} {kind}: sentence also in "
                               f"{first[0]}/{first[1]}: «{sentence}»", None))
    return faults, {"texts": len(texts), "sentences": total, "distinct": len(distinct)}


def written_days(root):
    """{(sign, month, day)} of the forecasts that have a hand-written source."""
    sys.path.insert(0, os.path.join(root, "tools", "forecasts"))
    import build  # noqa: E402

    days = set()
    for sign in SIGNS:
        for month, count in MONTHS:
            path = os.path.join(root, "tools", "forecasts", "written", sign, month + ".txt")
            if os.path.exists(path):
                days.update((sign, month, day) for day in build.parse_source(path, count))
    return days


def among_written(faults, written):
    """The faults whose every text is hand-written, and those of unreadable files; compatibility
    faults and faults that involve an old text go."""
    return [f for f in faults
            if f[2] == "unreadable" or f[4] is not None and all(key in written for key in f[4])]


def share(figures):
    return 100.0 * figures["distinct"] / figures["sentences"] if figures["sentences"] else 0.0


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=REPO)
    parser.add_argument("--sign", help="print only the faults of this sign")
    parser.add_argument("--month", help="print only the faults of this month")
    parser.add_argument("--limit", type=int, default=200, help="faults printed at most")
    parser.add_argument("--quiet", action="store_true", help="figures and counts only")
    parser.add_argument("--written", action="store_true",
                        help="judge only the hand-written forecasts: a fault counts when every "
                             "text it involves has a written source")
    args = parser.parse_args(argv)
    texts_root = os.path.join(args.root, "resources", "texts")

    load_faults = []
    forecasts = load_forecasts(os.path.join(texts_root, "Zodiacs"), load_faults)
    compatibility = load_compatibility(os.path.join(texts_root, "ZoidacsCompatibility"), load_faults)
    forecast_faults, forecast_figures = check_forecasts(forecasts)
    compat_faults, compat_figures = check_compatibility(compatibility)

    print(f"forecasts: {forecast_figures['texts']} texts, {forecast_figures['sentences']} "
          f"sentences, {forecast_figures['distinct']} distinct ({share(forecast_figures):.1f}%)")
    print(f"compatibility: {compat_figures['texts']} texts, {compat_figures['sentences']} "
          f"sentences, {compat_figures['distinct']} distinct ({share(compat_figures):.1f}%)")

    all_faults = ([(None, None, "unreadable", f, None) for f in load_faults] + forecast_faults
                  + compat_faults)
    if args.written:
        written = written_days(args.root)
        mine = {key: forecasts[key] for key in written if key in forecasts}
        _, figures = check_forecasts(mine)
        print(f"written forecasts: {figures['texts']} texts, {figures['sentences']} sentences, "
              f"{figures['distinct']} distinct ({share(figures):.1f}%)")
        all_faults = among_written(all_faults, written)
    kinds = collections.Counter(kind for _, _, kind, _, _ in all_faults)
    shown = [m for sign, month, _, m, _ in all_faults
             if (not args.sign or sign in (None, args.sign))
             and (not args.month or month == args.month)]
    if not args.quiet:
        for message in shown[: args.limit]:
            print("fault:", message)
        if len(shown) > args.limit:
            print(f"fault: ... and {len(shown) - args.limit} more")
    if all_faults:
        print("faults by kind: " + ", ".join(f"{k} {n}" for k, n in kinds.most_common()), flush=True)
        print(f"{len(all_faults)} fault(s); {len(shown)} in the selection", file=sys.stderr)
        return 1
    print("the corpus reads clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())

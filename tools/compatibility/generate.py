#!/usr/bin/python3
"""Writes the compatibility tables: resources/texts/ZoidacsCompatibility/{Sign}/compfile.json.

A table is chosen by the man's sign and holds one entry per woman's sign: love, friendship and
marriage texts with a result in per cent for each. The results follow the rule in rules.json
(element pairing, modality pairing, aspect by the distance round the zodiac, and a small term for
how each sign's temperament suits the man's or the woman's part); README.md explains it.

A text is built from the banks in signs.json and phrases.json:
  opening   the pair's names and elements, joined to a verdict that matches the result's band;
  his part  how the man's sign behaves in love, friendship or marriage;
  her part  the same for the woman's sign;
  detail    ruling planets (love), modalities (friendship) or everyday life by element (marriage);
  closing   advice that matches the band.
Variants are picked from the signs' indices only, so every run writes the same files. A text is
kept within MAX_CHARS by trying shorter variants first and dropping the closing, then the detail.

Usage: generate.py [repository-root]
"""

import json
import os
import sys

MIN_CHARS, MAX_CHARS = 150, 500
CONTEXTS = ("love", "friendship", "marriage")
FIELDS = {"love": ("LoveText", "LoveResult"),
          "friendship": ("FriendShipText", "FriendShipResult"),
          "marriage": ("WeddingText", "WedResult")}
ELEMENT_ORDER = ("fire", "earth", "air", "water")
MODALITY_ORDER = ("cardinal", "fixed", "mutable")


def load(here, name):
    with open(os.path.join(here, name), encoding="utf-8") as f:
        return json.load(f)


def pair_key(a, b, order):
    """Unordered pair key, in the fixed order of the tables."""
    a, b = sorted((a, b), key=order.index)
    return f"{a}-{b}"


def element_key(a, b):
    # rules.json spells element pairs alphabetically ("air-fire", "earth-water").
    return "-".join(sorted((a, b)))


def distance(i, j):
    d = abs(i - j) % 12
    return min(d, 12 - d)


class Rules:
    def __init__(self, rules):
        self.rules = rules
        self.aspects = {a["distance"]: a for a in rules["aspect_adjust"]}
        self.harmonious = set(rules["harmonious_elements"])

    def score(self, man_index, man, woman_index, woman, context):
        r = self.rules
        value = r["element_base"][element_key(man["element"], woman["element"])][context]
        value += r["modality_adjust"][pair_key(man["modality"], woman["modality"],
                                               MODALITY_ORDER)][context]
        value += self.aspects[distance(man_index, woman_index)][context]
        value += man["role"]["man"][context] + woman["role"]["woman"][context]
        low, high = r["clamp"]
        return max(low, min(high, value))

    def band(self, value):
        for band in self.rules["bands"]:
            if value >= band["min"]:
                return band["name"]
        raise ValueError(value)

    def is_harmonious(self, man, woman):
        return element_key(man["element"], woman["element"]) in self.harmonious


def pick(bank, *salt):
    """A variant chosen from the pair's indices: deterministic and spread over the bank.

    FNV-1a over the small integers, not hash(), which is salted per process for strings.
    """
    h = 2166136261
    for s in salt:
        h = ((h ^ (s + 1)) * 16777619) & 0xFFFFFFFF
    return bank[(h >> 8) % len(bank)]


def rotations(bank, *salt):
    """The bank starting at pick()'s choice, for trying shorter variants in a fixed order."""
    start = bank.index(pick(bank, *salt))
    return bank[start:] + bank[:start]


class Writer:
    def __init__(self, signs_data, phrases, rules):
        self.elements = signs_data["elements"]
        self.planets = signs_data["planets"]
        self.signs = signs_data["signs"]
        self.phrases = phrases
        self.rules = rules

    def names(self, man, woman):
        labels = self.phrases["labels"]
        he, she = self.elements[man["element"]], self.elements[woman["element"]]
        return {"M": labels["man"].format(sign=man["nom"]),
                "W": labels["woman"].format(sign=woman["nom"]),
                "he_adj": he["adj_gen_pl"], "he_gen": he["gen"], "she_gen": she["gen"]}

    def opening(self, i, man, j, woman, context, band):
        openers = self.phrases["openers"]
        if i == j:
            bank = openers["same_sign"]
        elif man["element"] == woman["element"]:
            bank = openers["same_element"]
        else:
            bank = openers["mixed_element"]
        c = CONTEXTS.index(context)
        # Rotated by the kind, so the three texts of a pair open differently.
        head = rotations(bank, i, j)[c % len(bank)].format(**self.names(man, woman))
        verdict = pick(self.phrases["verdicts"][context][band], j, i, c + 1)
        # "but" where the verdict goes against what the elements promise.
        harmonious = self.rules.is_harmonious(man, woman)
        contrast = i != j and ((harmonious and band in ("mixed", "low"))
                               or (not harmonious and band in ("high", "good")))
        return f"{head}, {'но' if contrast else 'и'} {verdict}."

    def details(self, i, man, j, woman, context):
        """The context's own angle on the pair, in every variant, preferred one first."""
        if context == "love":
            p1, p2 = self.planets[man["ruler"]], self.planets[woman["ruler"]]
            if man["ruler"] == woman["ruler"]:
                bank = self.phrases["planets"]["same"]
            else:
                bank = self.phrases["planets"]["different"]
            forms = {"P": p1["nom"], "q": p1["quality"], "qa": p1["quality_acc"],
                     "P1": p1["nom"], "q1": p1["quality"], "qa1": p1["quality_acc"],
                     "P2": p2["nom"], "qa2": p2["quality_acc"], "qi2": p2["quality_instr"]}
            return [t.format(**forms)
                    for t in rotations(bank, i, j)]
        if context == "friendship":
            return [self.phrases["modalities"][f"{man['modality']}-{woman['modality']}"]]
        return [self.phrases["households"][f"{man['element']}-{woman['element']}"]]

    def text(self, i, man, j, woman, context, band):
        c = CONTEXTS.index(context)
        core = [self.opening(i, man, j, woman, context, band),
                man["man"][context], woman["woman"][context]]
        details = self.details(i, man, j, woman, context)
        closings = rotations(self.phrases["closings"][context][band], i, j, c)
        candidates = [core + [d, cl] for d in details for cl in closings]
        candidates += [core + [d] for d in details]
        candidates += [core + [cl] for cl in closings]
        candidates.append(core)
        for parts in candidates:
            text = " ".join(parts)
            if len(text) <= MAX_CHARS:
                return capitalize_first(text)
        raise SystemExit(f"{man['id']}-{woman['id']} {context}: core text over {MAX_CHARS}")

    def entry(self, i, man, j, woman):
        entry = {}
        for context in CONTEXTS:
            value = self.rules.score(i, man, j, woman, context)
            text_field, result_field = FIELDS[context]
            entry[text_field] = self.text(i, man, j, woman, context, self.rules.band(value))
            entry[result_field] = value
        return {k: entry[k] for k in ("LoveText", "LoveResult", "FriendShipText",
                                      "FriendShipResult", "WeddingText", "WedResult")}


def capitalize_first(text):
    return text[:1].upper() + text[1:]


def validate(signs_data, phrases, rules):
    signs = signs_data["signs"]
    if len(signs) != 12:
        raise SystemExit("need twelve signs")
    for s in signs:
        if s["element"] not in ELEMENT_ORDER or s["modality"] not in MODALITY_ORDER:
            raise SystemExit(f"{s['id']}: unknown element or modality")
        if s["ruler"] not in signs_data["planets"]:
            raise SystemExit(f"{s['id']}: unknown ruler")
        for part in ("man", "woman"):
            for context in CONTEXTS:
                if not s[part][context].strip() or context not in s["role"][part]:
                    raise SystemExit(f"{s['id']}: missing {part} {context}")
    for band in rules.rules["bands"]:
        for context in CONTEXTS:
            for bank in ("verdicts", "closings"):
                if not phrases[bank][context].get(band["name"]):
                    raise SystemExit(f"{bank} {context} {band['name']}: empty bank")
            # The opening may join a verdict with "но"; a second "но" inside would read badly.
            for verdict in phrases["verdicts"][context][band["name"]]:
                if " но " in f" {verdict} " or ", и " in verdict or verdict[:1] != verdict[:1].lower():
                    raise SystemExit(f"verdict must start lower-case, without 'но': {verdict}")


KIND_WORDS = {"LoveText": "любовь", "FriendShipText": "дружба", "WeddingText": "брак"}
RESULT_OF = {"LoveText": "LoveResult", "FriendShipText": "FriendShipResult",
             "WeddingText": "WedResult"}


def read_written(here, man_id):
    """Hand-written texts of one man's sign: {(woman id, text field): text}. The source is
    written/<Man>.txt with a heading per pair and kind, `## <Woman> · <field> · <percent>`, and
    the text on the lines under it; an empty entry keeps the generated text."""
    path = os.path.join(here, "written", man_id + ".txt")
    if not os.path.exists(path):
        return {}
    texts, key, lines = {}, None, []

    def flush():
        text = " ".join(l.strip() for l in lines if l.strip())
        if key and text:
            texts[key] = text

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("## "):
                flush()
                parts = [p.strip() for p in line[3:].split("·")]
                if len(parts) < 2 or parts[1] not in RESULT_OF:
                    raise SystemExit(f"{path}: bad heading: {line}")
                key, lines = (parts[0], parts[1]), []
            elif not line.startswith("#"):
                lines.append(line)
    flush()
    return texts


def write_skeleton(here, signs, tables):
    """written/<Man>.txt with every heading (the pair, the kind in Russian, the percentage the
    text must fit), keeping the texts already written."""
    os.makedirs(os.path.join(here, "written"), exist_ok=True)
    for man in signs:
        done = read_written(here, man["id"])
        out = [f"# Мужчина-{man['nom']}: любовь, дружба и брак с каждой из двенадцати женщин.",
               "# Под заголовком — один абзац; пустой заголовок оставляет прежний текст."]
        for woman in signs:
            entry = tables[man["id"]][woman["id"]]
            for field in ("LoveText", "FriendShipText", "WeddingText"):
                out.append("")
                out.append(f"## {woman['id']} · {field} · {entry[RESULT_OF[field]]}% · "
                           f"мужчина-{man['nom']}, женщина-{woman['nom']}, {KIND_WORDS[field]}")
                if (woman["id"], field) in done:
                    out.append(done[(woman["id"], field)])
        with open(os.path.join(here, "written", man["id"] + ".txt"), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write("\n".join(out) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    skeleton = len(sys.argv) > 1 and sys.argv[1] == "--skeleton"
    if skeleton:
        sys.argv.pop(1)
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", ".."))
    signs_data = load(here, "signs.json")
    phrases = load(here, "phrases.json")
    rules = Rules(load(here, "rules.json"))
    validate(signs_data, phrases, rules)
    writer = Writer(signs_data, phrases, rules)
    signs = signs_data["signs"]
    out_dir = os.path.join(root, "resources", "texts", "ZoidacsCompatibility")
    tables = {}
    for i, man in enumerate(signs):
        table = {woman["id"]: writer.entry(i, man, j, woman) for j, woman in enumerate(signs)}
        # Texts written by hand for a pair take the place of the generated ones; the
        # percentages stay the rules' own.
        for (woman_id, field), text in read_written(here, man["id"]).items():
            if woman_id not in table:
                raise SystemExit(f"written/{man['id']}.txt: no sign {woman_id}")
            table[woman_id][field] = text
        tables[man["id"]] = table
        if skeleton:
            continue
        path = os.path.join(out_dir, man["id"], "compfile.json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            json.dump(table, f, ensure_ascii=False, indent=2)
            f.write("\n")
    if skeleton:
        write_skeleton(here, signs, tables)


if __name__ == "__main__":
    main()

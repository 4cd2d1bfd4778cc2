#!/usr/bin/python3
"""Builds the daily forecast texts of every sign from the phrase banks in this folder.

The Python only combines; the wording lives in data files a writer can edit:
  signs.json   - per-sign fillers, already declined (names, ruling planet, strengths, pitfalls)
  months.json  - month names, day counts, seasons and fillers per month
  rules.json   - text structures (which slots, in which order), slot weights, length limits
  banks/*.txt  - one file per slot, one sentence per line, optional tags in square brackets

Output: resources/texts/Zodiacs/{Sign}/{Month}.json, one member per day ("1".."31").

Every choice comes from a PRNG seeded with the sign, the month and the day, and the days are
filled in a fixed order, so the output is the same on every run.
"""

import argparse
import hashlib
import json
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

PLACEHOLDER = re.compile(r"\{([a-z_0-9]+)\}")
WORD = re.compile(r"[а-яёa-z0-9-]+", re.IGNORECASE)


def seeded(*parts):
    digest = hashlib.sha256("|".join(str(p) for p in parts).encode("utf-8")).digest()
    return random.Random(int.from_bytes(digest[:8], "big"))


def load_json(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        return json.load(f)


class Line:
    """One sentence template of a bank, with the tags that limit where it may appear."""

    def __init__(self, slot, number, tags, text):
        self.slot = slot
        self.key = f"{slot}:{number}"
        self.tags = frozenset(tags)
        self.text = text


def load_banks(known_tags):
    banks = {}
    folder = os.path.join(HERE, "banks")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        slot = name[:-4]
        lines = []
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                raw = raw.strip()
                if not raw or raw.startswith("#"):
                    continue
                tags = []
                m = re.match(r"^\[([^\]]*)\]\s*(.*)$", raw)
                if m:
                    tags = [t.strip() for t in m.group(1).split(",") if t.strip()]
                    raw = m.group(2)
                for t in tags:
                    if t not in known_tags:
                        sys.exit(f"banks/{name}:{number}: unknown tag '{t}'")
                if not re.search(r"[.!?]$", raw):
                    sys.exit(f"banks/{name}:{number}: a sentence must end with . ! or ?")
                lines.append(Line(slot, number, tags, raw))
        banks[slot] = lines
    return banks


def words(text):
    return [w.lower().replace("ё", "е") for w in WORD.findall(text)]


def ngrams(text, n):
    w = words(text)
    return {tuple(w[i:i + n]) for i in range(len(w) - n + 1)}


def first_word(text):
    w = words(text)
    return w[0] if w else ""


def capitalize(text):
    for i, ch in enumerate(text):
        if ch.isalpha():
            return text[:i] + ch.upper() + text[i + 1:]
    return text


class Fillers:
    """Per-text choice of fillers: each list-valued filler gives a different item on each use."""

    def __init__(self, rng, sign, month, rules, day):
        self.rng = rng
        self.sign = sign
        self.month = month
        self.rules = rules
        self.day = day
        self.taken = {}
        self.sign_names = sorted({sign[k] for k in ("nom", "gen", "dat", "ins", "prep")}, key=len, reverse=True)
        self.named = False

    def pick(self, group, items):
        order = self.taken.setdefault(group, self.rng.sample(range(len(items)), len(items)))
        if not order:
            order.extend(self.rng.sample(range(len(items)), len(items)))
        return items[order.pop()]

    def value(self, name):
        sign, month = self.sign, self.month
        simple = {
            "signs": sign["nom"], "signs_gen": sign["gen"], "signs_dat": sign["dat"],
            "signs_ins": sign["ins"], "signs_prep": sign["prep"],
            "planet": sign["planet"][0], "planet_gen": sign["planet"][1],
            "planet_dat": sign["planet"][2], "planet_ins": sign["planet"][3],
            "element_gen": self.rules["elements"][sign["element"]]["gen"],
            "month_prep": month["prep"], "month_gen": month["gen"],
        }
        if name in simple:
            return simple[name]
        forms = {"virtue": 0, "virtue_acc": 1, "virtue_gen": 2, "virtue_ins": 3,
                 "charm": 0, "charm_acc": 1, "charm_gen": 2, "charm_ins": 3,
                 "pitfall": 0, "pitfall_acc": 1, "pitfall_gen": 2}
        if name in forms:
            group = name.split("_")[0]
            # All case forms used within one sentence refer to the same item.
            item = self.current.setdefault(group, self.pick(group, sign[group + "s"]))
            return item[forms[name]]
        if name == "pleasure":
            return self.pick("pleasure", sign["pleasures"])
        if name == "color":
            return self.pick("color", self.rules["elements"][sign["element"]]["colors"])
        if name == "number":
            return str(self.pick("number", self.rules["numbers"]))
        if name == "hour":
            return self.pick("hour", self.rules["hours"])
        raise KeyError(name)

    def names_sign(self, text):
        """Whether a sentence calls the reader by the sign's name (in any case)."""
        return any(re.search(r"(?<![А-Яа-яЁё])" + n + r"(?![А-Яа-яЁё])", text) for n in self.sign_names)

    def render(self, template):
        self.current = {}
        try:
            text = PLACEHOLDER.sub(lambda m: self.value(m.group(1)), template)
        except KeyError as e:
            sys.exit(f"unknown placeholder {{{e.args[0]}}} in: {template}")
        return capitalize(text)


class SignMonth:
    """What one sign has already said in one month, so that its days do not repeat."""

    def __init__(self):
        self.used = set()
        self.grams = set()
        self.prev_first = {}
        self.prev_structure = None
        self.texts = {}


def context_tags(sign_key, sign, month_key, month, day):
    tags = {sign_key, sign["element"], sign["modality"], month_key, month["season"]}
    tags.add("%02d-%02d" % (month["number"], day))
    if day == 1:
        tags.add("first")
    if day == month["days"]:
        tags.add("last")
    return tags


def choose_line(rng, lines, ctx, state, today, usage, text_first_words, rules, fillers):
    weights = rules["weights"]
    gram_n = rules["repeat_ngram"]
    candidates = [l for l in lines if l.tags <= ctx and l.key not in state.used]
    if not candidates:
        return None, None
    rng.shuffle(candidates)
    # Render once per candidate; the fillers of a rejected candidate are not consumed.
    rendered = []
    for line in candidates:
        before = {k: list(v) for k, v in fillers.taken.items()}
        text = fillers.render(line.text)
        rendered.append((line, text, fillers.taken))
        fillers.taken = before

    def weight(line):
        w = 1.0
        for t in line.tags:
            w *= rules["date_weight"] if re.match(r"^\d\d-\d\d$", t) else weights.get(t, weights["tag"])
        return w / (1.0 + usage.get(line.key, 0)) ** 2

    def acceptable(level):
        # Soft rules, dropped one by one from the first when nothing satisfies them all.
        out = []
        for line, text, saved in rendered:
            fw = first_word(text)
            if level < 4 and ngrams(text, gram_n) & state.grams:
                continue
            if level < 3 and line.key in today:
                continue
            if level < 2 and (fw in text_first_words or (fillers.names_sign(text) and fillers.named)):
                continue
            if level < 1 and fw == state.prev_first.get(line.slot):
                continue
            out.append((line, text, saved))
        return out

    for level in range(5):
        pool = acceptable(level)
        if pool:
            break
    RELAXED[level] = RELAXED.get(level, 0) + 1
    total = sum(weight(l) for l, _, _ in pool)
    r = rng.random() * total
    for line, text, saved in pool:
        r -= weight(line)
        if r <= 0:
            break
    fillers.taken = saved  # the fillers the chosen rendering consumed
    return line, text


SIGN_FILLERS = re.compile(r"\{(signs|planet|virtue|charm|pitfall|pleasure|element)")
ELEMENTS = {"fire", "earth", "air", "water"}
SIGN_KEYS = set()
RELAXED = {}


def is_flavoured(line):
    if line.tags & (ELEMENTS | SIGN_KEYS):
        return True
    return bool(SIGN_FILLERS.search(line.text))


def thin_out(sentences, limits):
    """Drops the later uses of an adverb such as "сегодня" beyond its allowed count in one text."""
    for word, allowed in sorted(limits.items()):
        seen = 0
        out = []
        for text in sentences:
            def drop(m):
                nonlocal seen
                seen += 1
                return m.group(0) if seen <= allowed else m.group(1)
            text = re.sub(r"(^|\s)" + word + r"(?=\s)\s?", drop, text, flags=re.IGNORECASE)
            out.append(capitalize(text))
        sentences = out
    # "=" marks a word the writer wants kept.
    return [capitalize(re.sub(r"=(?=\w)", "", t)) for t in sentences]


def build_text(rng, sign_key, sign, month_key, month, day, banks, rules, state, today, usage):
    ctx = context_tags(sign_key, sign, month_key, month, day)
    structures = rules["structures"]
    order = rng.sample(range(len(structures)), len(structures))
    # Holidays ask for some topics and leave others out (no office talk on New Year's Day).
    wish = rules["dates"].get("%02d-%02d" % (month["number"], day), {})
    fitting = [i for i in order if all(s in structures[i] for s in wish.get("need", []))
               and not any(s in structures[i] for s in wish.get("avoid", []))]
    order = fitting or order
    choices = [i for i in order if i != state.prev_structure] or order
    index = choices[0]
    structure = structures[index]
    fillers = Fillers(rng, sign, month, rules, day)
    sentences, picked, firsts = [], [], set()
    flavoured = False
    last_content = max(i for i, slot in enumerate(structure) if slot != "tip")
    for position, slot in enumerate(structure):
        lines = banks[slot]
        if position == last_content and not flavoured:
            # Every text carries something of its sign: a sign or element line, or a sign filler.
            lines = [l for l in lines if is_flavoured(l) and l.tags <= ctx and l.key not in state.used] or lines
        line, text = choose_line(rng, lines, ctx, state, today, usage, firsts, rules, fillers)
        flavoured = flavoured or (line is not None and is_flavoured(line))
        if line is None:
            sys.exit(f"bank '{slot}' ran dry for {sign_key} {month_key} {day}")
        sentences.append(text)
        picked.append(line)
        firsts.add(first_word(text))
        fillers.named = fillers.named or fillers.names_sign(text)
    sentences = thin_out(sentences, rules["thin_out"])
    limits = rules["length"]
    body = " ".join(sentences)
    # Keep within the length window: drop the closing tip when too long, add one when too short.
    while len(body) > limits["max"] and len(sentences) > 2:
        drop = next((i for i in range(len(picked) - 1, 0, -1) if picked[i].slot == "tip"), len(picked) - 1)
        del sentences[drop], picked[drop]
        body = " ".join(sentences)
    if len(body) < limits["min"] and len(sentences) < 4:
        for slot in rules["fill_slots"]:
            if slot in [l.slot for l in picked]:
                continue
            line, text = choose_line(rng, banks[slot], ctx, state, today, usage, firsts, rules, fillers)
            if line is not None:
                sentences.append(text)
                picked.append(line)
                sentences = thin_out(sentences, rules["thin_out"])
                body = " ".join(sentences)
                break
    for line in picked:
        state.used.add(line.key)
        today.add(line.key)
        usage[line.key] = usage.get(line.key, 0) + 1
    for line, text in zip(picked, sentences):
        state.prev_first[line.slot] = first_word(text)
        state.grams |= ngrams(text, rules["repeat_ngram"])
    state.prev_structure = index
    return body


def generate(out_dir):
    signs = load_json("signs.json")
    months = load_json("months.json")
    rules = load_json("rules.json")
    known = set(signs) | {s["element"] for s in signs.values()} | {s["modality"] for s in signs.values()}
    known |= set(months) | {m["season"] for m in months.values()} | {"first", "last"}
    known |= {"%02d-%02d" % (m["number"], d) for m in months.values() for d in range(1, m["days"] + 1)}
    banks = load_banks(known)
    for slot in {s for st in rules["structures"] for s in st} | {"tip"}:
        if slot not in banks:
            sys.exit(f"no bank for slot '{slot}'")
    sign_keys = sorted(signs)
    SIGN_KEYS.update(sign_keys)
    result = {}
    everywhere = set()
    for month_key in sorted(months, key=lambda k: months[k]["number"]):
        month = months[month_key]
        states = {s: SignMonth() for s in sign_keys}
        usage = {}
        for day in range(1, month["days"] + 1):
            today = set()
            order = seeded("order", month_key, day).sample(sign_keys, len(sign_keys))
            for sign_key in order:
                rng = seeded(sign_key, month_key, day)
                text = build_text(rng, sign_key, signs[sign_key], month_key, month, day, banks, rules,
                                  states[sign_key], today, usage)
                # No text may occur twice anywhere; a repeat is simply composed again.
                while text in everywhere:
                    text = build_text(rng, sign_key, signs[sign_key], month_key, month, day, banks, rules,
                                      states[sign_key], today, usage)
                everywhere.add(text)
                states[sign_key].texts[day] = text
        for sign_key in sign_keys:
            result[(sign_key, month_key)] = states[sign_key].texts
    written = 0
    for (sign_key, month_key), texts in sorted(result.items()):
        folder = os.path.join(out_dir, sign_key)
        os.makedirs(folder, exist_ok=True)
        table = {str(d): {"Description": texts[d]} for d in sorted(texts)}
        with open(os.path.join(folder, month_key + ".json"), "w", encoding="utf-8", newline="\n") as f:
            json.dump(table, f, ensure_ascii=False, indent=2)
            f.write("\n")
        written += 1
    all_texts = [t for texts in result.values() for t in texts.values()]
    lengths = sorted(len(t) for t in all_texts)
    print("soft rules relaxed (level: count):", dict(sorted(RELAXED.items())))
    print(f"files: {written}, texts: {len(all_texts)}, distinct: {len(set(all_texts))}, "
          f"length min/median/max: {lengths[0]}/{lengths[len(lengths) // 2]}/{lengths[-1]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO, "resources", "texts", "Zodiacs"))
    args = parser.parse_args()
    generate(args.out)


if __name__ == "__main__":
    main()

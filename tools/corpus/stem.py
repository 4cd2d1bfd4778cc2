"""A small Russian stemmer: the Snowball (Porter) algorithm for Russian, enough to tell that
«вечер», «вечером» and «вечерний» share a root. Works on lower-case words with «ё» read as «е».
"""

import re

_VOWELS = "аеиоуыэюя"

_PERFECTIVE_GERUND_1 = ("вшись", "вши", "в")  # after а or я
_PERFECTIVE_GERUND_2 = ("ывшись", "ившись", "ывши", "ивши", "ыв", "ив")
_ADJECTIVE = ("ими", "ыми", "его", "ого", "ему", "ому", "ее", "ие", "ые", "ое", "ей", "ий",
              "ый", "ой", "ем", "им", "ым", "ом", "их", "ых", "ую", "юю", "ая", "яя", "ою", "ею")
_PARTICIPLE_1 = ("ем", "нн", "вш", "ющ", "щ")  # after а or я
_PARTICIPLE_2 = ("ивш", "ывш", "ующ")
_REFLEXIVE = ("ся", "сь")
_VERB_1 = ("ла", "на", "ете", "йте", "ли", "й", "л", "ем", "н", "ло", "но", "ет", "ют", "ны",
           "ть", "ешь", "нно")  # after а or я
_VERB_2 = ("ила", "ыла", "ена", "ейте", "уйте", "ите", "или", "ыли", "ей", "уй", "ил", "ыл", "им",
           "ым", "ен", "ило", "ыло", "ено", "ят", "ует", "уют", "ит", "ыт", "ены", "ить", "ыть",
           "ишь", "ую", "ю")
_NOUN = ("иями", "ями", "ами", "ией", "иям", "ием", "иях", "ев", "ов", "ие", "ье", "еи", "ии",
         "ей", "ой", "ий", "ям", "ем", "ам", "ом", "ях", "ах", "ию", "ью", "ия", "ья", "а", "е",
         "и", "й", "о", "у", "ы", "ь", "ю", "я")
_SUPERLATIVE = ("ейше", "ейш")
_DERIVATIONAL = ("ость", "ост")


def _longest(word, start, endings, after_a_ya=False):
    """The longest of `endings` that ends `word` within its region from `start`; with
    `after_a_ya` the ending must follow а or я (which stays). Returns the ending or None."""
    for ending in sorted(endings, key=len, reverse=True):
        if word.endswith(ending) and len(word) - len(ending) >= start:
            if after_a_ya:
                before = word[-len(ending) - 1:-len(ending)] if len(word) > len(ending) else ""
                if before not in ("а", "я") or len(word) - len(ending) - 1 < start:
                    continue
            return ending
    return None


def _regions(word):
    """RV: after the first vowel; R2: the second 'vowel then consonant' region from RV."""
    rv = len(word)
    for i, ch in enumerate(word):
        if ch in _VOWELS:
            rv = i + 1
            break

    def r_after(pos):
        for i in range(pos + 1, len(word)):
            if word[i] not in _VOWELS and word[i - 1] in _VOWELS:
                return i + 1
        return len(word)

    r1 = r_after(0)
    r2 = r_after(r1)
    return rv, r2


def stem(word):
    word = word.lower().replace("ё", "е")
    if not re.fullmatch(r"[а-я]+", word):
        return word
    rv, r2 = _regions(word)

    def cut(ending):
        nonlocal word
        word = word[: len(word) - len(ending)]

    # Step 1: perfective gerund, or else reflexive, then adjectival / verb / noun.
    ending = _longest(word, rv, _PERFECTIVE_GERUND_2) or _longest(word, rv, _PERFECTIVE_GERUND_1, True)
    if ending:
        cut(ending)
    else:
        ending = _longest(word, rv, _REFLEXIVE)
        if ending:
            cut(ending)
        ending = _longest(word, rv, _ADJECTIVE)
        if ending:
            cut(ending)
            participle = _longest(word, rv, _PARTICIPLE_2) or _longest(word, rv, _PARTICIPLE_1, True)
            if participle:
                cut(participle)
        else:
            ending = _longest(word, rv, _VERB_2) or _longest(word, rv, _VERB_1, True)
            if ending:
                cut(ending)
            else:
                ending = _longest(word, rv, _NOUN)
                if ending:
                    cut(ending)
    # Step 2: a final и.
    if word.endswith("и") and len(word) - 1 >= rv:
        cut("и")
    # Step 3: derivational ость in R2.
    ending = _longest(word, r2, _DERIVATIONAL)
    if ending:
        cut(ending)
    # Step 4: нн → н, a superlative, or a final ь.
    if word.endswith("нн") and len(word) - 1 >= rv:
        word = word[:-1]
    else:
        ending = _longest(word, rv, _SUPERLATIVE)
        if ending:
            cut(ending)
            if word.endswith("нн"):
                word = word[:-1]
        elif word.endswith("ь") and len(word) - 1 >= rv:
            cut("ь")
    return word

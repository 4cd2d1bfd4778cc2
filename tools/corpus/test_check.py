"""The corpus check finds what it promises and no more: the stemmer's roots, the text rules and
the repeats across days, signs and pairs, each on a small fixture."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check  # noqa: E402
from stem import stem  # noqa: E402

FILLER = ("Утро начните с короткой прогулки вдоль реки, пока город ещё сонный и тихий. "
          "После обеда разберите бумаги, которые давно ждут вашего внимания на столе, и "
          "ответьте на два-три письма. Вечер оставьте для книги и тёплого чая, а телефон "
          "положите подальше от кровати: завтра понадобится свежая голова.")


class StemTest(unittest.TestCase):
    def test_forms_of_one_word_share_a_stem(self):
        for forms in (("вечер", "вечером", "вечера"), ("дела", "делах", "делами"),
                      ("смелость", "смелости"), ("работа", "работу"), ("силы", "силами")):
            self.assertEqual(len({stem(w) for w in forms}), 1, forms)

    def test_unrelated_words_keep_apart(self):
        for a, b in (("день", "деньги"), ("мир", "мера"), ("дом", "дым")):
            self.assertNotEqual(stem(a), stem(b), (a, b))

    def test_yo_reads_as_ye(self):
        self.assertEqual(stem("днём"), stem("днем"))


class TextRulesTest(unittest.TestCase):
    def kinds(self, text, month="March", day=10):
        return [kind for kind, _ in check.text_faults(text, month, day)]

    def test_a_written_text_passes(self):
        self.assertEqual(self.kinds(FILLER), [])

    def test_length_range(self):
        self.assertIn("length", self.kinds("Короткий текст о дне."))
        self.assertIn("length", self.kinds(FILLER + " " + FILLER))

    def test_two_to_five_sentences(self):
        self.assertIn("sentences", self.kinds(FILLER.replace(". ", ", ").replace(": ", ", ")))
        six = "Утро тихое. Кофе крепкий. Дорога короткая. Дела простые. Вечер тёплый. "
        self.assertIn("sentences", self.kinds(six + FILLER.split(". ")[0] + "."))
        self.assertNotIn("sentences", self.kinds(FILLER))

    def test_a_root_three_times_whatever_its_endings(self):
        text = FILLER + " Вечером устройте себе спокойный вечер, вечерний свет мягок."
        faults = check.text_faults(text, "March", 10)
        self.assertTrue(any(k == "root" and "вечер" in m for k, m in faults), faults)
        # Twice is style, not a fault; pronouns and prepositions never count.
        self.assertNotIn("root", self.kinds(FILLER.replace("Вечер", "Ночь") + " Вечером отдохните."))
        self.assertEqual(check.repeated_roots("вы вас вам ваш в в в на на на"), {})
        # Words that merely start alike are different roots.
        self.assertEqual(check.repeated_roots("спор, спорить, спортзал"), {})

    def test_today_is_counted_before_any_punctuation(self):
        for third in ("сегодня.", "сегодня,", "сегодня!", "«сегодня»", "Сегодня —"):
            text = FILLER + f" Сегодня можно, сегодня нужно, и это {third} конец"
            self.assertIn("сегодня", self.kinds(text), third)
        self.assertNotIn("сегодня", self.kinds(FILLER + " Сегодня можно и сегодня нужно."))
        # «сегодняшний» is another word for this rule.
        self.assertNotIn("сегодня", self.kinds(FILLER + " Сегодня и сегодня: сегодняшний."))

    def test_work_advice_only_on_the_holidays(self):
        text = FILLER + " Коллеги оценят вашу помощь."
        for month, day in (("January", 2), ("January", 8), ("May", 9), ("December", 31),
                           ("February", 23), ("November", 4)):
            self.assertIn("holiday work", self.kinds(text, month, day), (month, day))
        for month, day in (("January", 9), ("May", 10), ("March", 9)):
            self.assertNotIn("holiday work", self.kinds(text, month, day), (month, day))
        for harmless in ("Мысль станет отчётливой.", "Заботы отступят."):
            self.assertNotIn("holiday work", self.kinds(FILLER + " " + harmless, "January", 3))

    def test_no_text_leans_on_one_years_weekdays(self):
        # Each phrase closes FILLER on an ordinary working date.
        for phrase in ("В пятницу загляните к друзьям.", "Отложите спор до понедельника.",
                       "СУББОТА пройдёт тихо.", "Встретьтесь в среду.", "К концу недели устанете.",
                       "В конце рабочей недели отдохните.", "Неделя начинается легко.",
                       "Накануне новой недели выспитесь.", "Хвост недели тянется.",
                       "Свободный летний день проведите у воды.", "Зимний день без обязательств хорош.",
                       "Летний день без будильника зовёт в лес.",
                       "Выходные проведите у воды.", "Свободные дни отдайте лесу.",
                       "Свободное утро начните с кофе.", "Это не очередной будний день."):
            self.assertIn("weekday", self.kinds(FILLER + " " + phrase), phrase)
        for phrase in ("Свободный вечер проведите у воды.", "Если день свободен, идите к воде.",
                       "Запишитесь на субботник.", "Две недели пролетят быстро.",
                       "Масленичная неделя начнётся завтра.", "Доведите дело до конца на этой неделе.",
                       "Хочется за неделю закрыть всё.",
                       "Освоиться в рабочей среде легче.", "Помечтайте о свободных днях."):
            self.assertNotIn("weekday", self.kinds(FILLER + " " + phrase), phrase)

    def test_no_text_pins_a_movable_feast_to_its_date(self):
        for phrase in ("Масленица в разгаре, пеките блины.", "В Прощёное воскресенье помиритесь.",
                       "Пасха собирает семью.", "Испеките кулич.", "Покрасьте крашеные яйца луком.",
                       "На Троицу украсьте дом берёзой.", "В Вербное воскресенье сходите в храм.",
                       "С началом Великого поста упростите стол."):
            self.assertIn("movable feast", self.kinds(FILLER + " " + phrase), phrase)
        # Fixed-date feasts, and words that only look like the movable ones.
        for phrase in ("На Крещение окунитесь.", "Покров зовёт утеплить дом.",
                       "Стену покрашенную не трогайте.", "Испеките блины к чаю.",
                       "Попросите прощения первыми.", "Наденьте украшения."):
            self.assertNotIn("movable feast", self.kinds(FILLER + " " + phrase), phrase)

    def test_the_sign_named_as_subject_and_you_keep_to_separate_sentences(self):
        def faults(text, sign):
            return [k for k, _ in check.text_faults(FILLER + " " + text, "March", 10, sign)]
        for text, sign in (("Козероги ценят статус, и летом вы выбираете то, что служит годами.",
                            "Capricorn"),
                           ("Вы помните дни рождения всех коллег: Раки держат в голове карту.",
                            "Cancer")):
            self.assertIn("address", faults(text, sign), text)
        for text, sign in (("Вы, Львы, любите сцену, и сцена любит вас.", "Leo"),
                           ("Львы любят сцену. Вы выйдете на неё вечером.", "Leo"),
                           ("Львам полезно помолчать, а вы попробуйте.", "Leo"),  # not the subject
                           ("Встаньте утром на весы, и вы увидите правду.", "Libra"),  # the scales
                           ("Рыбы любят воду, и вы тоже.", None)):
            self.assertNotIn("address", faults(text, sign), text)

    def test_a_free_day_only_on_the_days_off(self):
        free = FILLER + " Свободный день отдайте лесу."
        for month, day in (("January", 3), ("March", 8), ("May", 3), ("May", 10), ("June", 14),
                           ("November", 4), ("December", 31)):
            self.assertNotIn("weekday", self.kinds(free, month, day), (month, day))
        # 1 September is a school day; the days next to a holiday are days off only in some years.
        for month, day in (("September", 1), ("June", 13), ("January", 9), ("March", 7)):
            self.assertIn("weekday", self.kinds(free, month, day), (month, day))
        # A holiday frees the day, not the weekday.
        self.assertIn("weekday", self.kinds(FILLER + " В субботу гуляйте.", "January", 3))


class RepeatsTest(unittest.TestCase):
    def test_a_sentence_returning_within_a_sign_year_and_across_signs_on_one_day(self):
        shared = "Звёзды советуют не спешить с покупками."
        texts = {
            ("Aries", "January", 1): FILLER,
            ("Aries", "March", 5): FILLER.replace("реки", "озера").replace("бумаги", "письма")
                                         .replace("книги", "музыки") + " " + shared,
            ("Aries", "November", 30): "Ветрено. " + shared.upper(),
            ("Leo", "March", 5): "Сказано коротко. " + shared,
            ("Leo", "March", 6): shared,
        }
        faults, figures = check.check_forecasts(texts)
        kinds = [(sign, kind) for sign, _, kind, _, _ in faults]
        self.assertIn(("Aries", "repeat in year"), kinds)
        self.assertIn(("Leo", "repeat in year"), kinds)
        self.assertIn(("Leo", "same day, two signs"), kinds)
        self.assertEqual(figures["sentences"], 3 + 4 + 2 + 2 + 1)
        self.assertEqual(figures["distinct"], 3 + 4 + 1 + 1)
        # Judging the written texts alone: Leo's repeat between two written days stays; the
        # faults that involve Aries' old texts go.
        written = {("Leo", "March", 5), ("Leo", "March", 6), ("Aries", "November", 30)}
        kept = [(f[0], f[2]) for f in check.among_written(faults, written)
                if f[2] in ("repeat in year", "same day, two signs")]
        self.assertEqual(kept, [("Leo", "repeat in year")])

    def test_echoes_within_a_month(self):
        texts = {("Gemini", "July", 1): "Жарко. Вечером искупайтесь или примите прохладный душ.",
                 ("Gemini", "July", 29): "Душно. Вечером искупайтесь или примите прохладный душ!",
                 ("Gemini", "July", 2): "Жарко. Вечером тихо.",
                 ("Gemini", "August", 1): "Прохладно. Вечером искупайтесь или примите прохладный душ."}
        kinds = sorted((f[3].split(":")[0], f[2]) for f in check.month_echoes(texts))
        self.assertEqual(kinds, [("Gemini/July 2", "opening"), ("Gemini/July 29", "phrase in month")])

    def test_two_signs_one_day_with_the_name_swapped(self):
        leo = "Новолуние в конце ноября открывает зимний цикл, и Львам стоит загадать желание на тёмные недели."
        cases = [
            # The same frame with another name and a word changed is a twin.
            ("Новолуние в конце ноября открывает зимний цикл, и Водолеям стоит загадать намерение "
             "на тёмные недели.", "November", 28, True),
            # The same words on another day are the reader's other morning, not a seam.
            ("Новолуние в конце ноября открывает зимний цикл, и Водолеям стоит загадать намерение "
             "на тёмные недели.", "November", 27, False),
            # One day, one occasion, but a sentence of its own.
            ("Новолуние в конце ноября Водолеи встречают с друзьями: загадайте общее дело на зиму.",
             "November", 28, False),
        ]
        for sentence, month, day, twin in cases:
            texts = {("Leo", "November", 28): leo, ("Aquarius", month, day): sentence}
            found = [(f[0], f[2]) for f in check.day_twins(texts)]
            self.assertEqual(found, [("Aquarius", "twin")] if twin else [], sentence)
        # The sign's own year is the other check's business.
        self.assertEqual(check.day_twins({("Leo", "November", 28): leo,
                                          ("Leo", "November", 29): leo}), [])

    def test_compatibility_sentences_belong_to_one_pair(self):
        own = "Он ведёт, она направляет."
        texts = {("Aries", "Leo", "LoveText"): own + " Им легко вместе.",
                 ("Aries", "Leo", "WeddingText"): own,
                 ("Leo", "Aries", "LoveText"): "Им легко вместе!"}
        faults, figures = check.check_compatibility(texts)
        self.assertEqual([f[3] for f in faults],
                         ["compatibility Leo/Aries LoveText: sentence also in Aries/Leo: "
                          "«Им легко вместе!»"])
        self.assertEqual((figures["sentences"], figures["distinct"]), (4, 2))


if __name__ == "__main__":
    unittest.main()

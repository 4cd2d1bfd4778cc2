"""Checks the phase formulas against the worked examples of the book and against independent
records of 2027: the solar eclipses (always at new moon) and the mean synodic month."""

import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import meeus  # noqa: E402


class PhaseTest(unittest.TestCase):
    def test_new_moon_of_february_1977(self):
        # Worked example 49.a: k = -283, JDE 2443192.65118.
        self.assertAlmostEqual(meeus.phase_jde(-283, meeus.NEW_MOON), 2443192.65118, places=4)

    def test_last_quarter_of_january_2044(self):
        # Worked example 49.b: k = 544.75, JDE 2467636.49186.
        self.assertAlmostEqual(meeus.phase_jde(544, meeus.LAST_QUARTER), 2467636.49186, places=4)

    def test_new_moons_of_the_2027_solar_eclipses(self):
        # Annular eclipse of 6 February 2027 (greatest near 16:00 UT) and total eclipse of
        # 2 August 2027 (greatest near 10:07 UT); the conjunction lies within an hour of it.
        for lunation, (y, mo, d, hour) in ((335, (2027, 2, 6, 16.0)), (341, (2027, 8, 2, 10.1))):
            jd = meeus.phase_jd_ut(lunation, meeus.NEW_MOON)
            expected = meeus.calendar_to_jd(y, mo, d) + hour / 24.0
            self.assertLess(abs(jd - expected), 1.0 / 24.0, (lunation, y, mo, d))

    def test_every_phase_of_2027_stays_near_the_mean_lunation(self):
        # The new moon of 6 January 2000, 18:14 UT, plus whole synodic months of
        # 29.530588853 days. That reference itself lies 4 hours off the mean moon, and the
        # moon's uneven orbit moves a new or full moon up to about 14 hours, a quarter up to
        # about 20 hours, from the mean one.
        reference = 2451550.26
        for lunation in range(330, 348):
            for phase in range(4):
                mean = reference + 29.530588853 * (lunation + phase / 4.0)
                limit = 0.8 if phase in (meeus.NEW_MOON, meeus.FULL_MOON) else 1.0
                self.assertLess(abs(meeus.phase_jd_ut(lunation, phase) - mean), limit)

    def test_calendar_round_trip(self):
        for y, mo, d in ((2027, 1, 1), (2027, 2, 28), (2027, 12, 31), (2000, 1, 6)):
            self.assertEqual(meeus.jd_to_calendar(meeus.calendar_to_jd(y, mo, d))[:3], (y, mo, d))


if __name__ == "__main__":
    unittest.main()

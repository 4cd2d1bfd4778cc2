"""Instants of the moon's principal phases.

Jean Meeus, "Astronomical Algorithms", 2nd ed., chapter 49 ("Phases of the Moon"): the mean
phase from the lunation number k, the periodic terms for new moon, full moon and the quarters,
the W correction of the quarters and the fourteen planetary arguments. Accuracy is about a
minute over 1900-2100, far finer than the calendar day the moon calendar needs.
"""

import math

NEW_MOON, FIRST_QUARTER, FULL_MOON, LAST_QUARTER = 0, 1, 2, 3

# Terrestrial time minus universal time for the late 2020s, in seconds.
DELTA_T_SECONDS = 70.0

_PLANETARY = [
    (299.77, 0.107408, 0.000325),
    (251.88, 0.016321, 0.000165),
    (251.83, 26.651886, 0.000164),
    (349.42, 36.412478, 0.000126),
    (84.66, 18.206239, 0.000110),
    (141.74, 53.303771, 0.000062),
    (207.14, 2.453732, 0.000060),
    (154.84, 7.306860, 0.000056),
    (34.52, 27.261239, 0.000047),
    (207.19, 0.121824, 0.000042),
    (291.34, 1.844379, 0.000040),
    (161.72, 24.198154, 0.000037),
    (239.56, 25.513099, 0.000035),
    (331.55, 3.592518, 0.000023),
]


def _sin(deg):
    return math.sin(math.radians(deg))


def _cos(deg):
    return math.cos(math.radians(deg))


def phase_jde(lunation, phase):
    """Julian Ephemeris Day of `phase` (NEW_MOON..LAST_QUARTER) in lunation `lunation`,
    lunation 0 being the new moon of 6 January 2000."""
    k = lunation + phase / 4.0
    t = k / 1236.85
    jde = (2451550.09766 + 29.530588861 * k + 0.00015437 * t ** 2
           - 0.000000150 * t ** 3 + 0.00000000073 * t ** 4)
    e = 1 - 0.002516 * t - 0.0000074 * t ** 2
    m = 2.5534 + 29.10535670 * k - 0.0000014 * t ** 2 - 0.00000011 * t ** 3
    mp = (201.5643 + 385.81693528 * k + 0.0107582 * t ** 2 + 0.00001238 * t ** 3
          - 0.000000058 * t ** 4)
    f = (160.7108 + 390.67050284 * k - 0.0016118 * t ** 2 - 0.00000227 * t ** 3
         + 0.000000011 * t ** 4)
    om = 124.7746 - 1.56375588 * k + 0.0020672 * t ** 2 + 0.00000215 * t ** 3

    if phase in (NEW_MOON, FULL_MOON):
        full = phase == FULL_MOON
        c = ((-0.40614 if full else -0.40720) * _sin(mp)
             + (0.17302 if full else 0.17241) * e * _sin(m)
             + (0.01614 if full else 0.01608) * _sin(2 * mp)
             + (0.01043 if full else 0.01039) * _sin(2 * f)
             + (0.00734 if full else 0.00739) * e * _sin(mp - m)
             - (0.00515 if full else 0.00514) * e * _sin(mp + m)
             + (0.00209 if full else 0.00208) * e * e * _sin(2 * m)
             - 0.00111 * _sin(mp - 2 * f)
             - 0.00057 * _sin(mp + 2 * f)
             + 0.00056 * e * _sin(2 * mp + m)
             - 0.00042 * _sin(3 * mp)
             + 0.00042 * e * _sin(m + 2 * f)
             + 0.00038 * e * _sin(m - 2 * f)
             - 0.00024 * e * _sin(2 * mp - m)
             - 0.00017 * _sin(om)
             - 0.00007 * _sin(mp + 2 * m)
             + 0.00004 * _sin(2 * mp - 2 * f)
             + 0.00004 * _sin(3 * m)
             + 0.00003 * _sin(mp + m - 2 * f)
             + 0.00003 * _sin(2 * mp + 2 * f)
             - 0.00003 * _sin(mp + m + 2 * f)
             + 0.00003 * _sin(mp - m + 2 * f)
             - 0.00002 * _sin(mp - m - 2 * f)
             - 0.00002 * _sin(3 * mp + m)
             + 0.00002 * _sin(4 * mp))
    else:
        c = (-0.62801 * _sin(mp)
             + 0.17172 * e * _sin(m)
             - 0.01183 * e * _sin(mp + m)
             + 0.00862 * _sin(2 * mp)
             + 0.00804 * _sin(2 * f)
             + 0.00454 * e * _sin(mp - m)
             + 0.00204 * e * e * _sin(2 * m)
             - 0.00180 * _sin(mp - 2 * f)
             - 0.00070 * _sin(mp + 2 * f)
             - 0.00040 * _sin(3 * mp)
             - 0.00034 * e * _sin(2 * mp - m)
             + 0.00032 * e * _sin(m + 2 * f)
             + 0.00032 * e * _sin(m - 2 * f)
             - 0.00028 * e * e * _sin(mp + 2 * m)
             + 0.00027 * e * _sin(2 * mp + m)
             - 0.00017 * _sin(om)
             - 0.00005 * _sin(mp - m - 2 * f)
             + 0.00004 * _sin(2 * mp + 2 * f)
             - 0.00004 * _sin(mp + m + 2 * f)
             + 0.00004 * _sin(mp - 2 * m)
             + 0.00003 * _sin(mp + m - 2 * f)
             + 0.00003 * _sin(3 * m)
             + 0.00002 * _sin(2 * mp - 2 * f)
             + 0.00002 * _sin(mp - m + 2 * f)
             - 0.00002 * _sin(3 * mp + m))
        w = (0.00306 - 0.00038 * e * _cos(m) + 0.00026 * _cos(mp)
             - 0.00002 * _cos(mp - m) + 0.00002 * _cos(mp + m) + 0.00002 * _cos(2 * f))
        c += w if phase == FIRST_QUARTER else -w

    a1 = 299.77 + 0.107408 * k - 0.009173 * t ** 2
    extra = 0.000325 * _sin(a1)
    for base, rate, amplitude in _PLANETARY[1:]:
        extra += amplitude * _sin(base + rate * k)
    return jde + c + extra


def phase_jd_ut(lunation, phase):
    """The same instant as a Julian Day in universal time."""
    return phase_jde(lunation, phase) - DELTA_T_SECONDS / 86400.0


def jd_to_calendar(jd):
    """(year, month, day, fraction of day) of a Julian Day, Gregorian calendar (Meeus ch. 7)."""
    z = math.floor(jd + 0.5)
    frac = jd + 0.5 - z
    alpha = math.floor((z - 1867216.25) / 36524.25)
    a = z + 1 + alpha - math.floor(alpha / 4)
    b = a + 1524
    c = math.floor((b - 122.1) / 365.25)
    d = math.floor(365.25 * c)
    e = math.floor((b - d) / 30.6001)
    day = b - d - math.floor(30.6001 * e)
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    return int(year), int(month), int(day), frac


def calendar_to_jd(year, month, day):
    """Julian Day of 0h of a Gregorian date (Meeus ch. 7)."""
    if month <= 2:
        year -= 1
        month += 12
    a = year // 100
    b = 2 - a + a // 4
    return math.floor(365.25 * (year + 4716)) + math.floor(30.6001 * (month + 1)) + day + b - 1524.5

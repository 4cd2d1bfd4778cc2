"""The heart effects of the Valentine's Day mode, drawn over the pages and under the popups. They
play only in the mode; the page changes stop them."""

from common import STRETCH, element, inset

PINK = [0.96, 0.36, 0.55, 0.9]


def hearts(rate, lifetime, speed, spread, size):
    return [{"kind": "particles", "color": PINK, "rate": rate, "lifetime": lifetime,
             "speed": speed, "spread": spread, "size": size, "shape": "heart"}]


def seasonal_effects():
    return element("SeasonalEffects", STRETCH, [], [
        # Rising from behind the bar of the menu pages.
        element("MenuHearts", inset([0.5, 0], [0.5, 0], [0.5, 0], [0, 60], [10, 10]),
                hearts(3, 6, 70, 60, 14)),
        element("ShareHearts", inset([0.5, 0], [0.5, 0], [0.5, 0], [0, 120], [10, 10]),
                hearts(5, 5, 80, 90, 16)),
        # Follows the compatibility result's share button; hidden until it does.
        element("CompHearts", {"size": [10, 10]}, hearts(4, 2.5, 50, 40, 12), shown=False),
        # The compatibility hearts stop above this point.
        element("HighestPoint", inset([0.5, 1], [0.5, 1], [0.5, 0.5], [0, -150], [1, 1])),
    ])


def layouts():
    return [seasonal_effects()]

"""The date picker: a modal dialog drawn over everything, with wheels for the day, the month and
the year and a field for a typed date."""

from common import STRETCH, box, button, element, text, themed

DIM = [0.42, 0.40, 0.52, 1]


def glyph(character):
    widget = text(18, role=6, bold=True)
    widget[0]["text"] = character
    return widget


def wheel(name, x, w, up, down):
    return [
        element(name + "Band", box(x, 300, w, 44), themed("daybutt")),
        element(name + "Up", box(x, 206, w, 36),
                [{"kind": "image", "color": [1, 1, 1, 0], "raycast": True}] + button(up),
                [element("Glyph", STRETCH, glyph("\u25B2"))]),
        element(name + "Previous", box(x, 250, w, 40),
                [{"kind": "text", "text": "", "fontSize": 15, "bold": False,
                  "alignment": "middleCenter", "wrap": False, "color": DIM}]),
        element(name + "Value", box(x, 300, w, 44), text(20, role=7, bold=True)),
        element(name + "Next", box(x, 354, w, 40),
                [{"kind": "text", "text": "", "fontSize": 15, "bold": False,
                  "alignment": "middleCenter", "wrap": False, "color": DIM}]),
        element(name + "Down", box(x, 402, w, 36),
                [{"kind": "image", "color": [1, 1, 1, 0], "raycast": True}] + button(down),
                [element("Glyph", STRETCH, glyph("\u25BC"))]),
    ]


def date_picker_dialog():
    children = [
        element("Card", box(20, 130, 320, 500), themed("popup", raycast=True)),
        element("Title", box(40, 150, 280, 40),
                text(19, role=6, caption="picker.title", bold=True)),
    ]
    children += wheel("Day", 44, 72, "DatePickerDayUp", "DatePickerDayDown")
    children += wheel("Month", 122, 116, "DatePickerMonthUp", "DatePickerMonthDown")
    children += wheel("Year", 244, 72, "DatePickerYearUp", "DatePickerYearDown")
    children += [
        element("TypedLabel", box(40, 452, 280, 22), text(13, role=6, caption="picker.typed")),
        element("TypedDate", box(80, 478, 200, 44),
                themed("initbutt", raycast=True) + text(18, role=6, bold=True)
                + [{"kind": "textField", "maxLength": 10, "placeholder": ""}]),
        element("Error", box(36, 526, 288, 36),
                [{"kind": "text", "text": "", "fontSize": 12, "bold": True,
                  "alignment": "middleCenter", "wrap": True, "color": [0.78, 0.16, 0.2, 1]}],
                shown=False),
        element("CancelButton", box(40, 566, 132, 48),
                themed("button", raycast=True) + button("DatePickerCancel", keys=["Escape"]),
                [element("Caption", STRETCH, text(15, role=6, caption="picker.cancel", bold=True))]),
        element("OkButton", box(188, 566, 132, 48),
                themed("share", raycast=True) + button("DatePickerConfirm", keys=["Return"]),
                [element("Caption", STRETCH, text(15, role=7, caption="picker.ok", bold=True))]),
    ]
    # The dimmed backdrop takes every touch meant for the page beneath.
    return element("DatePickerDialog", STRETCH,
                   [{"kind": "image", "color": [0.05, 0.03, 0.12, 0.6], "raycast": True}],
                   children, shown=False)


def layouts():
    return [date_picker_dialog()]

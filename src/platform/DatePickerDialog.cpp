/*
 * Lets the user pick a date by wheels or by typing and hands it back as text. ShowDatePicker
 * chooses the starting date, keeps the receiver and shows the dialog; the wheels and whole typed
 * dates then change _selected through Select, which redraws the wheels. Confirm formats _selected
 * for the receiver, while Cancel drops the receiver uncalled. The year limits apply to the
 * starting date, the wheels and the typed text alike.
 */
#include "platform/DatePickerDialog.h"

#include "engine/DatePattern.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextField.h"

#include <algorithm>

namespace platform {
namespace {

void SetText(engine::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

int Wrap(int value, int first, int last) {
    const int span = last - first + 1;
    // The span is added because % keeps the sign of a negative left side. For 1 to 31, 0 gives (-1
    // + 31) % 31 = 30 and so 31, while 32 gives 1.
    return first + ((value - first) % span + span) % span;
}

} // namespace

void DatePickerDialog::SetUp() {
    if (_ui.typedDate == nullptr) {
        return;
    }
    _ui.typedDate->AddSubmitListener([this](const std::string&) { Confirm(); });
    _ui.typedDate->AddChangedListener([this](const std::string&) {
        // A half-typed date leaves the wheels where they are, but any change takes the error line
        // away.
        if (auto typed = ReadTyped()) {
            Select(*typed);
        }
        ShowError(false);
    });
}

void DatePickerDialog::ShowDatePicker(const engine::DatePickerRequest& request,
                                      std::function<void(const std::string&)> receiver) {
    // The same pattern reads the preset date here and writes the result in Confirm.
    _resultDateFormat = request.ResultDateFormat.empty() ? "yyyy/M/d" : request.ResultDateFormat;
    _receiver = std::move(receiver);

    std::optional<engine::DateTime> start;
    if (!request.DefaultDate.empty()) {
        start = engine::ParseDatePattern(request.DefaultDate, _resultDateFormat);
        if (!start) {
            engine::LogLine("selvanor: the date picker's preset date \"" + request.DefaultDate +
                            "\" is not in the pattern " + _resultDateFormat + "; it is ignored");
        }
    }
    if (!start) {
        start = request.Fallback;
    }
    // The preset and the fallback are both held to the year limits; outside them the dialog starts
    // at today.
    if (!start || start->Year() < FirstYear || start->Year() > LastYear()) {
        start = Today();
    }
    Select(start->Date());
    if (_ui.typedDate != nullptr) {
        // An empty field is what makes Confirm take the wheels' date.
        _ui.typedDate->SetValue("");
        if (auto placeholder = _captions ? _captions("picker.placeholder") : std::nullopt) {
            _ui.typedDate->SetPlaceholder(*placeholder);
        }
    }
    ShowError(false);
    GetElement().SetShown(true);
    // Typing goes straight into the field, as in a native dialog.
    if (engine::Scene* scene = GetScene(); scene != nullptr && _ui.typedDate != nullptr) {
        scene->Focus(_ui.typedDate);
    }
}

void DatePickerDialog::Confirm() {
    // The field's submit listener also leads here, so a closed dialog has to ignore the call.
    if (!IsOpen()) {
        return;
    }
    // Typed text wins over the wheels. When it is no valid date the dialog stays open and keeps
    // its receiver for another try.
    if (_ui.typedDate != nullptr && !_ui.typedDate->Value().empty()) {
        auto typed = ReadTyped();
        if (!typed) {
            ShowError(true);
            return;
        }
        _selected = *typed;
    }
    const std::string result = engine::FormatDatePattern(_selected, _resultDateFormat);
    // The receiver is taken out and the dialog closed before the call, so a receiver that opens
    // the picker again does not have its new request wiped. The explicit null is needed because a
    // moved-from function has an unspecified state.
    auto receiver = std::move(_receiver);
    _receiver = nullptr;
    Close();
    if (receiver) {
        receiver(result);
    }
}

void DatePickerDialog::Cancel() {
    _receiver = nullptr;
    Close();
}

bool DatePickerDialog::IsOpen() const {
    return GetElement().ShownSelf();
}

int DatePickerDialog::LastYear() const {
    // Never below FirstYear, even with a clock set earlier, because std::clamp in Step needs
    // ordered bounds.
    return std::max(FirstYear, Today().Year());
}

void DatePickerDialog::Step(int wheel, int delta) {
    int year = _selected.Year();
    int month = _selected.Month();
    int day = _selected.Day();
    if (wheel == 0) {
        // The day wraps within its month without moving the month: 31 plus one gives 1.
        day = Wrap(day + delta, 1, engine::DateTime::DaysInMonth(year, month));
    } else if (wheel == 1) {
        month = Wrap(month + delta, 1, 12);
    } else {
        // The year stops at its limits instead of wrapping.
        year = std::clamp(year + delta, FirstYear, LastYear());
    }
    // Shortens the day after a month or year step: from day 31 of month 3, one month back gives 28
    // or 29. FromParts below is dereferenced unchecked and relies on this.
    day = std::min(day, engine::DateTime::DaysInMonth(year, month));
    Select(*engine::DateTime::FromParts(year, month, day));
    ShowError(false);
}

void DatePickerDialog::Select(engine::DateTime date) {
    _selected = date;
    ShowWheels();
}

void DatePickerDialog::ShowWheels() {
    const int year = _selected.Year();
    const int month = _selected.Month();
    const int days = engine::DateTime::DaysInMonth(year, month);
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    SetText(_ui.dayValue, two(_selected.Day()));
    SetText(_ui.dayPrevious, two(Wrap(_selected.Day() - 1, 1, days)));
    SetText(_ui.dayNext, two(Wrap(_selected.Day() + 1, 1, days)));
    SetText(_ui.monthValue, MonthName(month));
    SetText(_ui.monthPrevious, MonthName(Wrap(month - 1, 1, 12)));
    SetText(_ui.monthNext, MonthName(Wrap(month + 1, 1, 12)));
    SetText(_ui.yearValue, std::to_string(year));
    // The neighbour beyond a limit is blank, as the year wheel cannot go there.
    SetText(_ui.yearPrevious, year > FirstYear ? std::to_string(year - 1) : "");
    SetText(_ui.yearNext, year < LastYear() ? std::to_string(year + 1) : "");
}

void DatePickerDialog::ShowError(bool shown) {
    if (_ui.error == nullptr) {
        return;
    }
    if (shown) {
        std::string line = _captions ? _captions("picker.error").value_or("") : "";
        const std::string token = "{lastYear}";
        if (auto at = line.find(token); at != std::string::npos) {
            line.replace(at, token.size(), std::to_string(LastYear()));
        }
        _ui.error->SetText(line);
    }
    _ui.error->GetElement().SetShown(shown);
}

// Reads the field without a null check, so callers must have tested typedDate first.
std::optional<engine::DateTime> DatePickerDialog::ReadTyped() const {
    auto date = engine::ParseDatePattern(_ui.typedDate->Value(), TypedPattern);
    if (!date || date->Year() < FirstYear || date->Year() > LastYear()) {
        return std::nullopt;
    }
    return date;
}

std::string DatePickerDialog::MonthName(int month) const {
    if (_captions) {
        if (auto name = _captions("picker.month." + std::to_string(month))) {
            return *name;
        }
    }
    // Without a caption the month shows as its number.
    return std::to_string(month);
}

engine::DateTime DatePickerDialog::Today() const {
    engine::Scene* scene = GetScene();
    // The scene's clock comes first, so the dialog shares the app's idea of today; the system
    // clock serves only outside a scene.
    return (scene != nullptr ? scene->GetClock().Now() : engine::SystemClock::LocalNow()).Date();
}

void DatePickerDialog::Close() {
    // Focus is released only when this field holds it, so another field keeps its own.
    if (engine::Scene* scene = GetScene();
        scene != nullptr && scene->FocusedTextField() == _ui.typedDate) {
        scene->Focus(nullptr);
    }
    GetElement().SetShown(false);
}

} // namespace platform

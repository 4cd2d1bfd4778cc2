/*
 * Keeps one picked date and shows it. A text is parsed first and then takes the same path as a
 * ready date: store, rewrite the label, enable the continue button.
 */
#include "settings/BirthdayChooser.h"

#include "core/RussianDates.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace selvanor {

void BirthdayChooser::SetUIDate(const std::string& date) {
    auto parsed = ReadDate(_reader, date);
    if (!parsed) {
        engine::LogLine("selvanor: the birthday \"" + date + "\" is not a date; nothing changed");
        return;
    }
    SetUIDate(*parsed);
}

void BirthdayChooser::SetUIDate(const engine::DateTime& date) {
    _userDateTime = date;
    SetTextDate();
}

void BirthdayChooser::SetTextDate() {
    if (_ui._birthdayTextField != nullptr) {
        _ui._birthdayTextField->SetText(FormatDate(_userDateTime, "dd.MM.yyyy"));
    }
    // Reached only with a date, so unreadable text leaves the button as it was.
    if (_ui._continueButton != nullptr) {
        _ui._continueButton->SetInteractable(true);
    }
}

} // namespace selvanor

#pragma once
// The onboarding's birthday panel: holds the picked date (1 January 2000 until one is picked)
// and shows it as "dd.MM.yyyy".

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "settings/DateReader.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace selvanor {

class BirthdayChooser : public engine::Component {
public:
    struct Elements {
        engine::Text* _birthdayTextField = nullptr;
        engine::Button* _continueButton = nullptr;
    };

    explicit BirthdayChooser(Elements elements, DateReader reader = nullptr)
        : _ui(elements), _reader(std::move(reader)) {}

    engine::DateTime GetUserBirthday() const { return _userDateTime; }
    // Reads the text by the current culture's rules; a text that does not parse changes
    // nothing (one diagnostic line).
    void SetUIDate(const std::string& date);
    void SetUIDate(const engine::DateTime& date);

private:
    void SetTextDate();

    Elements _ui;
    DateReader _reader;
    engine::DateTime _userDateTime = *engine::DateTime::FromParts(2000, 1, 1);
};

} // namespace selvanor

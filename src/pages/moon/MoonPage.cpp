/*
 * Writes one day's moon record into the labels. FillFromRecord reports whether it got through the
 * whole record; if not, WriteFixedTexts replaces both lists, and afterwards the labels left
 * without text are hidden. The record is only read here, so it must be in place before
 * SetUIPreferences runs.
 */
#include "pages/moon/MoonPage.h"

#include "core/Enums.h"
#include "core/RussianDates.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace selvanor {
namespace {

// What the page says when the day's record cannot be shown.
constexpr std::array<const char*, 4> FixedAllow = {"Стрижка", "Путешествия", "", ""};
// The arrays match the four labels of each list. Their empty entries clear the last two, so the
// fallback shows two items per list.
constexpr std::array<const char*, 4> FixedBan = {"Начинания", "Физическая нагрузка", "", ""};

// An absent label still adds an empty string, so the result has four entries in label order.
std::vector<std::string> TextsOf(const std::array<engine::Text*, 4>& labels) {
    std::vector<std::string> out;
    for (const engine::Text* label : labels) {
        out.push_back(label != nullptr ? label->GetText() : std::string());
    }
    return out;
}

void SetText(engine::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

} // namespace

void MoonPage::SetUIPreferences() {
    engine::Scene* scene = GetScene();
    SetUIPreferences(scene != nullptr ? scene->GetClock().Now() : engine::DateTime{});
}

void MoonPage::SetUIPreferences(const engine::DateTime& today) {
    SetText(_ui._currentDate, RussianDayMonth(today));
    if (!FillFromRecord()) {
        WriteFixedTexts();
    }
    // Runs after either source has written, and sets visibility both ways: a label hidden for an
    // empty text comes back once it has one.
    for (auto* labels : {&_ui._banTexts, &_ui._allowTexts}) {
        for (engine::Text* label : *labels) {
            if (label != nullptr) {
                label->GetElement().SetShown(!label->GetText().empty());
            }
        }
    }
}

// Writes as it checks, so false can come after part of the page has changed. With three allowed
// items, three labels are written and the fourth step returns false; the fixed texts then cover
// both lists, while the phase picture and name stay.
bool MoonPage::FillFromRecord() {
    if (!_moonCalendarDescrition) {
        return false;
    }
    const MoonCalendarDescrition& record = *_moonCalendarDescrition;
    const int phase = static_cast<int>(record.MoonPhase);
    // Guards the sprite lookup below: with eight sprites, phases 0 to 7 pass and 8 is refused
    // before anything is written.
    if (phase < 0 || phase >= static_cast<int>(_ui._moonSprites.size())) {
        return false;
    }
    if (_ui._moonImage != nullptr) {
        _ui._moonImage->SetSprite(_ui._moonSprites[static_cast<std::size_t>(phase)]);
    }
    ShowPhaseName(record.MoonPhase);
    for (engine::Text* label : {_ui._zodiacName, _ui._zodiacDate}) {
        if (label != nullptr) {
            label->SetEnabled(false);
        }
    }
    for (std::size_t i = 0; i < _ui._allowTexts.size(); ++i) {
        if (i >= record.AllowText.size()) {
            return false;
        }
        SetText(_ui._allowTexts[i], record.AllowText[i]);
    }
    for (std::size_t i = 0; i < _ui._banTexts.size(); ++i) {
        if (i >= record.BanText.size()) {
            return false;
        }
        SetText(_ui._banTexts[i], record.BanText[i]);
    }
    return true;
}

void MoonPage::WriteFixedTexts() {
    for (std::size_t i = 0; i < 4; ++i) {
        SetText(_ui._allowTexts[i], FixedAllow[i]);
        SetText(_ui._banTexts[i], FixedBan[i]);
    }
}

void MoonPage::ShowPhaseName(MoonPhaseEnum phase) {
    if (_ui._phaseName == nullptr) {
        return;
    }
    _phaseKey = "moon.phase." + std::string(EnumName(phase));
    // The key makes the name follow a later change of language.
    _ui._phaseName->SetCaptionKey(_phaseKey);
    // A translator that is unset or returns nothing gives an empty name instead of the raw key.
    auto text = _translate ? _translate(_phaseKey) : std::nullopt;
    _ui._phaseName->SetText(text.value_or(std::string()));
}

MoonPage::SpritePtr MoonPage::GetCurrentMoonSprite() const {
    return _ui._moonImage != nullptr ? _ui._moonImage->GetSprite() : nullptr;
}

// Reads the labels back, so fixed texts are returned just like those from a record.
std::vector<std::string> MoonPage::GetAllowTexts() const {
    return TextsOf(_ui._allowTexts);
}

std::vector<std::string> MoonPage::GetBanTexts() const {
    return TextsOf(_ui._banTexts);
}

std::string MoonPage::GetCurrentDateText() const {
    return _ui._currentDate != nullptr ? _ui._currentDate->GetText() : std::string();
}

// FillFromRecord disables this label but writes no text to it, so the result is whatever text it
// already had.
std::string MoonPage::GetZodiacName() const {
    return _ui._zodiacName != nullptr ? _ui._zodiacName->GetText() : std::string();
}

std::string MoonPage::GetZodiacDate() const {
    return _ui._zodiacDate != nullptr ? _ui._zodiacDate->GetText() : std::string();
}

} // namespace selvanor

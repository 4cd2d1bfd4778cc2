/*
 * Fills the settings page from the stored profile and takes a new birthday from the picker's text.
 * A full refresh and a new birthday both look up the sign again and then meet in SetUIPreferences,
 * which writes the date, the sign's name, period and images. The sex text is written only by the
 * full refresh. Elements that were not given are skipped one by one.
 */
#include "settings/SettingsPage.h"

#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "core/RussianDates.h"
#include "core/Zodiac.h"
#include "core/ZodiacPoolerManager.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "theme/SpriteManager.h"

namespace selvanor {

void SettingsPage::OnShown() {
    // The sex panel starts hidden at each showing, even if it was left open before.
    if (_ui._sexChooserPanel != nullptr) {
        _ui._sexChooserPanel->SetShown(false);
    }
}

void SettingsPage::SetPagePrefereces() {
    const SexEnum sex = _services._dataManager->UserSex();
    // A stored sex that is neither male nor female leaves the text as it was.
    if (_ui._userSexText != nullptr) {
        if (sex == SexEnum::Male) {
            _ui._userSexText->SetText(Caption("settings.sex.male", MaleText));
        } else if (sex == SexEnum::Female) {
            _ui._userSexText->SetText(Caption("settings.sex.female", FemaleText));
        }
    }
    // Only the address is kept, so the sign must outlive its use by this page.
    _currentUserZodiac = &_services._zodiacsPoolerManager->GetZodiacWithTime();
    SetUIPreferences();
}

void SettingsPage::SetBirthdayDate(const std::string& resultTime) {
    auto date = ReadDate(_reader, resultTime);
    if (!date) {
        engine::LogLine("selvanor: the picked date \"" + resultTime +
                        "\" is not a date; the birthday stays");
        return;
    }
    // Stored before the lookup: GetZodiacWithTime is given no date, and SetUIPreferences reads the
    // birthday back from the profile.
    _services._dataManager->SetUserBirthday(*date);
    _currentUserZodiac = &_services._zodiacsPoolerManager->GetZodiacWithTime();
    SetUIPreferences();
}

void SettingsPage::LogEvent() {
    if (_services._amplitudeManager != nullptr) {
        _services._amplitudeManager->LogEvent(AmplitudeEnum::Settings_change_birthday);
    }
}

void SettingsPage::SetUIPreferences() {
    if (_ui._birthdayInputField != nullptr) {
        _ui._birthdayInputField->SetText(
            FormatDate(_services._dataManager->UserBirthday(), "dd.MM.yyyy"));
    }
    if (_currentUserZodiac == nullptr) {
        return;
    }
    if (_ui._userZodiacImage != nullptr) {
        const SpriteRef& sprite = _currentUserZodiac->GetSprite();
        engine::Scene* scene = GetScene();
        const engine::Resources* resources = scene != nullptr ? scene->GetResources() : nullptr;
        // Without a scene or its resources the image is given a null sprite instead of keeping the
        // previous sign's.
        _ui._userZodiacImage->SetSprite(
            resources != nullptr ? resources->FindSprite(sprite.Atlas, sprite.Name) : nullptr);
    }
    if (_ui._zodiacName != nullptr) {
        _ui._zodiacName->SetText(_currentUserZodiac->GetZodiacName());
    }
    if (_ui._zodiacDate != nullptr) {
        _ui._zodiacDate->SetText(_currentUserZodiac->GetZodiacTimeZoneToString());
    }
    if (_ui._zodiacBackGroundImage != nullptr && _services._spriteManager != nullptr) {
        _ui._zodiacBackGroundImage->SetSprite(
            _services._spriteManager->GetZodiacCircleBackGroundSprite(
                _currentUserZodiac->GetZodiacNum()));
    }
}

std::string SettingsPage::Caption(std::string_view key, const char* russian) const {
    if (_captions) {
        // A missing caption source and a key without a translation both end in the Russian word.
        if (auto text = _captions(key)) {
            return *text;
        }
    }
    return russian;
}

} // namespace selvanor

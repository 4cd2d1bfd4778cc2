#pragma once
// The settings page: the stored birthday, the sign that follows from it and the stored sex, with
// a new birthday taken from the date picker.

#include "engine/Component.h"
#include "settings/DateReader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

namespace selvanor {

class AmplitudeManager;
class DataManager;
class SpriteManager;
class Zodiac;
class ZodiacPoolerManager;

class SettingsPage : public engine::Component {
public:
    struct Services {
        DataManager* _dataManager = nullptr;
        const ZodiacPoolerManager* _zodiacsPoolerManager = nullptr;
        const SpriteManager* _spriteManager = nullptr;
        AmplitudeManager* _amplitudeManager = nullptr;
    };
    struct Elements {
        engine::Text* _birthdayInputField = nullptr;
        engine::Image* _userZodiacImage = nullptr;
        engine::Text* _zodiacName = nullptr;
        engine::Text* _zodiacDate = nullptr;
        engine::Image* _zodiacBackGroundImage = nullptr;
        engine::Text* _userSexText = nullptr;
        engine::Element* _sexChooserPanel = nullptr;
    };
    // The words for a sex in the interface language, by caption key; nullopt keeps the Russian.
    using Captions = std::function<std::optional<std::string>(std::string_view key)>;

    static constexpr const char* MaleText = "Мужской";
    static constexpr const char* FemaleText = "Женский";

    SettingsPage(Services services, Elements elements, DateReader reader = nullptr,
                 Captions captions = nullptr)
        : _services(services), _ui(elements), _reader(std::move(reader)),
          _captions(std::move(captions)) {}

    // Refreshes the whole page from the profile.
    void SetPagePrefereces();
    // Takes the date picker's text: stores the birthday and refreshes the sign. A text that does
    // not parse changes nothing.
    void SetBirthdayDate(const std::string& resultTime);
    // For a control of the page.
    void LogEvent();

    const Zodiac* CurrentUserZodiac() const { return _currentUserZodiac; }

protected:
    void OnShown() override;

private:
    void SetUIPreferences();
    std::string Caption(std::string_view key, const char* russian) const;

    Services _services;
    Elements _ui;
    DateReader _reader;
    Captions _captions;
    const Zodiac* _currentUserZodiac = nullptr;
};

} // namespace selvanor

#pragma once
// The moon calendar of the current day, the same for every sign: today's date, the phase's
// picture and name, up to four activities the day favours and up to four it advises against.
// A record that cannot be shown whole gives way to a fixed set of activities. The moon share
// layout copies the page through the read operations.

#include "content/ForecastRecords.h"
#include "engine/Component.h"
#include "engine/DateTime.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

namespace selvanor {

class MoonPage : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    // Translation of a caption key in the current language; nullopt when it has none.
    using Translate = std::function<std::optional<std::string>(std::string_view key)>;

    struct Elements {
        engine::Image* _moonImage = nullptr;
        engine::Text* _currentDate = nullptr;
        engine::Text* _zodiacName = nullptr;
        engine::Text* _zodiacDate = nullptr;
        // The phase in words under the picture.
        engine::Text* _phaseName = nullptr;
        std::array<engine::Text*, 4> _allowTexts{};
        std::array<engine::Text*, 4> _banTexts{};
        // Indexed by the MoonPhaseEnum value.
        std::array<SpritePtr, 8> _moonSprites{};
    };

    MoonPage(Elements elements, Translate translate)
        : _ui(std::move(elements)), _translate(std::move(translate)) {}

    void SetMoonCalendarDescription(MoonCalendarDescrition moonCalendarDescrition) {
        _moonCalendarDescrition = std::move(moonCalendarDescrition);
    }
    // The stored record (an empty one before the first).
    MoonCalendarDescrition GetMoonCalendarDescrition() const {
        return _moonCalendarDescrition.value_or(MoonCalendarDescrition{});
    }
    // Fills the page for the local date `today` from the stored record.
    void SetUIPreferences(const engine::DateTime& today);
    // Fills the page for the scene clock's date.
    void SetUIPreferences();

    SpritePtr GetCurrentMoonSprite() const;
    std::vector<std::string> GetAllowTexts() const;
    std::vector<std::string> GetBanTexts() const;
    std::string GetCurrentDateText() const;
    std::string GetZodiacName() const;
    std::string GetZodiacDate() const;
    // The caption key of the phase on show ("moon.phase.FullMoon"); empty before a record.
    const std::string& PhaseCaptionKey() const { return _phaseKey; }

private:
    // The guarded block: false when it had to stop.
    bool FillFromRecord();
    void WriteFixedTexts();
    void ShowPhaseName(MoonPhaseEnum phase);

    Elements _ui;
    Translate _translate;
    std::optional<MoonCalendarDescrition> _moonCalendarDescrition;
    std::string _phaseKey;
};

} // namespace selvanor

#pragma once
// The Japanese-style horoscope of the current day for one sign: the sign's name, picture and
// date range, today's date, the day's colour (a swatch and its name), the lucky thing and the
// lucky percentage. It opens on the user's own sign; two arrows step through the twelve signs,
// wrapping past either end. The Japanese share layout copies the page.

#include "content/ForecastRecords.h"
#include "core/Zodiac.h"
#include "engine/Component.h"
#include "engine/DateTime.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Element;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace selvanor {

class DataParser;
class ZodiacPoolerManager;

class JapanPage : public engine::Component {
public:
    struct Elements {
        engine::Text* _zodiacName = nullptr;
        engine::Image* _zodiacAppearanceImage = nullptr;
        engine::Text* _zodiacTextDate = nullptr;
        engine::Text* _japanSubject = nullptr;
        engine::Text* _japanColor = nullptr;
        engine::Image* _japanColorImage = nullptr;
        engine::Text* _forecastDate = nullptr;
        // The lucky percentage ("82%"); may be absent.
        engine::Text* _japanLuky = nullptr;
        // Parts of the layout hidden on wide screens.
        std::vector<engine::Element*> _japanDescriptionObjects;
    };
    struct Settings {
        float _fadeTime = 0.3f;
        float _staredTransperent = 0.3f;
    };

    JapanPage(Elements elements, const ZodiacPoolerManager& zodiacPoolerManager,
              DataParser& dataParser)
        : _ui(std::move(elements)), _zodiacPoolerManager(&zodiacPoolerManager),
          _dataParser(&dataParser) {}
    JapanPage(Elements elements, const ZodiacPoolerManager& zodiacPoolerManager,
              DataParser& dataParser, Settings settings)
        : _ui(std::move(elements)), _zodiacPoolerManager(&zodiacPoolerManager),
          _dataParser(&dataParser), _settings(settings) {}

    JananForecastDesription JananTodayForecastDesription;
    const Zodiac* CurrentZodiac = nullptr;

    void OpenPage();
    void IncreaseZodiacOnClick();
    void DecreaseZodiacOnClick();
    void AcceptZodiacChanges();
    void SetHoroscopeData();
    void SetDate(const engine::DateTime& dateTime);
    void FixLayOut();

    std::string GetCurrentDate() const;
    std::shared_ptr<const engine::Sprite> GetZodiacSprite() const;
    int ZodiacIndex() const { return _zodiacIndex; }

private:
    engine::DateTime Now() const;

    Elements _ui;
    const ZodiacPoolerManager* _zodiacPoolerManager;
    DataParser* _dataParser;
    Settings _settings;
    int _zodiacIndex = 0;
};

} // namespace selvanor

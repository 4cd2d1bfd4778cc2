#pragma once
// The forecast text store: turns a sign, a month and a day into that day's record by loading and
// parsing the month's resource text anew on every lookup, keeping only the last parsed table of
// each kind.
//
// Errors: GetMoonCalendarDescription, GetJananForecastDesription, GetConvertedJapanText and
// GetCompatibility throw ContentError (and nothing else) when the record cannot be had; the
// caller stops its remaining steps. GetZodiacForecastDecription never throws: it shows the
// forecast failure panel and returns an empty record.

#include "content/ContentError.h"
#include "content/ContentJson.h"
#include "content/ForecastRecords.h"
#include "content/JapanColorsSO.h"
#include "content/TextSource.h"
#include "core/Enums.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace selvanor {

class DataParser {
public:
    // `textSource` must outlive the parser.
    DataParser(const TextSource& textSource, JapanColorsSO japanColorsSO);

    // Shows the forecast failure panel; set when the scene is assembled.
    void SetFailedObject(std::function<void()> showFailedObject) {
        _failedObject = std::move(showFailedObject);
    }
    // Receives the diagnostic lines; stderr unless replaced.
    void SetDebugLog(std::function<void(std::string_view)> debugLog) {
        _debugLog = std::move(debugLog);
    }

    // "Zodiacs/{sign}/{month}", member `day`. On any failure: the panel, and an empty record.
    ZodiacForecastDescrtiption GetZodiacForecastDecription(ZodiacEnum zodiac, MonthsEnum month,
                                                           int day);
    // "MoonPhases/{month}", member `day`: the year-less months (those of 2027); throws
    // ContentError.
    MoonCalendarDescrition GetMoonCalendarDescription(MonthsEnum month, int day);
    // The moon of that date: "MoonPhases/{year}/{month}" for the years the calendar covers
    // (FirstMoonYear..LastMoonYear), the year-less month outside them; throws ContentError.
    MoonCalendarDescrition GetMoonCalendarDescription(int year, MonthsEnum month, int day);
    static constexpr int FirstMoonYear = 2024;
    static constexpr int LastMoonYear = 2045;
    // "JapanZodiacs/{sign}/{month}"; a month that cannot be loaded or parsed leaves the previous
    // table in force. Throws ContentError for a day the table lacks or a line that cannot be cut.
    JananForecastDesription GetJananForecastDesription(ZodiacEnum zodiacType, MonthsEnum monthsType,
                                                       int day);
    // Cuts "label: luck label: colour label: thing"; throws ContentError when no space follows
    // the luck value or the colour word.
    JananForecastDesription GetConvertedJapanText(std::string_view japanForecast) const;
    // "ZoidacsCompatibility/{men}/compfile", member `womenZodiac`; throws ContentError.
    CompatibilityDescription GetCompatibility(ZodiacEnum menZodiac, ZodiacEnum womenZodiac);

    const CompatibilityTable& CompatibilityDictionary() const { return _compatibilityDictionary; }
    const MoonCalendarTable& MoonForecastDictionary() const { return _moonForecastDictionary; }
    const ZodiacForecastTable& ZodiacForecastDictionary() const {
        return _zodiacForecastDictionary;
    }
    const JapanForecastTable& JapanForecastDictionary() const { return _japanForecastDictionary; }
    const JapanColorsSO& JapanColors() const { return _japanColorsSO; }

private:
    void Log(std::string_view line) const;
    std::optional<std::string> LoadText(const std::string& path) const;
    MoonCalendarDescrition ReadMoonCalendar(const std::string& path, int day);

    const TextSource& _textSource;
    std::function<void()> _failedObject;
    std::function<void(std::string_view)> _debugLog;
    JapanColorsSO _japanColorsSO;
    CompatibilityTable _compatibilityDictionary;
    MoonCalendarTable _moonForecastDictionary;
    ZodiacForecastTable _zodiacForecastDictionary;
    JapanForecastTable _japanForecastDictionary;
};

} // namespace selvanor

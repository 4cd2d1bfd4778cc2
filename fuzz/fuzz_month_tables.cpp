// One input is the text of a forecast, a moon-calendar and a Japanese-horoscope month at once;
// every lookup of every day must end in a record or a ContentError.

#include "FuzzInput.h"

#include <cstdlib>

using namespace selvanor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    MemoryTextSource source;
    source.Set("Zodiacs/Leo/May", text);
    source.Set("MoonPhases/May", text);
    source.Set("JapanZodiacs/Leo/May", text);
    DataParser parser(source, fuzz::Colors());
    fuzz::Quiet(parser);

    for (int day : {1, 31, -1}) {
        parser.GetZodiacForecastDecription(ZodiacEnum::Leo, MonthsEnum::May, day);
        try {
            const auto moon = parser.GetMoonCalendarDescription(MonthsEnum::May, day);
            if (!IsEnumMember<MoonPhaseEnum>(EnumValue(moon.MoonPhase))) {
                std::abort();
            }
        } catch (const ContentError&) {
        }
        try {
            parser.GetJananForecastDesription(ZodiacEnum::Leo, MonthsEnum::May, day);
        } catch (const ContentError&) {
        }
    }
    for (const auto& [day, record] : parser.MoonForecastDictionary()) {
        if (!IsEnumMember<MoonPhaseEnum>(EnumValue(record.MoonPhase))) {
            std::abort();
        }
    }
    return 0;
}

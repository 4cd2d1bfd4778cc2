#pragma once
// The one place the app reports what the user does: plain events by AmplitudeEnum member, or
// property sets built from the data of an action. Delivery is the sink's business; recording
// never fails the caller.

#include "core/Enums.h"
#include "engine/DateTime.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace selvanor {

// Keys in the order they were added; keys are unique within a set.
using PropertySet = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void RecordEvent(AmplitudeEnum eventType) = 0;
    // `operation` names the AmplitudeManager operation that built the set, e.g. "LogShare".
    virtual void RecordProperties(std::string_view operation, const PropertySet& properties) = 0;
};

class AmplitudeManager {
public:
    // No sink (null) means nothing is delivered; the operations still build their sets.
    explicit AmplitudeManager(AnalyticsSink* sink = nullptr) : _sink(sink) {}
    void SetSink(AnalyticsSink* sink) { _sink = sink; }

    void LogEvent(AmplitudeEnum eventType);
    PropertySet LogRegistraitionSign(ZodiacEnum zodiacEnum);
    PropertySet LogThemeAdsSuccess(ThemeEnum themeEnum);
    PropertySet LogRegistraitionGender(SexEnum sexEnum);
    PropertySet LogRegistraitionNotification(NotificationEnum notificationEnum);
    PropertySet LogRegistraitionBirthday(const engine::DateTime& userBirthday);
    PropertySet LogHoroscope(const engine::DateTime& userBirthday, ZodiacEnum currentZodiac,
                             DayEnum dayEnum);
    PropertySet LogShare(const engine::DateTime& userBirthday, PageEnum pageEnum);
    PropertySet LogConfirmShare(PageEnum pageEnum);
    PropertySet LogSettingsChangeTheme(ThemeEnum themeEnumType);
    PropertySet LogCompatibilitySigns(ZodiacEnum menZodiac, ZodiacEnum womenZodiac);
    PropertySet LogHoroscopeSwitch(ZodiacEnum currentZodiac);

private:
    PropertySet Deliver(std::string_view operation, PropertySet properties);

    AnalyticsSink* _sink;
};

// "yyyy", "MM", "dd" of a birthday, as the analytics properties carry them.
std::string BirthdayYear(const engine::DateTime& date);
std::string BirthdayMonth(const engine::DateTime& date);
std::string BirthdayDay(const engine::DateTime& date);

} // namespace selvanor

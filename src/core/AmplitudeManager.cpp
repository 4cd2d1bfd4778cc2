/*
 * Builds named property sets from user actions and hands them to an optional sink. The property
 * operations all end in Deliver, which returns the set to the caller whether or not the sink took
 * it; LogEvent sends a bare enum member and returns nothing. Exceptions from the sink stop here.
 */
#include "core/AmplitudeManager.h"

#include <cstdio>

namespace selvanor {
namespace {

// Pads with zeros up to the width and never cuts: 3 at width 2 gives "03", 987 at width 4 gives
// "0987". Sixteen bytes hold any 32-bit int at the widths used here.
std::string Digits(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// Callers start with an empty set and add their own keys afterwards, so the birthday keys come
// first, in the order year, month, day.
void AddBirthday(PropertySet& set, const engine::DateTime& birthday) {
    set.emplace_back("User_Birthday_Year", BirthdayYear(birthday));
    set.emplace_back("User_Birthday_Month", BirthdayMonth(birthday));
    set.emplace_back("User_Birthday_Day", BirthdayDay(birthday));
}

template <class E> std::string Name(E value) {
    return std::string(EnumName(value));
}

} // namespace

std::string BirthdayYear(const engine::DateTime& date) {
    return Digits(date.Year(), 4);
}
std::string BirthdayMonth(const engine::DateTime& date) {
    return Digits(date.Month(), 2);
}
std::string BirthdayDay(const engine::DateTime& date) {
    return Digits(date.Day(), 2);
}

// The sink sees the set by const reference during the call only; a sink that needs it later must
// copy it.
PropertySet AmplitudeManager::Deliver(std::string_view operation, PropertySet properties) {
    if (_sink != nullptr) {
        try {
            _sink->RecordProperties(operation, properties);
        } catch (...) {
            // Recording never fails the caller.
        }
    }
    return properties;
}

// Guards the sink as Deliver does: null is skipped and exceptions are swallowed, so callers need
// no check of their own.
void AmplitudeManager::LogEvent(AmplitudeEnum eventType) {
    if (_sink != nullptr) {
        try {
            _sink->RecordEvent(eventType);
        } catch (...) {
        }
    }
}

PropertySet AmplitudeManager::LogRegistraitionSign(ZodiacEnum zodiacEnum) {
    return Deliver("LogRegistraitionSign", {{"Current_Sign", Name(zodiacEnum)}});
}

PropertySet AmplitudeManager::LogThemeAdsSuccess(ThemeEnum themeEnum) {
    return Deliver("LogThemeAdsSuccess", {{"Ads_Theme", Name(themeEnum)}});
}

PropertySet AmplitudeManager::LogRegistraitionGender(SexEnum sexEnum) {
    return Deliver("LogRegistraitionGender", {{"User_Gender", Name(sexEnum)}});
}

PropertySet AmplitudeManager::LogRegistraitionNotification(NotificationEnum notificationEnum) {
    return Deliver("LogRegistraitionNotification",
                   {{"Registraited_Notification", Name(notificationEnum)}});
}

PropertySet AmplitudeManager::LogRegistraitionBirthday(const engine::DateTime& userBirthday) {
    PropertySet set;
    AddBirthday(set, userBirthday);
    return Deliver("LogRegistraitionBirthday", std::move(set));
}

PropertySet AmplitudeManager::LogHoroscope(const engine::DateTime& userBirthday,
                                           ZodiacEnum currentZodiac, DayEnum /*dayEnum*/) {
    PropertySet set;
    AddBirthday(set, userBirthday);
    set.emplace_back("Current_Sign", Name(currentZodiac));
    return Deliver("LogHoroscope", std::move(set));
}

// Uses the same page key as LogConfirmShare; the operation name tells the two apart, and only this
// one carries the birthday.
PropertySet AmplitudeManager::LogShare(const engine::DateTime& userBirthday, PageEnum pageEnum) {
    PropertySet set;
    AddBirthday(set, userBirthday);
    set.emplace_back("Current_Share_Page", Name(pageEnum));
    return Deliver("LogShare", std::move(set));
}

PropertySet AmplitudeManager::LogConfirmShare(PageEnum pageEnum) {
    return Deliver("LogConfirmShare", {{"Current_Share_Page", Name(pageEnum)}});
}

PropertySet AmplitudeManager::LogSettingsChangeTheme(ThemeEnum themeEnumType) {
    return Deliver("LogSettingsChangeTheme", {{"Set_Theme", Name(themeEnumType)}});
}

// The two signs have separate keys, so the argument order decides which sign is reported as whose.
PropertySet AmplitudeManager::LogCompatibilitySigns(ZodiacEnum menZodiac, ZodiacEnum womenZodiac) {
    return Deliver("LogCompatibilitySigns",
                   {{"Men_Sign", Name(menZodiac)}, {"Women_Sign", Name(womenZodiac)}});
}

PropertySet AmplitudeManager::LogHoroscopeSwitch(ZodiacEnum currentZodiac) {
    return Deliver("LogHoroscopeSwitch", {{"Current_Zodiac_Change", Name(currentZodiac)}});
}

} // namespace selvanor

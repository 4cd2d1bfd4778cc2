/*
 * Turns dates into text through ICU, in Russian unless the caller picks another locale, and
 * title-cases words by Russian rules. The day-month and month-name helpers only choose a pattern
 * for FormatDate, which builds a new formatter and calendar on each call and gives an empty string
 * when ICU cannot make either.
 */
#include "core/RussianDates.h"

#include <limits>
#include <memory>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace selvanor {
namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

std::string FormatDate(const engine::DateTime& date, std::string_view pattern,
                       std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(std::string(locale).c_str());
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                     pattern.data(), static_cast<int32_t>(pattern.size()))),
                                 icuLocale, status);
    if (U_FAILURE(status)) {
        return {};
    }
    // The date-time is local wall-clock time already: format it in UTC so no zone shifts it.
    auto calendar =
        std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), icuLocale, status);
    if (U_FAILURE(status)) {
        return {};
    }
    // ICU changes to the Julian calendar for dates before October 1582. With the change moved back
    // this far, 1 January of year 1 prints as itself and not as 3 January.
    calendar->setGregorianChange(-std::numeric_limits<double>::max(), status);
    // The formatter owns the calendar from here on, hence the release.
    format.adoptCalendar(calendar.release());
    icu::UnicodeString text;
    format.format(static_cast<UDate>(date.ToUnixMilliseconds()), text);
    return ToUtf8(text);
}

std::string RussianDayMonth(const engine::DateTime& date) {
    return FormatDate(date, "d MMMM");
}

std::string RussianMonthAbbreviation(int month) {
    if (month < 1 || month > 12) {
        return {};
    }
    // Day 1 exists in every month of every year.
    return FormatDate(*engine::DateTime::FromParts(2001, month, 1), "LLL");
}

std::string RussianTitleCase(std::string_view text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // With a null iterator ICU finds the words itself. It also lowers the rest of each word, so
    // "НЛО" becomes "Нло".
    unicode.toTitle(nullptr, icu::Locale("ru", "RU"));
    return ToUtf8(unicode);
}

} // namespace selvanor

/*
 * Loads the zodiac signs from JSON and picks one by number or by date. The loader accepts a list
 * only when its order matches the enum and its ranges cover each day of the year exactly once. The
 * lookups lean on that: a date search can stop at the first match, and a sign's number is also its
 * index in the list. With no signs at all, lookups give the manager's empty sign instead of
 * failing.
 */
#include "core/ZodiacPoolerManager.h"

#include "core/DataManager.h"
#include "core/DurableFile.h"

#include <nlohmann/json.hpp>

namespace selvanor {
namespace {

// Works only for a range that runs from one month into the next. For 21.3-19.4, 25.3 passes the
// first half, 10.4 the second, and 20.4 neither. Since the months are never compared in order, a
// range across the new year such as 22.12-20.1 needs no special case.
bool InRange(const ZodiacTimeZone& r, int month, int day) {
    return (month == r.BottomMonthNum && day >= r.BottomDayNum) ||
           (month == r.TopMonthNum && day <= r.TopDayNum);
}

// 2001 is not a leap year, so 29 February is refused as an end of a range. The month is tested
// first, so DaysInMonth only sees 1 to 12.
bool ExistsEveryYear(int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 &&
           day <= engine::DateTime::DaysInMonth(2001, month);
}

} // namespace

// Writes the corrected number back, so a caller can step past either end and carry on from there.
// It jumps to the far end and does not take a remainder: with 12 signs, 12 and 14 both become 0,
// and -1 and -5 both become 11. An empty list leaves the number as it was.
const Zodiac& ZodiacPoolerManager::GetZodiac(int& numOfZodiac) const {
    const int n = static_cast<int>(_zodiacsPreferences.size());
    if (n == 0) {
        return _none;
    }
    if (numOfZodiac >= n) {
        numOfZodiac = 0;
    } else if (numOfZodiac < 0) {
        numOfZodiac = n - 1;
    }
    return _zodiacsPreferences[static_cast<std::size_t>(numOfZodiac)];
}

const Zodiac& ZodiacPoolerManager::ZodiacOfDate(const engine::DateTime& date) const {
    const int month = date.Month();
    const int day = date.Day();
    for (const auto& zodiac : _zodiacsPreferences) {
        if (InRange(zodiac.GetZodiacTimeZone(), month, day)) {
            return zodiac;
        }
    }
    // Reached only when no range claims the date, which a list accepted by LoadZodiacsFromJson
    // rules out.
    return _zodiacsPreferences.empty() ? _none : _zodiacsPreferences.front();
}

// Without a data manager the default date stands in for the birthday, so a sign is still found.
const Zodiac& ZodiacPoolerManager::GetZodiacWithTime() const {
    return ZodiacOfDate(_dataManager != nullptr ? _dataManager->UserBirthday()
                                                : engine::DateTime{});
}

ZodiacLoad LoadZodiacsFromJson(std::string_view text) {
    ZodiacLoad result;
    // Drops the signs read so far, so a result with an error never carries a partial list.
    auto fail = [&](std::string message) {
        result.Zodiacs.clear();
        result.Error = std::move(message);
        return result;
    };
    // Parsing reports bad text through a discarded value, not an exception. Missing fields and
    // wrong types inside a sign do throw, and the catch below turns them into an error naming that
    // sign.
    const auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("signs") ||
        !root["signs"].is_array()) {
        return fail("expected an object with a list \"signs\"");
    }
    const auto& signs = root["signs"];
    // Checked before the loop, which casts each index to the enum.
    if (signs.size() != EnumMembers<ZodiacEnum>::Values.size()) {
        return fail("expected 12 signs, found " + std::to_string(signs.size()));
    }
    for (std::size_t i = 0; i < signs.size(); ++i) {
        const auto& sign = signs[i];
        const std::string where = "sign " + std::to_string(i);
        try {
            const std::string member = sign.at("Member").get<std::string>();
            const auto zodiacNum = sign.at("ZodiacNum").get<std::int32_t>();
            // The position, the stored number and the member name must all agree, so reordering
            // the list in the file is an error.
            if (zodiacNum != static_cast<std::int32_t>(i) ||
                EnumFromName<ZodiacEnum>(member) != static_cast<ZodiacEnum>(i)) {
                return fail(where + ": expected " +
                            std::string(EnumName(static_cast<ZodiacEnum>(i))) +
                            " at this position");
            }
            const auto& time = sign.at("ZodiacTime");
            ZodiacTimeZone range{time.at("BottomDayNum").get<std::int32_t>(),
                                 time.at("BottomMonthNum").get<std::int32_t>(),
                                 time.at("TopDayNum").get<std::int32_t>(),
                                 time.at("TopMonthNum").get<std::int32_t>()};
            // The remainder carries December over to January: 3 % 12 + 1 = 4 and 12 % 12 + 1 = 1.
            // A range within one month is refused because InRange would accept days outside it.
            if (!ExistsEveryYear(range.BottomMonthNum, range.BottomDayNum) ||
                !ExistsEveryYear(range.TopMonthNum, range.TopDayNum) ||
                range.TopMonthNum != range.BottomMonthNum % 12 + 1) {
                return fail(where + ": range " + range.GetString() +
                            " must run from one month into the next on dates of every year");
            }
            const auto& sprite = sign.at("ZodiacSprite");
            result.Zodiacs.emplace_back(SpriteRef{sprite.at("Atlas").get<std::string>(),
                                                  sprite.at("Name").get<std::string>()},
                                        sign.at("ZodiacName").get<std::string>(), range, zodiacNum);
        } catch (const nlohmann::json::exception& e) {
            return fail(where + ": " + e.what());
        }
    }
    // Every day of a leap year, 29 February included, must be claimed by exactly one sign.
    for (int month = 1; month <= 12; ++month) {
        // 2000 is a leap year, so this covers 366 days. If one range ended on 28.2 and the next
        // began on 1.3, 29.2 would have no claims and the list would be refused.
        for (int day = 1; day <= engine::DateTime::DaysInMonth(2000, month); ++day) {
            int claims = 0;
            for (const auto& zodiac : result.Zodiacs) {
                claims += InRange(zodiac.GetZodiacTimeZone(), month, day) ? 1 : 0;
            }
            // Zero claims means a gap between ranges, two or more an overlap.
            if (claims != 1) {
                return fail(std::to_string(day) + "." + std::to_string(month) + " is claimed by " +
                            std::to_string(claims) + " signs");
            }
        }
    }
    return result;
}

ZodiacLoad LoadZodiacsFromFile(const std::filesystem::path& file) {
    FileRead read = ReadWholeFile(file);
    if (read.Status != ReadStatus::Ok) {
        ZodiacLoad result;
        result.Error =
            read.Status == ReadStatus::Absent ? file.string() + " is missing" : read.Error;
        return result;
    }
    // Errors from the text do not know where it came from, so the file's name is put in front.
    ZodiacLoad result = LoadZodiacsFromJson(read.Bytes);
    if (!result.Error.empty()) {
        result.Error = file.string() + ": " + result.Error;
    }
    return result;
}

} // namespace selvanor

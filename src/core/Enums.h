/*
 * Gives each enumeration fixed numbers and converts between a member, its name and its number at
 * compile time or at run time. Each EnumMembers specialization lists its members through
 * SELVANOR_MEMBER, which takes the name from the identifier itself, and MakeMembers turns the list
 * into the constexpr array Values. EnumName, EnumFromName and IsEnumMember scan that array, so a
 * member declared in an enumeration but left out of its table is unknown to all three. A new
 * member therefore goes in both places. Renaming a member also changes the text that is stored or
 * sent under its name.
 */
#pragma once
// The enumerations shared by every part of the app. Member names cross the program's borders
// (stored profile, resource paths, sprite names, analytics), so each enumeration comes with a
// table of its members; EnumName and EnumFromName convert through that table.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace selvanor {

// Runs from 0 to 11 without gaps, so a value can index a twelve-entry list directly. The count
// starts at Aries and not in January: the calendar year opens in Capricorn, 9, so a month number
// cannot stand in for a sign.
enum class ZodiacEnum : std::int32_t {
    Aries = 0,
    Taurus = 1,
    Gemini = 2,
    Cancer = 3,
    Leo = 4,
    Virgo = 5,
    Libra = 6,
    Scorpio = 7,
    Sagittarius = 8,
    Capricorn = 9,
    Aquarius = 10,
    Pisces = 11,
};

// Calendar month number minus one.
enum class MonthsEnum : std::int32_t {
    // Month 3 of a date becomes 2, March, and going back adds one: December, 11, gives month 12.
    January = 0,
    February = 1,
    March = 2,
    April = 3,
    May = 4,
    June = 5,
    July = 6,
    August = 7,
    September = 8,
    October = 9,
    November = 10,
    December = 11,
};

// Starts at the full moon and follows the waning half first; the moon page's eight phase
// pictures are authored in this order.
enum class MoonPhaseEnum : std::int32_t {
    // Phases four steps apart are opposites: FullMoon 0 and NewMoon 4, LastQuater 2 and
    // FirstQuater 6. The cycle closes after 7, so the next phase is (value + 1) % 8.
    FullMoon = 0,
    WaningGibbous = 1,
    LastQuater = 2,
    WaningCrescent = 3,
    // The middle of the cycle: 1 to 3 wane towards it and 5 to 7 wax away from it. A phase counted
    // from the new moon has to be shifted by four, modulo eight, to fit this order: a first
    // quarter counted as 2 becomes 6, and a full moon counted as 4 becomes 0.
    NewMoon = 4,
    WaxingCrescent = 5,
    FirstQuater = 6,
    WaxingGibbous = 7,
};

// The opposite sex is (value + 1) % 2, so these two values are the only ones.
enum class SexEnum : std::int32_t {
    // Male gives (0 + 1) % 2 = 1 and Female gives (1 + 1) % 2 = 0. A third member, or other
    // numbers, would break that rule.
    Male = 0,
    Female = 1,
};

// Stored profiles carry theme names, and the profile reader accepts the numbers as well, so both
// the spelling and the value of a member have to stay as they are for profiles already written to
// remain readable.
enum class ThemeEnum : std::int32_t {
    LigthTheme = 0,
    DarkTheme = 1,
    NeonTheme = 2,
    BlueTheme = 3,
    BrownTheme = 4,
    GoldTheme = 5,
    GreyTheme = 6,
    PinkTheme = 7,
    CoralTheme = 8,
    WinterTheme = 9,
};

// Each value is the distance from today in days plus one: Yesterday is -1 + 1 = 0, Today is 0 + 1
// = 1 and Tomorrow is 1 + 1 = 2.
enum class DayEnum : std::int32_t {
    Yesterday = 0,
    Today = 1,
    Tomorrow = 2,
};

// The main page's three days come first: the main page keeps its day as one of them.
enum class PageEnum : std::int32_t {
    // These three values equal those of DayEnum, so a day and its page can be converted through
    // the number. Renumbering one enumeration without the other would break that match.
    Yesterday = 0,
    Today = 1,
    Tomorrow = 2,
    Moon = 3,
    Main = 4,
    // The three compatibility pages follow the order of CompatibilitiesEnum, five higher:
    // CompatibleLove 5 - 5 = 0 is Love, and CompatibleMarrige 7 - 5 = 2 is Wedding.
    CompatibleLove = 5,
    CompatibleFriendship = 6,
    CompatibleMarrige = 7,
};

// Indexes the result page's authored arrays, which follow this order.
enum class CompatibilitiesEnum : std::int32_t {
    Love = 0,
    Friendship = 1,
    // This kind is named Wedding here and CompatibleMarrige among the pages, so the two
    // enumerations correspond by number and not by name.
    Wedding = 2,
};

// Switching off is the last value, not zero: a zero-initialized NotificationEnum means Seldom, and
// code that tests for "no notifications" has to compare with Disable.
enum class NotificationEnum : std::int32_t {
    Seldom = 0,
    Standart = 1,
    Often = 2,
    Disable = 3,
};

// Zero is a real failure, BadNetwork, and no member means success. A caller that may have nothing
// to report needs to express that outside the enumeration.
enum class ExceptionEnum : std::int32_t {
    BadNetwork = 0,
    NotAvailableReward = 1,
    AdsPending = 2,
};

// The authored colour tables name roles by value, so every value stays with its member, gaps
// (24, 57) included.
enum class TextTypeEnum : std::int32_t {
    MainPage_Zodiac_Name = 0,
    MainPage_Zodiac_Date = 1,
    MainPage_Tomorrow_Button = 2,
    MainPage_Today_Button = 3,
    MainPage_Yerstaday_Button = 4,
    MainPage_Current_Date = 5,
    MainPage_Descritption = 6,
    MainPage_Share = 7,
    MainaPage_Moon = 8,
    MainaPage_Compatibility = 9,
    MoonPage_Zodiac_Name = 10,
    MoonPage_Zodiac_Date = 11,
    MoonPage_Header = 12,
    MoonPage_Current_Date = 13,
    MoonPage_Descritption = 14,
    MoonPage_Share = 15,
    MoonPage_Main = 16,
    MoonPage_Compatibility = 17,
    Compatibility_Description = 18,
    Compatibility_Header = 19,
    Compatibility_Choose_Gender = 20,
    Compatibility_First_Zodiac = 21,
    Compatibility_Second_Zodiac = 22,
    Compatibility_Result = 23,
    // 24 is skipped, so the explicit number matters: counting on from Compatibility_Result would
    // make this 24 and move the roles after it onto their neighbours' colours.
    Comp_Result_First_Zodiac = 25,
    Comp_Result_Second_Zodiac = 26,
    Comp_Result_Percent = 27,
    Comp_Wedding_Percent = 28,
    Comp_Friendship_Percent = 29,
    Comp_Love_Percent = 30,
    Comp_Frindship_Header = 31,
    Comp_Love_Header = 32,
    Comp_Wedding_Header = 33,
    Comp_Wedding_Description = 34,
    Comp_Love_Description = 35,
    Comp_Friendship_Description = 36,
    MainShare_Zodiac_Name = 37,
    MainShare_Zodiac_Date = 38,
    MainShare_Description = 39,
    MainShare_Header = 40,
    MainShare_Share = 41,
    MoonShare_Header = 42,
    MoonShare_Date_Description = 43,
    MoonShare_Allow_Header = 44,
    MoonShare_Ban_Header = 45,
    MoonShare_Allow_Descritption = 46,
    MoonShare_Ban_Descritption = 47,
    MoonShare_Share = 48,
    Comp_Share_Result_First_Zodiac = 49,
    Comp_Share_Result_Second_Zodiac = 50,
    Comp_Share_Result_Percent = 51,
    Comp_Share_Header = 52,
    Comp_Share_Description = 53,
    Comp_Share_Share = 54,
    Settings_Zodiac_Name = 55,
    Settings_Zodiac_Date = 56,
    // 57 is skipped as well. From here on a value is two more than the member's position in the
    // table: this one is 58 at index 56.
    Settings_Change_Date = 58,
    Settings_Change_Gender = 59,
    Settings_Theme = 60,
    Main_Button_Additional = 61,
    Theme_Changer_Header = 62,
};

// Analytics events; only the names leave the program.
enum class AmplitudeEnum : std::int32_t {
    // Numbered implicitly from 0, so inserting an event renumbers those after it. That does no
    // harm while events are identified by name, whereas renaming one makes it a different event in
    // the recorded data.
    First_login,
    Session_start,
    Registration_started,
    Registration_gender,
    Registration_birthday,
    Registration_notifications,
    Registration_notifications_confirm,
    Horoscope_today,
    Horoscope_yesterday,
    Horoscope_tomorrow,
    Horoscope_switch_sign,
    Share_button,
    Share_confirm,
    Settings_open,
    Settings_change_birthday,
    Settings_change_gender,
    Settings_change_theme,
    Settings_close,
    Moon_open,
    Compatibility_open,
    Compatibility_check,
    Ads_interstitial_show,
    Ads_compatibility_reward_show,
    Ads_compatibility_reward_success,
    Ads_theme_show,
    Ads_theme_success,
    Rate_App_Show,
    No_Reward_Ads_available,
    No_Network_Connection,
    Theme_Popup,
    Japan_Open,
};

// The member table of an enumeration: every member with its name, in declaration order.
template <class E> struct EnumMembers;

// The primary EnumMembers is declared but not defined, so for an enumeration without a table the
// expression is invalid and the concept is simply false. A new specialization has to appear before
// the first use of the concept or of a lookup for that enumeration.
template <class E>
concept NamedEnum = requires {
    EnumMembers<E>::Values;
};

// One row of a table. Name views the string literal made by the macro, which lives as long as the
// program, so a name handed out by EnumName can be kept without copying. It is an aggregate, which
// is what lets the macro fill it with plain braces.
template <class E> struct EnumMember {
    E Value;
    std::string_view Name;
};

namespace detail {
// Takes the built-in array by reference so that the compiler deduces N from the initializer; no
// table has to state its own length. The result is a std::array, which can be returned by value
// and offers size() for the checks at the end.
template <class E, std::size_t N>
constexpr std::array<EnumMember<E>, N> MakeMembers(const EnumMember<E> (&members)[N]) {
    std::array<EnumMember<E>, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = members[i];
    }
    return out;
}
} // namespace detail

// SELVANOR_MEMBER(E, Leo) in the zodiac table becomes the pair ZodiacEnum::Leo and "Leo". Writing
// the identifier once keeps value and name in step, and an identifier that is no member of E does
// not compile. E is the alias that each specialization declares for its own enumeration.
#define SELVANOR_MEMBER(E, m)                                                                      \
    EnumMember<E> {                                                                                \
        E::m, #m                                                                                   \
    }

template <> struct EnumMembers<ZodiacEnum> {
    using E = ZodiacEnum;
    // List exists to have its entries counted by the compiler; the lookups read Values instead.
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, Aries),       SELVANOR_MEMBER(E, Taurus),
        SELVANOR_MEMBER(E, Gemini),      SELVANOR_MEMBER(E, Cancer),
        SELVANOR_MEMBER(E, Leo),         SELVANOR_MEMBER(E, Virgo),
        SELVANOR_MEMBER(E, Libra),       SELVANOR_MEMBER(E, Scorpio),
        SELVANOR_MEMBER(E, Sagittarius), SELVANOR_MEMBER(E, Capricorn),
        SELVANOR_MEMBER(E, Aquarius),    SELVANOR_MEMBER(E, Pisces),
    };
    // NamedEnum tests for exactly this name, so a new table has to call its array Values too.
    static constexpr auto Values = detail::MakeMembers(List);
};

// The names are the English ones whatever the user's language: EnumFromName turns "March" into 2,
// and EnumName turns 2 back into "March".
template <> struct EnumMembers<MonthsEnum> {
    using E = MonthsEnum;
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, January), SELVANOR_MEMBER(E, February), SELVANOR_MEMBER(E, March),
        SELVANOR_MEMBER(E, April),   SELVANOR_MEMBER(E, May),      SELVANOR_MEMBER(E, June),
        SELVANOR_MEMBER(E, July),    SELVANOR_MEMBER(E, August),   SELVANOR_MEMBER(E, September),
        SELVANOR_MEMBER(E, October), SELVANOR_MEMBER(E, November), SELVANOR_MEMBER(E, December),
    };
    static constexpr auto Values = detail::MakeMembers(List);
};

// Lookups use the spelling declared above: "LastQuater" and "FirstQuater" are found, and any other
// spelling yields nullopt.
template <> struct EnumMembers<MoonPhaseEnum> {
    using E = MoonPhaseEnum;
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, FullMoon),    SELVANOR_MEMBER(E, WaningGibbous),
        SELVANOR_MEMBER(E, LastQuater),  SELVANOR_MEMBER(E, WaningCrescent),
        SELVANOR_MEMBER(E, NewMoon),     SELVANOR_MEMBER(E, WaxingCrescent),
        SELVANOR_MEMBER(E, FirstQuater), SELVANOR_MEMBER(E, WaxingGibbous),
    };
    static constexpr auto Values = detail::MakeMembers(List);
};

template <> struct EnumMembers<SexEnum> {
    using E = SexEnum;
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, Male),
        SELVANOR_MEMBER(E, Female),
    };
    static constexpr auto Values = detail::MakeMembers(List);
};

// The order matters beyond lookups: DefaultAuthoredThemes walks this table and returns its themes
// in the same sequence.
template <> struct EnumMembers<ThemeEnum> {
    using E = ThemeEnum;
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, LigthTheme), SELVANOR_MEMBER(E, DarkTheme),
        SELVANOR_MEMBER(E, NeonTheme),  SELVANOR_MEMBER(E, BlueTheme),
        SELVANOR_MEMBER(E, BrownTheme), SELVANOR_MEMBER(E, GoldTheme),
        SELVANOR_MEMBER(E, GreyTheme),  SELVANOR_MEMBER(E, PinkTheme),
        SELVANOR_MEMBER(E, CoralTheme), SELVANOR_MEMBER(E, WinterTheme),
    };
    static constexpr auto Values = detail::MakeMembers(List);
};

template <> struct EnumMembers<DayEnum> {
    using E = DayEnum;
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, Yesterday),
        SELVANOR_MEMBER(E, Today),
        SELVANOR_MEMBER(E, Tomorrow),
    };
    static constexpr auto Values = detail::MakeMembers(List);
};

// Yesterday, Today and Tomorrow are also names in DayEnum. Each type has its own table, so the
// template argument of EnumFromName decides which enumeration such a name belongs to.
template <> struct EnumMembers<PageEnum> {
    using E = PageEnum;
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, Yesterday),
        SELVANOR_MEMBER(E, Today),
        SELVANOR_MEMBER(E, Tomorrow),
        SELVANOR_MEMBER(E, Moon),
        SELVANOR_MEMBER(E, Main),
        SELVANOR_MEMBER(E, CompatibleLove),
        SELVANOR_MEMBER(E, CompatibleFriendship),
        SELVANOR_MEMBER(E, CompatibleMarrige),
    };
    static constexpr auto Values = detail::MakeMembers(List);
};

template <> struct EnumMembers<CompatibilitiesEnum> {
    using E = CompatibilitiesEnum;
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, Love),
        SELVANOR_MEMBER(E, Friendship),
        SELVANOR_MEMBER(E, Wedding),
    };
    static constexpr auto Values = detail::MakeMembers(List);
};

template <> struct EnumMembers<NotificationEnum> {
    using E = NotificationEnum;
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, Seldom),
        SELVANOR_MEMBER(E, Standart),
        SELVANOR_MEMBER(E, Often),
        SELVANOR_MEMBER(E, Disable),
    };
    static constexpr auto Values = detail::MakeMembers(List);
};

template <> struct EnumMembers<ExceptionEnum> {
    using E = ExceptionEnum;
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, BadNetwork),
        SELVANOR_MEMBER(E, NotAvailableReward),
        SELVANOR_MEMBER(E, AdsPending),
    };
    static constexpr auto Values = detail::MakeMembers(List);
};

// Because of the gaps, a position in this table is not a value: Values[24] holds
// Comp_Result_First_Zodiac, whose value is 25. Search by the Value field and do not index the
// array with EnumValue.
template <> struct EnumMembers<TextTypeEnum> {
    using E = TextTypeEnum;
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, MainPage_Zodiac_Name),
        SELVANOR_MEMBER(E, MainPage_Zodiac_Date),
        SELVANOR_MEMBER(E, MainPage_Tomorrow_Button),
        SELVANOR_MEMBER(E, MainPage_Today_Button),
        SELVANOR_MEMBER(E, MainPage_Yerstaday_Button),
        SELVANOR_MEMBER(E, MainPage_Current_Date),
        SELVANOR_MEMBER(E, MainPage_Descritption),
        SELVANOR_MEMBER(E, MainPage_Share),
        SELVANOR_MEMBER(E, MainaPage_Moon),
        SELVANOR_MEMBER(E, MainaPage_Compatibility),
        SELVANOR_MEMBER(E, MoonPage_Zodiac_Name),
        SELVANOR_MEMBER(E, MoonPage_Zodiac_Date),
        SELVANOR_MEMBER(E, MoonPage_Header),
        SELVANOR_MEMBER(E, MoonPage_Current_Date),
        SELVANOR_MEMBER(E, MoonPage_Descritption),
        SELVANOR_MEMBER(E, MoonPage_Share),
        SELVANOR_MEMBER(E, MoonPage_Main),
        SELVANOR_MEMBER(E, MoonPage_Compatibility),
        SELVANOR_MEMBER(E, Compatibility_Description),
        SELVANOR_MEMBER(E, Compatibility_Header),
        SELVANOR_MEMBER(E, Compatibility_Choose_Gender),
        SELVANOR_MEMBER(E, Compatibility_First_Zodiac),
        SELVANOR_MEMBER(E, Compatibility_Second_Zodiac),
        SELVANOR_MEMBER(E, Compatibility_Result),
        SELVANOR_MEMBER(E, Comp_Result_First_Zodiac),
        SELVANOR_MEMBER(E, Comp_Result_Second_Zodiac),
        SELVANOR_MEMBER(E, Comp_Result_Percent),
        SELVANOR_MEMBER(E, Comp_Wedding_Percent),
        SELVANOR_MEMBER(E, Comp_Friendship_Percent),
        SELVANOR_MEMBER(E, Comp_Love_Percent),
        SELVANOR_MEMBER(E, Comp_Frindship_Header),
        SELVANOR_MEMBER(E, Comp_Love_Header),
        SELVANOR_MEMBER(E, Comp_Wedding_Header),
        SELVANOR_MEMBER(E, Comp_Wedding_Description),
        SELVANOR_MEMBER(E, Comp_Love_Description),
        SELVANOR_MEMBER(E, Comp_Friendship_Description),
        SELVANOR_MEMBER(E, MainShare_Zodiac_Name),
        SELVANOR_MEMBER(E, MainShare_Zodiac_Date),
        SELVANOR_MEMBER(E, MainShare_Description),
        SELVANOR_MEMBER(E, MainShare_Header),
        SELVANOR_MEMBER(E, MainShare_Share),
        SELVANOR_MEMBER(E, MoonShare_Header),
        SELVANOR_MEMBER(E, MoonShare_Date_Description),
        SELVANOR_MEMBER(E, MoonShare_Allow_Header),
        SELVANOR_MEMBER(E, MoonShare_Ban_Header),
        SELVANOR_MEMBER(E, MoonShare_Allow_Descritption),
        SELVANOR_MEMBER(E, MoonShare_Ban_Descritption),
        SELVANOR_MEMBER(E, MoonShare_Share),
        SELVANOR_MEMBER(E, Comp_Share_Result_First_Zodiac),
        SELVANOR_MEMBER(E, Comp_Share_Result_Second_Zodiac),
        SELVANOR_MEMBER(E, Comp_Share_Result_Percent),
        SELVANOR_MEMBER(E, Comp_Share_Header),
        SELVANOR_MEMBER(E, Comp_Share_Description),
        SELVANOR_MEMBER(E, Comp_Share_Share),
        SELVANOR_MEMBER(E, Settings_Zodiac_Name),
        SELVANOR_MEMBER(E, Settings_Zodiac_Date),
        SELVANOR_MEMBER(E, Settings_Change_Date),
        SELVANOR_MEMBER(E, Settings_Change_Gender),
        SELVANOR_MEMBER(E, Settings_Theme),
        SELVANOR_MEMBER(E, Main_Button_Additional),
        SELVANOR_MEMBER(E, Theme_Changer_Header),
    };
    static constexpr auto Values = detail::MakeMembers(List);
};

// RecordEvent in the JSON lines sink writes nothing about an event but its time and this name. An
// event missing from the list would be recorded with an empty name.
template <> struct EnumMembers<AmplitudeEnum> {
    using E = AmplitudeEnum;
    static constexpr EnumMember<E> List[] = {
        SELVANOR_MEMBER(E, First_login),
        SELVANOR_MEMBER(E, Session_start),
        SELVANOR_MEMBER(E, Registration_started),
        SELVANOR_MEMBER(E, Registration_gender),
        SELVANOR_MEMBER(E, Registration_birthday),
        SELVANOR_MEMBER(E, Registration_notifications),
        SELVANOR_MEMBER(E, Registration_notifications_confirm),
        SELVANOR_MEMBER(E, Horoscope_today),
        SELVANOR_MEMBER(E, Horoscope_yesterday),
        SELVANOR_MEMBER(E, Horoscope_tomorrow),
        SELVANOR_MEMBER(E, Horoscope_switch_sign),
        SELVANOR_MEMBER(E, Share_button),
        SELVANOR_MEMBER(E, Share_confirm),
        SELVANOR_MEMBER(E, Settings_open),
        SELVANOR_MEMBER(E, Settings_change_birthday),
        SELVANOR_MEMBER(E, Settings_change_gender),
        SELVANOR_MEMBER(E, Settings_change_theme),
        SELVANOR_MEMBER(E, Settings_close),
        SELVANOR_MEMBER(E, Moon_open),
        SELVANOR_MEMBER(E, Compatibility_open),
        SELVANOR_MEMBER(E, Compatibility_check),
        SELVANOR_MEMBER(E, Ads_interstitial_show),
        SELVANOR_MEMBER(E, Ads_compatibility_reward_show),
        SELVANOR_MEMBER(E, Ads_compatibility_reward_success),
        SELVANOR_MEMBER(E, Ads_theme_show),
        SELVANOR_MEMBER(E, Ads_theme_success),
        SELVANOR_MEMBER(E, Rate_App_Show),
        SELVANOR_MEMBER(E, No_Reward_Ads_available),
        SELVANOR_MEMBER(E, No_Network_Connection),
        SELVANOR_MEMBER(E, Theme_Popup),
        SELVANOR_MEMBER(E, Japan_Open),
    };
    static constexpr auto Values = detail::MakeMembers(List);
};

#undef SELVANOR_MEMBER

// The member name of a value, exactly as declared; "" for a value that is no member.
template <class E> constexpr std::string_view EnumName(E value) {
    // Puts a readable reason into the compiler's output when an enumeration has no table.
    static_assert(NamedEnum<E>, "EnumName needs an enumeration with a member table");
    // A linear scan is enough for tables of this size; the longest has 61 rows. A number cast to
    // the enumeration without being a member, such as TextTypeEnum 24, matches no row and falls
    // through to the end.
    for (const auto& member : EnumMembers<E>::Values) {
        if (member.Value == value) {
            return member.Name;
        }
    }
    // The default view has length zero and a null data pointer, so test it with empty() and do not
    // hand data() to a function that expects a C string.
    return {};
}

// The value of a member name, matched exactly (letter case included); nullopt for an unknown
// name.
template <class E> constexpr std::optional<E> EnumFromName(std::string_view name) {
    static_assert(NamedEnum<E>, "EnumFromName needs an enumeration with a member table");
    for (const auto& member : EnumMembers<E>::Values) {
        // Compares byte for byte: "Aries" is found, "aries" is not. The profile reader adds its
        // own pass that ignores letter case when this one fails.
        if (member.Name == name) {
            return member.Value;
        }
    }
    return std::nullopt;
}

// The numeric value of a member, for indexing authored lists.
template <class E> constexpr std::int32_t EnumValue(E value) {
    // The enumerations in this header have std::int32_t as underlying type, so the cast loses
    // nothing. For TextTypeEnum the list being indexed needs room for the gaps: 63 slots for
    // values up to 62.
    return static_cast<std::int32_t>(value);
}

// Whether a raw number is the value of some member (the tables have gaps, e.g. TextTypeEnum 24).
template <class E> constexpr bool IsEnumMember(std::int32_t value) {
    // Call this before casting an outside number to E. With a fixed underlying type the cast
    // itself accepts every 32-bit number, so a bad value would go unnoticed until some later
    // lookup.
    for (const auto& member : EnumMembers<E>::Values) {
        if (static_cast<std::int32_t>(member.Value) == value) {
            return true;
        }
    }
    return false;
}

// These checks count the rows of the table, not the members of the enumeration. They stop a row
// from being dropped or added unnoticed, but a member declared above and not listed still passes.
static_assert(EnumMembers<ZodiacEnum>::Values.size() == 12);
// Values 0 to 62 are 63 numbers; without 24 and 57, 61 members remain.
static_assert(EnumMembers<TextTypeEnum>::Values.size() == 61);
static_assert(EnumMembers<AmplitudeEnum>::Values.size() == 31);

} // namespace selvanor

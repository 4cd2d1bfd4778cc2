/*
 * Pins the name, the number and the position of the members of each enumeration tested here.
 * Expected rows written out by hand go through one template helper, which compares them with the
 * enum's own table and converts in both directions. Further tests cover numbers that are skipped,
 * names and numbers without a member, and repeated names. A rename, a reordering or a new member
 * therefore needs a matching change in the rows here.
 */
#include "core/Enums.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace selvanor {
namespace {

// Compares row i with member i, so order matters as well as content. For {"Scorpio", 7} the eighth
// member must carry that name and number, the number 7 must convert to "Scorpio", and "Scorpio"
// must convert back to 7. Each enum needs its complete list, since a missing row already fails the
// size check.
template <class E> void ExpectTable(const std::vector<std::pair<std::string, int>>& expected) {
    const auto& members = EnumMembers<E>::Values;
    // The loop indexes members by the length of expected, so the sizes must match first. A failed
    // assertion leaves only this helper, and the calling test goes on with its next table.
    ASSERT_EQ(members.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [name, value] = expected[i];
        EXPECT_EQ(members[i].Name, name);
        EXPECT_EQ(EnumValue(members[i].Value), value) << name;
        // Starts from the bare number rather than from the table entry, so the lookup by value is
        // tested on its own.
        EXPECT_EQ(EnumName(static_cast<E>(value)), name);
        auto back = EnumFromName<E>(name);
        // The value is read from the optional on the next line, so an unknown name has to stop
        // here.
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_EQ(EnumValue(*back), value) << name;
    }
}

TEST(EnumsTest, SmallEnumerationsCarryTheirNamesAndValues) {
    // The signs count from Aries at 0, so Pisces, the twelfth, is 11.
    ExpectTable<ZodiacEnum>({{"Aries", 0},
                             {"Taurus", 1},
                             {"Gemini", 2},
                             {"Cancer", 3},
                             {"Leo", 4},
                             {"Virgo", 5},
                             {"Libra", 6},
                             {"Scorpio", 7},
                             {"Sagittarius", 8},
                             {"Capricorn", 9},
                             {"Aquarius", 10},
                             {"Pisces", 11}});
    // Months count from zero, one less than the usual calendar number: March is 2 and December is
    // 11.
    ExpectTable<MonthsEnum>({{"January", 0},
                             {"February", 1},
                             {"March", 2},
                             {"April", 3},
                             {"May", 4},
                             {"June", 5},
                             {"July", 6},
                             {"August", 7},
                             {"September", 8},
                             {"October", 9},
                             {"November", 10},
                             {"December", 11}});
    // The cycle starts at the full moon, not at the new moon, which is 4. Names are compared
    // letter by letter, so LastQuater and FirstQuater must be spelled here exactly as in the enum.
    ExpectTable<MoonPhaseEnum>({{"FullMoon", 0},
                                {"WaningGibbous", 1},
                                {"LastQuater", 2},
                                {"WaningCrescent", 3},
                                {"NewMoon", 4},
                                {"WaxingCrescent", 5},
                                {"FirstQuater", 6},
                                {"WaxingGibbous", 7}});
    ExpectTable<SexEnum>({{"Male", 0}, {"Female", 1}});
    // The same names appear as text in the authored theme list, where LigthTheme is also spelled
    // this way. Changing a name in the enum alone would leave that text without a match.
    ExpectTable<ThemeEnum>({{"LigthTheme", 0},
                            {"DarkTheme", 1},
                            {"NeonTheme", 2},
                            {"BlueTheme", 3},
                            {"BrownTheme", 4},
                            {"GoldTheme", 5},
                            {"GreyTheme", 6},
                            {"PinkTheme", 7},
                            {"CoralTheme", 8},
                            {"WinterTheme", 9}});
    ExpectTable<DayEnum>({{"Yesterday", 0}, {"Today", 1}, {"Tomorrow", 2}});
    // The first three pages share names and numbers with DayEnum, but the two are separate types
    // with separate tables, so a change to one has to be repeated in the other by hand.
    ExpectTable<PageEnum>({{"Yesterday", 0},
                           {"Today", 1},
                           {"Tomorrow", 2},
                           {"Moon", 3},
                           {"Main", 4},
                           {"CompatibleLove", 5},
                           {"CompatibleFriendship", 6},
                           {"CompatibleMarrige", 7}});
    // These numbers do not line up with the compatibility pages above: Love is 0 here while
    // CompatibleLove is 5, and the third entry is called Wedding here but CompatibleMarrige there.
    ExpectTable<CompatibilitiesEnum>({{"Love", 0}, {"Friendship", 1}, {"Wedding", 2}});
    // Disable is the last value, 3, and not 0, so a zero means Seldom and not that notifications
    // are off.
    ExpectTable<NotificationEnum>({{"Seldom", 0}, {"Standart", 1}, {"Often", 2}, {"Disable", 3}});
    ExpectTable<ExceptionEnum>({{"BadNetwork", 0}, {"NotAvailableReward", 1}, {"AdsPending", 2}});
}

TEST(EnumsTest, TextTypeKeepsItsValuesAcrossTheGaps) {
    // The numbers 24 and 57 are skipped, so position and number drift apart.
    // Comp_Result_First_Zodiac is at index 24 with number 25, and Settings_Change_Date is at index
    // 56 with number 58. The 61 rows therefore end at 62. Closing a gap would renumber all members
    // after it.
    ExpectTable<TextTypeEnum>({{"MainPage_Zodiac_Name", 0},
                               {"MainPage_Zodiac_Date", 1},
                               {"MainPage_Tomorrow_Button", 2},
                               {"MainPage_Today_Button", 3},
                               {"MainPage_Yerstaday_Button", 4},
                               {"MainPage_Current_Date", 5},
                               {"MainPage_Descritption", 6},
                               {"MainPage_Share", 7},
                               {"MainaPage_Moon", 8},
                               {"MainaPage_Compatibility", 9},
                               {"MoonPage_Zodiac_Name", 10},
                               {"MoonPage_Zodiac_Date", 11},
                               {"MoonPage_Header", 12},
                               {"MoonPage_Current_Date", 13},
                               {"MoonPage_Descritption", 14},
                               {"MoonPage_Share", 15},
                               {"MoonPage_Main", 16},
                               {"MoonPage_Compatibility", 17},
                               {"Compatibility_Description", 18},
                               {"Compatibility_Header", 19},
                               {"Compatibility_Choose_Gender", 20},
                               {"Compatibility_First_Zodiac", 21},
                               {"Compatibility_Second_Zodiac", 22},
                               {"Compatibility_Result", 23},
                               {"Comp_Result_First_Zodiac", 25},
                               {"Comp_Result_Second_Zodiac", 26},
                               {"Comp_Result_Percent", 27},
                               {"Comp_Wedding_Percent", 28},
                               {"Comp_Friendship_Percent", 29},
                               {"Comp_Love_Percent", 30},
                               {"Comp_Frindship_Header", 31},
                               {"Comp_Love_Header", 32},
                               {"Comp_Wedding_Header", 33},
                               {"Comp_Wedding_Description", 34},
                               {"Comp_Love_Description", 35},
                               {"Comp_Friendship_Description", 36},
                               {"MainShare_Zodiac_Name", 37},
                               {"MainShare_Zodiac_Date", 38},
                               {"MainShare_Description", 39},
                               {"MainShare_Header", 40},
                               {"MainShare_Share", 41},
                               {"MoonShare_Header", 42},
                               {"MoonShare_Date_Description", 43},
                               {"MoonShare_Allow_Header", 44},
                               {"MoonShare_Ban_Header", 45},
                               {"MoonShare_Allow_Descritption", 46},
                               {"MoonShare_Ban_Descritption", 47},
                               {"MoonShare_Share", 48},
                               {"Comp_Share_Result_First_Zodiac", 49},
                               {"Comp_Share_Result_Second_Zodiac", 50},
                               {"Comp_Share_Result_Percent", 51},
                               {"Comp_Share_Header", 52},
                               {"Comp_Share_Description", 53},
                               {"Comp_Share_Share", 54},
                               {"Settings_Zodiac_Name", 55},
                               {"Settings_Zodiac_Date", 56},
                               {"Settings_Change_Date", 58},
                               {"Settings_Change_Gender", 59},
                               {"Settings_Theme", 60},
                               {"Main_Button_Additional", 61},
                               {"Theme_Changer_Header", 62}});
    // A number inside the range is not enough to be a member: both gaps must be refused although
    // their neighbours exist.
    EXPECT_FALSE(IsEnumMember<TextTypeEnum>(24));
    EXPECT_FALSE(IsEnumMember<TextTypeEnum>(57));
    EXPECT_TRUE(IsEnumMember<TextTypeEnum>(58));
}

// The number of each name is its place in this list, so First_login is 0 and Japan_Open, the last
// of 31, is 30. A name inserted in the middle would shift all later numbers, while one added at
// the end leaves the others alone.
TEST(EnumsTest, AmplitudeMembersAreInOrderFromZero) {
    const char* names[] = {"First_login",
                           "Session_start",
                           "Registration_started",
                           "Registration_gender",
                           "Registration_birthday",
                           "Registration_notifications",
                           "Registration_notifications_confirm",
                           "Horoscope_today",
                           "Horoscope_yesterday",
                           "Horoscope_tomorrow",
                           "Horoscope_switch_sign",
                           "Share_button",
                           "Share_confirm",
                           "Settings_open",
                           "Settings_change_birthday",
                           "Settings_change_gender",
                           "Settings_change_theme",
                           "Settings_close",
                           "Moon_open",
                           "Compatibility_open",
                           "Compatibility_check",
                           "Ads_interstitial_show",
                           "Ads_compatibility_reward_show",
                           "Ads_compatibility_reward_success",
                           "Ads_theme_show",
                           "Ads_theme_success",
                           "Rate_App_Show",
                           "No_Reward_Ads_available",
                           "No_Network_Connection",
                           "Theme_Popup",
                           "Japan_Open"};
    // The rows are built from the index, which keeps the numbers free of gaps by construction.
    std::vector<std::pair<std::string, int>> expected;
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i) {
        expected.emplace_back(names[i], i);
    }
    ExpectTable<AmplitudeEnum>(expected);
}

TEST(EnumsTest, UnknownNamesAndValuesAreReportedNotGuessed) {
    EXPECT_FALSE(EnumFromName<ZodiacEnum>("scorpio").has_value()); // letter case counts
    // The usual spelling is not a member; only LigthTheme is, and a near match must not be
    // accepted.
    EXPECT_FALSE(EnumFromName<ThemeEnum>("LightTheme").has_value());
    EXPECT_FALSE(EnumFromName<MoonPhaseEnum>("").has_value());
    // The trailing space counts, so names are not trimmed before the lookup.
    EXPECT_FALSE(EnumFromName<SexEnum>("Male ").has_value());
    // 12 is one past Pisces. A number without a member gives an empty name, and no member listed
    // here has one, so the two cases cannot be confused.
    EXPECT_EQ(EnumName(static_cast<ZodiacEnum>(12)), "");
    EXPECT_EQ(EnumName(static_cast<SexEnum>(-1)), "");
    // A skipped number inside the range is treated like one outside it.
    EXPECT_EQ(EnumName(static_cast<TextTypeEnum>(57)), "");
}

TEST(EnumsTest, MemberNamesAreUniqueWithinEachEnumeration) {
    // A set keeps equal names once, so a repeated name makes it smaller than the table. Two
    // members with one name would leave EnumFromName with no single right answer.
    auto unique = [](const auto& members) {
        std::set<std::string_view> names;
        for (const auto& m : members) {
            names.insert(m.Name);
        }
        return names.size() == members.size();
    };
    EXPECT_TRUE(unique(EnumMembers<TextTypeEnum>::Values));
    EXPECT_TRUE(unique(EnumMembers<AmplitudeEnum>::Values));
    EXPECT_TRUE(unique(EnumMembers<PageEnum>::Values));
}

} // namespace
} // namespace selvanor

/*
 * Holds the shipped theme list and the built-in one to the same content, then feeds the parser
 * malformed lists that it must refuse as a whole. The shipped text goes from disk through the
 * parser and is compared with the defaults and with the enum table.
 */
#include "core/PlayerData.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace selvanor {
namespace {

// Reads raw bytes. A file that cannot be opened gives an empty string, which the parser refuses,
// so a missing resource shows up as a parse error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AuthoredThemesTest, ANewUserHasTheLightTheDarkAndTheBlueThemeOpen) {
    const auto shipped =
        ParseAuthoredThemes(ReadFile(SELVANOR_SOURCE_RESOURCES "/themes/authored_themes.json"));
    ASSERT_TRUE(shipped) << shipped.ErrorMessage();
    // The built-in list and the shipped one agree, so a missing file changes nothing.
    EXPECT_EQ(*shipped, DefaultAuthoredThemes());
    // The loop indexes both lists with i, so equal sizes must be certain first.
    ASSERT_EQ(shipped->size(), EnumMembers<ThemeEnum>::Values.size());
    for (std::size_t i = 0; i < shipped->size(); ++i) {
        const ThemeData& entry = (*shipped)[i];
        EXPECT_EQ(entry.ThemeState, EnumMembers<ThemeEnum>::Values[i].Value);
        const bool open = entry.ThemeState == ThemeEnum::LigthTheme ||
                          entry.ThemeState == ThemeEnum::DarkTheme ||
                          entry.ThemeState == ThemeEnum::BlueTheme;
        EXPECT_EQ(entry.IsThemeOpen, open) << EnumName(entry.ThemeState);
    }
}

TEST(AuthoredThemesTest, AListThatCannotBeTrustedIsAnError) {
    const char* bad[] = {
        "",
        "[]",
        R"({"Themes": []})",
        R"({"Themes": {"ThemeState": "DarkTheme"}})",
        R"({"Themes": [{"ThemeState": "DarkTheme"}]})",
        R"({"Themes": [{"ThemeState": "darktheme", "IsThemeOpen": true}]})",
        R"({"Themes": [{"ThemeState": "PurpleTheme", "IsThemeOpen": true}]})",
        R"({"Themes": [{"ThemeState": 1, "IsThemeOpen": true}]})",
        R"({"Themes": [{"ThemeState": "DarkTheme", "IsThemeOpen": "yes"}]})",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(ParseAuthoredThemes(text)) << text;
    }
    // A valid list need not name every theme or follow enum order: GoldTheme before LigthTheme
    // comes back in file order.
    const auto two = ParseAuthoredThemes(
        R"({"Themes": [{"ThemeState": "GoldTheme", "IsThemeOpen": true},
                       {"ThemeState": "LigthTheme", "IsThemeOpen": false}]})");
    ASSERT_TRUE(two) << two.ErrorMessage();
    EXPECT_EQ(*two, (std::vector<ThemeData>{{ThemeEnum::GoldTheme, true},
                                            {ThemeEnum::LigthTheme, false}}));
}

} // namespace
} // namespace selvanor

/*
 * Checks which sprite atlas and which text colour come out for the theme currently set on a
 * DataManager. A test switches the theme with SetTheme, then asks a SpriteManager or
 * ThemeTextColorManager built on that same DataManager, so the answer has to follow the switch
 * without the manager being rebuilt. Sprites come from the resource folders, while colours come
 * from tables written in the test, from a reader callback or from the shipped tables. The closing
 * tests put themed components on a scene element and parse colour tables from JSON text.
 */
#include "SceneFixture.h"
#include "theme/ThemeObject.h"
#include "theme/ThemeText.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace selvanor::parts_test {
namespace {

// The two theme services over a profile and the shipped atlases and colour tables.
class ThemeResourcesTest : public ::testing::Test {
protected:
    // The time callback returns one fixed moment, so results do not depend on the day of the run.
    // No theme is set here, so a test that never calls SetTheme sees what a fresh profile gives.
    ThemeResourcesTest()
        : dataManager(
              folder.Path(), "theme-test", [] { return At(2027, 1, 1); }, &log),
          resources({SourceResources(), GeneratedResources()}),
          sprites(dataManager, SpriteManager::StandardAtlases(resources)) {}

    // Declaration order is construction order: dataManager needs folder's path and log's address,
    // and sprites needs dataManager and resources. Moving a member above something it uses would
    // hand it an object that is not built yet.
    test_support::TempDir folder;
    std::ostringstream log;
    DataManager dataManager;
    engine::Resources resources;
    SpriteManager sprites;
};

// Female is asked for under two themes and must keep its sprite name while the atlas changes,
// which shows that the theme picks the atlas and the sex picks the name.
TEST_F(ThemeResourcesTest, SexSpriteComesFromTheCurrentThemesAtlas) {
    struct Case {
        ThemeEnum theme;
        SexEnum sex;
        const char* name;
    };
    const Case cases[] = {
        {ThemeEnum::GoldTheme, SexEnum::Female, "Female"},
        {ThemeEnum::LigthTheme, SexEnum::Female, "Female"},
        {ThemeEnum::GoldTheme, SexEnum::Male, "Male"},
        {ThemeEnum::WinterTheme, SexEnum::Male, "Male"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.theme)) + " " + c.name);
        dataManager.SetTheme(c.theme);
        const auto sprite = sprites.GetSexSprite(c.sex);
        // The fatal form is needed because the next lines dereference the sprite; it also ends the
        // whole test, so later cases are not tried.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Atlas(), EnumName(c.theme));
        EXPECT_EQ(sprite->Name(), c.name);
    }
}

// Repeats the same lookups under each theme and expects the same shared atlas. The index is
// appended to a prefix, so 7 gives "Circle_7" and 11 gives "Rects_11"; note the plural in the
// second prefix.
TEST_F(ThemeResourcesTest, SignBackgroundsIgnoreTheTheme) {
    for (const auto& theme : EnumMembers<ThemeEnum>::Values) {
        SCOPED_TRACE(std::string(theme.Name));
        dataManager.SetTheme(theme.Value);
        const auto circle0 = sprites.GetZodiacCircleBackGroundSprite(0);
        const auto circle7 = sprites.GetZodiacCircleBackGroundSprite(7);
        const auto rect11 = sprites.GetZodiacRectBackGroundSprite(11);
        ASSERT_NE(circle0, nullptr);
        ASSERT_NE(circle7, nullptr);
        ASSERT_NE(rect11, nullptr);
        EXPECT_EQ(circle0->Atlas(), "zodiac_backgrounds");
        EXPECT_EQ(circle0->Name(), "Circle_0");
        EXPECT_EQ(circle7->Name(), "Circle_7");
        EXPECT_EQ(rect11->Atlas(), "zodiac_backgrounds");
        EXPECT_EQ(rect11->Name(), "Rects_11");
    }
    // The same twelve indices every sign list uses; nothing beyond them.
    for (int index = 0; index < 12; ++index) {
        EXPECT_NE(sprites.GetZodiacCircleBackGroundSprite(index), nullptr) << index;
        EXPECT_NE(sprites.GetZodiacRectBackGroundSprite(index), nullptr) << index;
    }
    // 12 and -1 are the nearest values outside the range 0 to 11. They must give null rather than
    // wrap round to another sign.
    EXPECT_EQ(sprites.GetZodiacCircleBackGroundSprite(12), nullptr);
    EXPECT_EQ(sprites.GetZodiacRectBackGroundSprite(-1), nullptr);
}

// The light sprite fetched first still reports its own atlas after the switch to neon, so a theme
// change affects later calls and not sprites already handed out.
TEST_F(ThemeResourcesTest, EachCallReadsTheThemeAnew) {
    dataManager.SetTheme(ThemeEnum::LigthTheme);
    const auto light = sprites.GetThemeSprite("daybutt");
    dataManager.SetTheme(ThemeEnum::NeonTheme);
    const auto neon = sprites.GetThemeSprite("daybutt");
    ASSERT_NE(light, nullptr);
    ASSERT_NE(neon, nullptr);
    EXPECT_EQ(light->Atlas(), "LigthTheme");
    EXPECT_EQ(neon->Atlas(), "NeonTheme");
    EXPECT_NE(light->File(), neon->File());
    dataManager.SetTheme(ThemeEnum::LigthTheme);
    // Compares the handles themselves, so returning to a theme has to yield the same sprite as
    // before and not a fresh equal one.
    EXPECT_EQ(sprites.GetThemeSprite("daybutt"), light);
}

TEST_F(ThemeResourcesTest, NamesAreExactAndNeverFallBack) {
    dataManager.SetTheme(ThemeEnum::DarkTheme);
    // "Female" and "daybutt" exist in each theme's atlas, so these first two misses are due to
    // letter case alone.
    EXPECT_EQ(sprites.GetThemeSprite("female"), nullptr);
    EXPECT_EQ(sprites.GetThemeSprite("DAYBUTT"), nullptr);
    EXPECT_EQ(sprites.GetThemeSprite("no_such_sprite"), nullptr);
    EXPECT_EQ(sprites.GetThemeSprite(""), nullptr);
    // A name of another atlas is not looked for there.
    EXPECT_EQ(sprites.GetThemeSprite("Circle_0"), nullptr);
    // Names that could leave the atlas folder find nothing.
    EXPECT_EQ(sprites.GetThemeSprite("../LigthTheme/daybutt"), nullptr);
    EXPECT_EQ(sprites.GetThemeSprite("../../texts/Zodiacs/Leo/May"), nullptr);
}

TEST_F(ThemeResourcesTest, AThemeWithoutItsOwnAtlasUsesTheLightOne) {
    // 42 and -1 match no enum member, which is how the fallback is reached.
    EXPECT_EQ(sprites.AtlasOf(static_cast<ThemeEnum>(42)).Name(), "LigthTheme");
    EXPECT_EQ(sprites.AtlasOf(static_cast<ThemeEnum>(-1)).Name(), "LigthTheme");
    std::set<std::string> names;
    for (const auto& theme : EnumMembers<ThemeEnum>::Values) {
        EXPECT_EQ(sprites.AtlasOf(theme.Value).Name(), theme.Name);
        names.insert(sprites.AtlasOf(theme.Value).Name());
    }
    // The set drops repeats, so ten names means ten themes with an atlas each. Adding a theme
    // changes this number and the table count expected by the shipped colours test.
    EXPECT_EQ(names.size(), 10u);
}

TEST_F(ThemeResourcesTest, EveryThemeAtlasHoldsTheNamesInUse) {
    const char* names[] = {"Male",   "Female", "men", "women", "initbutt", "daybutt", "background2",
                           "back21", "back3",  "bub", "clove", "share",    "circomp"};
    for (const auto& theme : EnumMembers<ThemeEnum>::Values) {
        dataManager.SetTheme(theme.Value);
        for (const char* name : names) {
            const auto sprite = sprites.GetThemeSprite(name);
            // Non-fatal on purpose: one run then reports each missing theme and name pair, and the
            // check below keeps a null sprite from being dereferenced.
            EXPECT_NE(sprite, nullptr) << theme.Name << "/" << name;
            if (sprite) {
                EXPECT_EQ(sprite->Atlas(), theme.Name);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Text colours

const engine::Color Red{1, 0, 0, 1};
const engine::Color Green{0, 1, 0, 1};
const engine::Color Blue{0, 0, 1, 1};
const engine::Color Grey{0.5f, 0.5f, 0.5f, 0.5f};

// The first match wins, both across tables of the current theme and across entries within a table.
// A role not found gives white; unlike sprites, colours do not fall back to the light theme.
TEST_F(ThemeResourcesTest, ColourAssetsOfOneThemeAreWalkedInOrder) {
    using T = TextTypeEnum;
    // For the dark theme the name role has three candidates, Red, Blue and Green in walking order,
    // so Red is expected. The date role is missing from the first dark table, so the walk must go
    // on to the second one to find Blue.
    std::vector<ThemeTextColorSO> list{
        ThemeTextColorSO(ThemeEnum::LigthTheme, {{T::MainPage_Share, Grey}}),
        ThemeTextColorSO(ThemeEnum::DarkTheme,
                         {{T::MainPage_Zodiac_Name, Red}, {T::MainPage_Zodiac_Name, Blue}}),
        ThemeTextColorSO(ThemeEnum::DarkTheme,
                         {{T::MainPage_Zodiac_Name, Green}, {T::MainPage_Zodiac_Date, Blue}}),
    };
    ThemeTextColorManager colors(dataManager, list, ThemeTextColorSO());
    struct Case {
        ThemeEnum theme;
        TextTypeEnum role;
        engine::Color expected;
    };
    const Case cases[] = {
        {ThemeEnum::DarkTheme, T::MainPage_Zodiac_Name, Red},  // first asset, first entry
        {ThemeEnum::DarkTheme, T::MainPage_Zodiac_Date, Blue}, // only in the second asset
        {ThemeEnum::DarkTheme, T::MainPage_Share, engine::Color::White()}, // other theme's
        {ThemeEnum::LigthTheme, T::MainPage_Share, Grey},
        {ThemeEnum::LigthTheme, T::MainPage_Zodiac_Name, engine::Color::White()},
        {ThemeEnum::PinkTheme, T::MainPage_Zodiac_Name, engine::Color::White()}, // no asset
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.theme)) + " " + std::string(EnumName(c.role)));
        dataManager.SetTheme(c.theme);
        EXPECT_EQ(colors.GetColor(c.role), c.expected);
    }
}

// The valentine table is labelled GreyTheme, yet it answers under other themes too. Its repeated
// role gives the first entry, Red, and a role it lacks gives white.
TEST_F(ThemeResourcesTest, SeasonalColoursIgnoreTheTheme) {
    using T = TextTypeEnum;
    ThemeTextColorSO valentine(ThemeEnum::GreyTheme,
                               {{T::MainPage_Share, Red}, {T::MainPage_Share, Blue}});
    ThemeTextColorManager colors(
        dataManager, {ThemeTextColorSO(ThemeEnum::LigthTheme, {{T::MainPage_Share, Green}})},
        valentine);
    // One theme with a table in the list, one equal to the valentine table's own label, and one
    // matching neither.
    for (ThemeEnum theme : {ThemeEnum::LigthTheme, ThemeEnum::GreyTheme, ThemeEnum::CoralTheme}) {
        dataManager.SetTheme(theme);
        EXPECT_EQ(colors.GetValentineColor(T::MainPage_Share), Red);
        EXPECT_EQ(colors.GetValentineColor(T::MainPage_Zodiac_Name), engine::Color::White());
    }
}

TEST_F(ThemeResourcesTest, AThemesTableIsReadWhenItsFirstColourIsAskedForAndOnlyThen) {
    using T = TextTypeEnum;
    // Both lists are captured by reference in the callbacks below, so they are declared before the
    // manager and outlive it.
    std::vector<std::string> read, warnings;
    ThemeTextColorManager colors(
        dataManager,
        [&](std::string_view name) -> engine::Result<ThemeTextColorSO> {
            // Recorded before the outcome is decided, so failed reads are counted as well.
            read.emplace_back(name);
            if (name == "DarkTheme") {
                return ThemeTextColorSO(ThemeEnum::DarkTheme, {{T::MainPage_Share, Red}});
            }
            if (name == "PinkTheme") { // a file holding another theme's table
                return ThemeTextColorSO(ThemeEnum::GoldTheme, {{T::MainPage_Share, Green}});
            }
            if (name == "Valentine") {
                // The label is LigthTheme although the table is requested as "Valentine". It is
                // still accepted and raises no warning, unlike the mismatch for PinkTheme.
                return ThemeTextColorSO(ThemeEnum::LigthTheme, {{T::MainPage_Share, Blue}});
            }
            return engine::Error{"no themes/colors/" + std::string(name) + ".json"};
        },
        [&](const std::string& line) { warnings.push_back(line); });
    EXPECT_TRUE(read.empty()) << "nothing read before a colour is asked for";
    dataManager.SetTheme(ThemeEnum::DarkTheme);
    EXPECT_EQ(colors.GetColor(T::MainPage_Share), Red);
    // The dark table lacks this role. That gives white without a second read and without a
    // warning.
    EXPECT_EQ(colors.GetColor(T::MainPage_Zodiac_Name), engine::Color::White());
    EXPECT_EQ(read, std::vector<std::string>{"DarkTheme"});
    dataManager.SetTheme(ThemeEnum::GreyTheme); // cannot be read: white, said once
    EXPECT_EQ(colors.GetColor(T::MainPage_Share), engine::Color::White());
    EXPECT_EQ(colors.GetColor(T::MainPage_Share), engine::Color::White());
    dataManager.SetTheme(ThemeEnum::PinkTheme);
    // The rejected table does hold Green for this role, so white shows that none of its entries
    // are used.
    EXPECT_EQ(colors.GetColor(T::MainPage_Share), engine::Color::White());
    EXPECT_EQ(colors.GetValentineColor(T::MainPage_Share), Blue);
    dataManager.SetTheme(ThemeEnum::DarkTheme);
    EXPECT_EQ(colors.GetColor(T::MainPage_Share), Red);
    // Seven colour requests lead to four reads. The failed GreyTheme read is remembered too, and
    // going back to DarkTheme finds its table still kept.
    EXPECT_EQ(read, (std::vector<std::string>{"DarkTheme", "GreyTheme", "PinkTheme", "Valentine"}))
        << "each table read once";
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("GreyTheme.json"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("PinkTheme.json holds another theme"), std::string::npos);
}

TEST_F(ThemeResourcesTest, ShippedColourTablesCoverEveryRoleInEveryTheme) {
    const auto tables = ShippedColorTables();
    ASSERT_EQ(tables.size(), 10u);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        // Pairs table i with enum member i, so the shipped tables must come in the order of the
        // enum.
        const auto& theme = EnumMembers<ThemeEnum>::Values[i];
        SCOPED_TRACE(std::string(theme.Name));
        EXPECT_EQ(tables[i].ThemeType(), theme.Value);
        std::set<TextTypeEnum> roles;
        for (const auto& data : tables[i].ThemeTextColorDatas()) {
            roles.insert(data.TextTypeEnum);
            for (float part :
                 {data.TextColor.r, data.TextColor.g, data.TextColor.b, data.TextColor.a}) {
                EXPECT_GE(part, 0.0f);
                EXPECT_LE(part, 1.0f);
            }
            // An alpha of zero would pass the range check above but leave the text invisible.
            EXPECT_GT(data.TextColor.a, 0.0f) << EnumName(data.TextTypeEnum);
        }
        for (const auto& role : EnumMembers<TextTypeEnum>::Values) {
            EXPECT_TRUE(roles.count(role.Value)) << role.Name;
        }
    }
    // Through the manager: every theme paints the main page's name its own way.
    ThemeTextColorManager colors(dataManager, tables, ShippedValentineTable());
    // Collects the distinct colours of one role over the themes. The bound below asks for at least
    // two, so some themes may share a colour.
    std::set<std::vector<float>> nameColours;
    for (const auto& theme : EnumMembers<ThemeEnum>::Values) {
        dataManager.SetTheme(theme.Value);
        const auto c = colors.GetColor(TextTypeEnum::MainPage_Zodiac_Name);
        nameColours.insert({c.r, c.g, c.b, c.a});
    }
    EXPECT_GT(nameColours.size(), 1u);
}

// Both components take the theme's look when the scene is assembled and again on each showing, but
// not at the moment the theme changes.
TEST_F(ThemeResourcesTest, ThemedWidgetsRepaintEachTimeTheyAreShown) {
    ThemeTextColorManager colors(dataManager, ShippedColorTables(), ShippedValentineTable());
    engine::Scene scene;
    engine::Element& element = scene.Root().AddChild("Badge");
    auto& image = element.AddComponent<engine::Image>();
    auto& text = element.AddComponent<engine::Text>();
    element.AddComponent<ThemeObject>(sprites, "daybutt");
    element.AddComponent<ThemeText>(text, colors, TextTypeEnum::MainPage_Zodiac_Name);
    scene.Assemble();
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->Atlas(), "LigthTheme");
    // A copy of the colour, kept to compare with after the repaint. The theme was never set in
    // this test, so the light one is the default.
    const engine::Color light = text.GetColor();
    EXPECT_EQ(light, colors.GetColor(TextTypeEnum::MainPage_Zodiac_Name));

    dataManager.SetTheme(ThemeEnum::DarkTheme);
    EXPECT_EQ(image.GetSprite()->Atlas(), "LigthTheme"); // nothing repaints by itself
    element.SetShown(false);
    element.SetShown(true);
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->Atlas(), "DarkTheme");
    EXPECT_EQ(text.GetColor(), colors.GetColor(TextTypeEnum::MainPage_Zodiac_Name));
    // Relies on the shipped light and dark tables giving this role different colours.
    EXPECT_NE(text.GetColor(), light);
}

// A bad entry is dropped and the rest of the table kept, while a bad frame around the entries
// refuses the whole table.
TEST(ThemeTextColorSOParse, ReadsTablesAndRejectsWhatIsNotOne) {
    const auto good = ParseThemeTextColorSO(
        R"({"ThemeType": "CoralTheme", "TextColors": [
              {"TextTypeEnum": 0, "TextColor": [0.25, 0.5, 0.75, 1]},
              {"TextTypeEnum": 9999, "TextColor": [1, 1, 1, 1]},
              {"TextTypeEnum": 1, "TextColor": [1, 1]},
              {"TextTypeEnum": 2, "TextColor": [1, "x", 1, 1]},
              {"TextTypeEnum": 3, "TextColor": [0, 0, 0, 0.5]}]})");
    ASSERT_TRUE(good) << good.ErrorMessage();
    EXPECT_EQ(good->ThemeType(), ThemeEnum::CoralTheme);
    // Two of the five entries survive, roles 0 and 3. Dropped are 9999, which is no role, the
    // colour with two parts, and the one with a string among its numbers.
    ASSERT_EQ(good->ThemeTextColorDatas().size(), 2u);
    EXPECT_EQ(good->ThemeTextColorDatas()[0].TextTypeEnum, TextTypeEnum::MainPage_Zodiac_Name);
    EXPECT_EQ(good->ThemeTextColorDatas()[0].TextColor, (engine::Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(good->ThemeTextColorDatas()[1].TextTypeEnum, TextTypeEnum::MainPage_Today_Button);

    // In turn: no text, an array as root, a cut-off object, no theme, an unknown theme name, a
    // number as theme, and an object where the colour list belongs.
    const char* bad[] = {
        "",
        "[]",
        "{\"ThemeType\": \"CoralTheme\"",
        R"({"TextColors": []})",
        R"({"ThemeType": "PurpleTheme", "TextColors": []})",
        R"({"ThemeType": 3, "TextColors": []})",
        R"({"ThemeType": "CoralTheme", "TextColors": {}})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const auto parsed = ParseThemeTextColorSO(text);
        EXPECT_FALSE(parsed);
        EXPECT_FALSE(parsed.ErrorMessage().empty());
    }
    const auto missing = LoadThemeTextColorSO("/nonexistent/selvanor/NoTheme.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.ErrorMessage().find("NoTheme.json"), std::string::npos);
}

} // namespace
} // namespace selvanor::parts_test

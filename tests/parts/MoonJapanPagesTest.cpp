/*
 * Checks the moon page and the Japanese forecast page on small scenes of their own, with good,
 * incomplete and absent records. MoonScene and JapanScene wire the labels, pictures, page and
 * state by hand, keep the forecast texts in memory and set the clock to 22 March 2027. The moon
 * tests either hand a record straight to the page with Show or let the state's Open look one up
 * through the parser. The Japanese tests begin with Open and then use the arrows, so what they see
 * comes from a lookup.
 */
#include "SceneFixture.h"
#include "pages/japan/JapanPage.h"
#include "pages/japan/JapanPageState.h"
#include "pages/moon/MoonPage.h"
#include "pages/moon/MoonPageState.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace selvanor::parts_test {
namespace {

using Texts = std::vector<std::string>;

// The moon page on a scene of its own: its labels, the eight phase pictures of the shipped
// "moon" atlas, and the moon state over a parser of texts held in memory.
struct MoonScene {
    engine::Resources resources{{SourceResources(), GeneratedResources()}};
    // The order of these members matters: the parser reads from texts and the amplitude manager
    // points at sink, so each is declared after what it uses and is destroyed before it.
    MemoryTextSource texts;
    DataParser parser{texts, JapanColorsSO{}};
    RecordingSink sink;
    AmplitudeManager amplitude{&sink};
    std::vector<std::string> parserLog;
    engine::Scene scene{std::make_unique<engine::ManualClock>(At(2027, 3, 22, 10))};
    // Plain pointers to components that the scene's elements hold; the constructor sets them and
    // nothing here frees them.
    MoonPage* page = nullptr;
    MoonPageState* state = nullptr;
    MoonPage::Elements ui;

    MoonScene() {
        parser.SetDebugLog([this](std::string_view line) { parserLog.emplace_back(line); });
        scene.SetResources(&resources);
        engine::Element& root = scene.Root().AddChild("MoonPage");
        auto label = [&root](const std::string& name) {
            return &root.AddChild(name).AddComponent<engine::Text>();
        };
        ui._moonImage = &root.AddChild("MoonPicture").AddComponent<engine::Image>();
        ui._currentDate = label("CurrentDate");
        ui._zodiacName = label("ZodiacName");
        ui._zodiacDate = label("ZodiacDate");
        ui._phaseName = label("PhaseName");
        for (std::size_t i = 0; i < 4; ++i) {
            ui._allowTexts[i] = label("Allow" + std::to_string(i));
            ui._banTexts[i] = label("Ban" + std::to_string(i));
        }
        // A picture is found in the atlas by the phase's name and stored at the phase's numeric
        // value. The page can then pick it by index, so the names in the atlas and in the enum
        // have to agree.
        for (const auto& member : EnumMembers<MoonPhaseEnum>::Values) {
            ui._moonSprites[static_cast<std::size_t>(member.Value)] =
                resources.FindSprite("moon", member.Name);
        }
        // A stand-alone translator that knows a single key. Other phases get no translation, which
        // suits the tests that do not read the phase name.
        page = &root.AddComponent<MoonPage>(ui, [](std::string_view key) {
            return key == "moon.phase.NewMoon" ? std::optional<std::string>("Новолуние")
                                               : std::nullopt;
        });
        state = &root.AddComponent<MoonPageState>(parser, amplitude, nullptr);
        // Hidden before the scene is assembled, so that it is the state's Open that brings the
        // page into view.
        root.SetShown(false);
        scene.Assemble();
    }

    // The record goes in first because SetUIPreferences fills the labels from the record the page
    // holds at that moment.
    void Show(MoonCalendarDescrition record) {
        page->SetMoonCalendarDescription(std::move(record));
        page->SetUIPreferences(At(2027, 3, 22));
    }
    // Reports a label whose element is switched off as "(hidden)" whatever text it still holds, so
    // a hidden label and a visible empty one give different results.
    Texts Shown(const std::array<engine::Text*, 4>& labels) const {
        Texts out;
        for (engine::Text* l : labels) {
            out.push_back(l->GetElement().ShownSelf() ? l->GetText() : "(hidden)");
        }
        return out;
    }
};

// The fixed texts have two entries a side, so the third and fourth labels are hidden.
const Texts FixedAllow = {"Стрижка", "Путешествия", "(hidden)", "(hidden)"};
const Texts FixedBan = {"Начинания", "Физическая нагрузка", "(hidden)", "(hidden)"};

TEST(MoonPage, FillsFromTheRecordOrFallsBackToTheFixedTexts) {
    struct Case {
        const char* name;
        MoonCalendarDescrition record;
        Texts allow, ban;
    };
    const Texts four = {"a1", "a2", "a3", "a4"};
    // Four entries a side are the minimum, and falling short on one side replaces both: three
    // allow entries beside four good ban entries still give FixedBan. An empty entry counts
    // towards the four, so it hides its own label without causing the fallback.
    const Case cases[] = {
        {"a whole record",
         {MoonPhaseEnum::FullMoon, four, {"b1", "b2", "b3", "b4"}},
         four,
         {"b1", "b2", "b3", "b4"}},
        {"more than four entries: the first four",
         {MoonPhaseEnum::FullMoon, {"a1", "a2", "a3", "a4", "a5"}, {"b1", "b2", "b3", "b4", "b5"}},
         four,
         {"b1", "b2", "b3", "b4"}},
        {"an empty third ban entry hides only its label",
         {MoonPhaseEnum::FullMoon, four, {"b1", "b2", "", "b4"}},
         four,
         {"b1", "b2", "(hidden)", "b4"}},
        {"three allow entries: the fixed texts",
         {MoonPhaseEnum::FullMoon, {"a1", "a2", "a3"}, {"b1", "b2", "b3", "b4"}},
         FixedAllow,
         FixedBan},
        {"three ban entries: the fixed texts",
         {MoonPhaseEnum::FullMoon, four, {"b1", "b2", "b3"}},
         FixedAllow,
         FixedBan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoonScene s;
        s.Show(c.record);
        EXPECT_EQ(s.Shown(s.ui._allowTexts), c.allow);
        EXPECT_EQ(s.Shown(s.ui._banTexts), c.ban);
        EXPECT_EQ(s.page->GetCurrentDateText(), "22 марта");
        EXPECT_EQ(s.page->GetAllowTexts().size(), 4u) << "the share page always gets four";
        // Enabled concerns the text component itself, a separate switch from the element's
        // ShownSelf used for the lists.
        EXPECT_FALSE(s.ui._zodiacName->Enabled());
        EXPECT_FALSE(s.ui._zodiacDate->Enabled());
    }
}

TEST(MoonPage, NewMoonShowsTheFifthPictureAndItsName) {
    MoonScene s;
    s.Show({MoonPhaseEnum::NewMoon, {"a", "b", "c", "d"}, {"e", "f", "g", "h"}});
    ASSERT_NE(s.page->GetCurrentMoonSprite(), nullptr);
    // The constructor stored the pictures by enum value, so index 4, the fifth slot, belongs to
    // NewMoon.
    EXPECT_EQ(s.page->GetCurrentMoonSprite(), s.ui._moonSprites[4]);
    EXPECT_EQ(s.page->GetCurrentMoonSprite()->Name(), "NewMoon");
    EXPECT_EQ(s.ui._phaseName->GetText(), "Новолуние");
    EXPECT_EQ(s.ui._phaseName->CaptionKey(), "moon.phase.NewMoon");
}

TEST(MoonPage, NoRecordOrAPhaseOutsideThePicturesKeepsThePicture) {
    MoonScene s;
    s.Show({MoonPhaseEnum::FirstQuater, {"a", "b", "c", "d"}, {"e", "f", "g", "h"}});
    const auto before = s.page->GetCurrentMoonSprite();
    // The value 8 is one past the last of the eight picture slots. The record has its four entries
    // on both sides, so it is the phase alone that sends the page to the fixed texts.
    s.Show({static_cast<MoonPhaseEnum>(8), {"a", "b", "c", "d"}, {"e", "f", "g", "h"}});
    EXPECT_EQ(s.page->GetCurrentMoonSprite(), before);
    EXPECT_EQ(s.Shown(s.ui._allowTexts), FixedAllow);

    MoonScene fresh;
    // No record was ever handed to this page, so there is no earlier picture to keep and the
    // sprite stays null.
    fresh.page->SetUIPreferences(At(2027, 3, 22));
    EXPECT_EQ(fresh.page->GetCurrentMoonSprite(), nullptr);
    EXPECT_EQ(fresh.Shown(fresh.ui._banTexts), FixedBan);
}

TEST(MoonPageState, OpeningLoadsTodaysRecordAndAFailedLookupKeepsThePage) {
    MoonScene s;
    // The path names the year and month, and the day is a key inside the file. Only the 22nd is
    // present, which the second half of the test relies on.
    s.texts.Set("MoonPhases/2027/March",
                R"({"22": {"MoonPhase": "WaxingGibbous", "AllowText": ["a","b","c","d"],
                           "BanText": ["e","f","g","h"]}})");
    s.state->Open();
    EXPECT_TRUE(s.page->GetElement().Shown());
    EXPECT_EQ(s.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Moon_open});
    EXPECT_EQ(s.page->GetMoonCalendarDescrition().MoonPhase, MoonPhaseEnum::WaxingGibbous);
    EXPECT_EQ(s.page->GetAllowTexts(), (Texts{"a", "b", "c", "d"}));

    // The next day has no record: the page stays shown with what it had.
    static_cast<engine::ManualClock&>(s.scene.GetClock()).Set(At(2027, 3, 23, 10));
    // Closing first makes the next Open a new opening, which looks for "23" in the same March file
    // and does not find it.
    s.state->Close();
    s.state->Open();
    EXPECT_TRUE(s.page->GetElement().Shown());
    EXPECT_EQ(s.page->GetAllowTexts(), (Texts{"a", "b", "c", "d"}));
    // The date label stays on the 22nd along with the advice, so the page never shows the new date
    // above the old day's texts.
    EXPECT_EQ(s.page->GetCurrentDateText(), "22 марта");
    // The second opening is reported too, although its lookup failed.
    EXPECT_EQ(s.sink.Events.size(), 2u);
}

// The Japanese page on a scene of its own, with the shipped signs and colours and texts in
// memory.
struct JapanScene {
    engine::Resources resources{{SourceResources(), GeneratedResources()}};
    MemoryTextSource texts;
    // Declared before dataManager, which is given its path, so the folder object outlives the
    // manager.
    test_support::TempDir folder;
    DataManager dataManager{folder.Path(), "japan-test", [] { return At(2027, 3, 22); }};
    ZodiacPoolerManager pool;
    DataParser parser;
    engine::Scene scene{std::make_unique<engine::ManualClock>(At(2027, 3, 22, 10))};
    JapanPage::Elements ui;
    JapanPage* page = nullptr;
    JapanPageState* state = nullptr;
    engine::Element* description = nullptr;

    explicit JapanScene(int width = 1080, int height = 2340)
        : parser(texts,
                 *JapanColorsSO::LoadFromFile(SourceResources() / "data" / "japan_colors.json")) {
        // Silences the parser's log, since one of the tests provokes a failed lookup on purpose.
        parser.SetDebugLog([](std::string_view) {});
        ZodiacLoad signs = LoadZodiacsFromFile(SourceResources() / "data" / "signs.json");
        pool.SetZodiacs(std::move(signs.Zodiacs));
        pool.SetDataManager(&dataManager);
        dataManager.SetUserBirthday(At(1990, 3, 5, 0)); // Pisces
        // The luck figure is 50 plus the sign's index, so the percentage shown tells whose record
        // was loaded: 50% for Aries at index 0 and 61% for Pisces at 11.
        for (const auto& sign : EnumMembers<ZodiacEnum>::Values) {
            texts.Set("JapanZodiacs/" + std::string(sign.Name) + "/March",
                      std::string(R"({"22": "Удача: )") +
                          std::to_string(50 + static_cast<int>(sign.Value)) +
                          R"(% Цвет: ярко-красный Предмет: веер НЛО"})");
        }
        scene.SetResources(&resources);
        scene.SetScreenSize(width, height);
        engine::Element& root = scene.Root().AddChild("JapanPage");
        auto label = [&root](const std::string& name) {
            return &root.AddChild(name).AddComponent<engine::Text>();
        };
        ui._zodiacName = label("ZodiacName");
        ui._zodiacAppearanceImage = &root.AddChild("ZodiacPicture").AddComponent<engine::Image>();
        ui._zodiacTextDate = label("ZodiacDate");
        ui._japanSubject = label("Thing");
        ui._japanColor = label("ColorName");
        ui._japanColorImage = &root.AddChild("Swatch").AddComponent<engine::Image>();
        ui._forecastDate = label("ForecastDate");
        ui._japanLuky = label("Luck");
        description = &root.AddChild("Description");
        ui._japanDescriptionObjects = {description};
        page = &root.AddComponent<JapanPage>(ui, pool, parser);
        state = &root.AddComponent<JapanPageState>(*page, nullptr);
        root.SetShown(false);
        scene.Assemble();
    }
};

TEST(JapanPage, OpensOnTheUsersSignAndTheArrowsWrapAround) {
    JapanScene s;
    s.state->Open();
    EXPECT_EQ(s.ui._zodiacName->GetText(), "Рыбы");
    EXPECT_EQ(s.ui._forecastDate->GetText(), "22 марта");
    EXPECT_EQ(s.ui._japanLuky->GetText(), "61%");
    EXPECT_EQ(s.page->ZodiacIndex(), static_cast<int>(ZodiacEnum::Pisces));
    s.page->IncreaseZodiacOnClick();
    EXPECT_EQ(s.ui._zodiacName->GetText(), "Овен");
    EXPECT_EQ(s.ui._japanLuky->GetText(), "50%");
    // From Aries at index 0, the first step wraps to Pisces at 11 and the second goes on to
    // Aquarius at 10.
    s.page->DecreaseZodiacOnClick();
    s.page->DecreaseZodiacOnClick();
    EXPECT_EQ(s.ui._zodiacName->GetText(), "Водолей");
    // Each opening returns to the user's sign.
    s.state->Close();
    s.state->Open();
    EXPECT_EQ(s.ui._zodiacName->GetText(), "Рыбы");
}

TEST(JapanPage, TitleCaseKeepsAWordInCapitalsAndTheSwatchTakesTheColour) {
    JapanScene s;
    s.state->Open();
    // The record has the colour in small letters; both halves of the hyphenated word get a
    // capital. In the subject below, the word already in capitals is left as it is.
    EXPECT_EQ(s.ui._japanColor->GetText(), "Ярко-Красный");
    EXPECT_EQ(s.ui._japanSubject->GetText(), "Веер НЛО");
    // Compared with the colour in the page's own record, so the test does not depend on the exact
    // shade in the shipped palette.
    EXPECT_EQ(s.ui._japanColorImage->GetColor(), s.page->JananTodayForecastDesription.JapanColor);
    // The picture fades in from the authored alpha.
    EXPECT_FLOAT_EQ(s.ui._zodiacAppearanceImage->GetColor().a, 0.3f);
}

TEST(JapanPage, AFailedLookupKeepsThePreviousSignAndRecord) {
    JapanScene s;
    s.state->Open();
    // The replacement is well formed but holds day 1, while the scene's date is the 22nd, so the
    // missing day is the one cause of the failure.
    s.texts.Set("JapanZodiacs/Aries/March", R"({"1": "Удача: 1% Цвет: синий Предмет: зонт"})");
    s.page->IncreaseZodiacOnClick();
    EXPECT_EQ(s.ui._zodiacName->GetText(), "Рыбы");
    EXPECT_EQ(s.ui._japanLuky->GetText(), "61%");
    // After the failure the index is 0 while the labels still describe Pisces, so ZodiacIndex
    // cannot be taken as the sign on display.
    EXPECT_EQ(s.page->ZodiacIndex(), static_cast<int>(ZodiacEnum::Aries))
        << "the index has moved, as the arrow asked";
}

TEST(JapanPage, WideScreensHideTheDescription) {
    struct Case {
        int width, height;
        bool shown;
    };
    // The limit is again 1.4 times the width: 1000 gives 1400, which does not exceed a height of
    // 1400, so the description stays. 1001 gives 1401.4 and hides it.
    for (const Case& c : {Case{1000, 1400, true}, Case{1000, 1401, true}, Case{1001, 1400, false},
                          Case{1080, 2340, true}, Case{1920, 1080, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        JapanScene s(c.width, c.height);
        s.state->Open();
        EXPECT_EQ(s.description->ShownSelf(), c.shown);
    }
}

} // namespace
} // namespace selvanor::parts_test

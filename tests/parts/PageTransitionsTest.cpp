#include "SceneFixture.h"
#include "engine/ParticleEffect.h"
#include "theme/ValentineDayController.h"
#include "theme/ValentineSeason.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace selvanor::parts_test {
namespace {

using Log = std::vector<std::string>;

// A page state that writes "open X" and "close X" into a shared log.
class LoggedState : public PageState {
public:
    // The log is kept as a pointer and must outlive the state.
    LoggedState(std::string name, Log& log) : _name(std::move(name)), _log(&log) {}
    void Open() override {
        _log->push_back("open " + _name);
        PageState::Open();
    }
    void Close() override {
        _log->push_back("close " + _name);
        PageState::Close();
    }

private:
    std::string _name;
    Log* _log;
};

// The fixture's scene with a logged state for every page the controller drives, all hidden, and
// the main page's logged stand-in current.
struct Transitions {
    SceneFixture f;
    Log log;
    std::map<std::string, LoggedState*> states;

    Transitions() {
        f.Frames(2);
        PagesController& c = *f.controller;
        // Pairs a short name with the setter for that page. The name becomes the key in states and
        // the word after "open" or "close" in the log, so the expectations in the tests depend on
        // it.
        const std::vector<std::pair<std::string, void (PagesController::*)(PageState*)>> pages = {
            {"main", &PagesController::SetMainPage},
            {"moon", &PagesController::SetMoonPhasePage},
            {"compChoose", &PagesController::SetCompChoosePage},
            {"compResult", &PagesController::SetCompResultPage},
            {"settings", &PagesController::SetSettingsPage},
            {"mainShare", &PagesController::SetMainPageShare},
            {"moonShare", &PagesController::SetMoonPageShare},
            {"loveShare", &PagesController::SetLoveSharePageState},
            {"weddingShare", &PagesController::SetWeddingPageState},
            {"friendshipShare", &PagesController::SetFriendshipPageState},
            {"japanShare", &PagesController::SetJapanSharePageState},
            {"japan", &PagesController::SetJapanPageState},
            {"themeMain", &PagesController::SetThemeChangerStateMain},
            {"themeMoon", &PagesController::SetThemeChangerStateMoon},
        };
        for (const auto& [name, set] : pages) {
            engine::Element& e = f.scene.Root().AddChild("Logged_" + name);
            // Hidden before the state is added, so that Initialize has just the main page to open.
            e.SetShown(false);
            states[name] = &e.AddComponent<LoggedState>(name, log);
            (c.*set)(states[name]);
        }
        // Makes main current with no previous page. That opening and the frame after it leave
        // traces, so the log and the sink are cleared last and a test begins with both empty.
        f.machine->Initialize(states["main"]);
        f.Frame();
        log.clear();
        f.sink.Clear();
    }
    PageState* Current() const { return f.machine->CurrentPageState; }
    PageState* Previous() const { return f.machine->PreviousPageState; }
};

TEST(PageTransitions, EveryHandlerOfTheTableOpensBeforeItClosesAndRecordsItsEvents) {
    // What one handler must do when it is called from the main page.
    struct Case {
        const char* handler;
        Log log;                           // what opened and closed, in order
        std::vector<AmplitudeEnum> events; // events recorded
        std::vector<std::string> sets;     // property sets recorded (their operation)
        const char* current;               // current afterwards ("" when unchanged: main)
    };
    using A = AmplitudeEnum;
    // Plain transitions open first and close second, even when the target is already current:
    // going from main to main logs both steps. The two chooser buttons named TransactionButton
    // open it on top and leave main current, while ThemeChangerTransactionOnClick makes it
    // current, though main is not closed. Returning from the chooser closes it before the page
    // opens. CompatibleResultTransactionButton shows nothing here, since its transition comes from
    // the video's callback.
    const Case cases[] = {
        {"MainTransactionButton", {"open main", "close main"}, {}, {}, "main"},
        {"ClosedCompatibilityResultButton", {"open main", "close main"}, {}, {}, "main"},
        {"MoonTransactionButton", {"open moon", "close main"}, {}, {}, "moon"},
        {"JapanTransactionOnClick", {"open japan", "close main"}, {A::Japan_Open}, {}, "japan"},
        {"SettingsTransactionButton", {"open settings", "close main"}, {}, {}, "settings"},
        {"CompatibleChooseTransactionButton",
         {"open compChoose", "close main"},
         {},
         {},
         "compChoose"},
        {"MainPageShareTransactionButton", {"open mainShare", "close main"}, {}, {}, "mainShare"},
        {"MoonPageShareTransactionButton",
         {"open moonShare", "close main"},
         {},
         {"LogShare"},
         "moonShare"},
        {"JapanTransactionShareOnClick", {"open japanShare", "close main"}, {}, {}, "japanShare"},
        {"LovePageShareTransactionButton",
         {"open loveShare", "close main"},
         {},
         {"LogShare"},
         "loveShare"},
        {"FriendshipPageShareTransactionButton",
         {"open friendshipShare", "close main"},
         {},
         {"LogShare"},
         "friendshipShare"},
        {"WeddingPageShareTransactionButton",
         {"open weddingShare", "close main"},
         {},
         {"LogShare"},
         "weddingShare"},
        {"ThemeChangerTransactionButton", {"open themeMain"}, {A::Theme_Popup}, {}, "main"},
        {"ThemeChangerTransactionButtonMoon", {"open themeMoon"}, {A::Theme_Popup}, {}, "main"},
        {"MainFromThemeChangerTransactionButton", {"close themeMain", "open main"}, {}, {}, "main"},
        {"MoonFromThemeChangerTransactionButton", {"close themeMoon", "open moon"}, {}, {}, "moon"},
        {"ThemeChangerTransactionOnClick", {"open themeMain"}, {A::Theme_Popup}, {}, "themeMain"},
        {"CompatibleResultTransactionButton", {}, {}, {}, "main"},
    };
    // Collects the names covered here and in the loop over the back handlers, for the comparison
    // with the whole table at the end.
    std::vector<std::string> tested;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // A new scene for each case, because a handler changes the current page and the
        // expectations start from main.
        Transitions t;
        tested.push_back(c.handler);
        const auto& table = PagesController::HandlerTable();
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&](const auto& h) { return h.name == c.handler; });
        // Stops the test before the iterator is used, should the name be absent from the table.
        ASSERT_NE(it, table.end());
        (t.f.controller->*(it->method))();
        EXPECT_EQ(t.log, c.log);
        EXPECT_EQ(t.f.sink.Events, c.events);
        // Compares which sets were recorded and in what order; their values are not looked at
        // here.
        std::vector<std::string> sets;
        for (const auto& [operation, properties] : t.f.sink.Properties) {
            sets.push_back(operation);
        }
        EXPECT_EQ(sets, c.sets);
        // The lookup gives a null pointer for a name that isn't in the map, so a misspelt page
        // name in the table would fail here.
        EXPECT_EQ(t.Current(), t.states[c.current]);
    }
    // The two back handlers, from a page reached by a plain transition.
    for (const char* back : {"CrossClosedButton", "ThemeChangerClose"}) {
        SCOPED_TRACE(back);
        Transitions t;
        tested.push_back(back);
        // Leaves moon current and main previous, and the log is then cleared of that step.
        t.f.controller->MoonTransactionButton();
        t.log.clear();
        if (std::string(back) == "CrossClosedButton") {
            t.f.controller->CrossClosedButton();
            // CrossClosedButton opens the old page before closing the current one, whereas
            // ThemeChangerClose does it the other way round. Both end with the pointers swapped.
            EXPECT_EQ(t.log, (Log{"open main", "close moon"}));
        } else {
            t.f.controller->ThemeChangerClose();
            EXPECT_EQ(t.log, (Log{"close moon", "open main"}));
        }
        EXPECT_EQ(t.Current(), t.states["main"]);
        EXPECT_EQ(t.Previous(), t.states["moon"]);
    }
    std::vector<std::string> all;
    for (const auto& h : PagesController::HandlerTable()) {
        all.emplace_back(h.name);
    }
    // Sorted because the cases are not written in the table's order. A handler added to the table
    // without a case fails the comparison, and so does one tested twice.
    std::sort(all.begin(), all.end());
    std::sort(tested.begin(), tested.end());
    EXPECT_EQ(tested, all) << "every handler of the table has its case";
}

// A page state that notes, when it opens, whether the menu hearts are still playing.
class HeartsWatchingState : public PageState {
public:
    explicit HeartsWatchingState(const engine::ParticleEffect& hearts) : _hearts(&hearts) {}
    void Open() override {
        // Sampled before the base call, at the very start of the opening. Checked later, it could
        // not tell hearts that stopped before the page opened from hearts that stopped after.
        PlayingAtOpen = _hearts->IsPlaying();
        PageState::Open();
    }
    bool PlayingAtOpen = false;

private:
    const engine::ParticleEffect* _hearts;
};

// The hearts are already stopped when an ordinary page opens. For the love and wedding shares they
// still play during the opening and stop by the time the handler returns.
TEST(PageTransitions, ParticlesStopBeforeThePageOpensExceptForTheCompatibilityShares) {
    struct Case {
        const char* handler;
        void (PagesController::*set)(PageState*);
        bool playingAtOpen;
    };
    const Case cases[] = {
        {"MoonTransactionButton", &PagesController::SetMoonPhasePage, false},
        {"SettingsTransactionButton", &PagesController::SetSettingsPage, false},
        {"LovePageShareTransactionButton", &PagesController::SetLoveSharePageState, true},
        {"WeddingPageShareTransactionButton", &PagesController::SetWeddingPageState, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        Transitions t;
        engine::Element& effects = t.f.scene.Root().AddChild("Hearts");
        ValentineDayController::Authored authored;
        authored._menuHeartsparticleSystem =
            &effects.AddChild("Menu").AddComponent<engine::ParticleEffect>();
        // The span runs from 9 to 17 February 2021, so the date given to Decide, 14 February,
        // turns the mode on.
        auto& season = effects.AddComponent<ValentineDayController>(
            t.f.sprites, ValentineSpan{At(2021, 2, 9, 0), At(2021, 2, 17, 0)}, authored);
        season.Decide(At(2021, 2, 14));
        t.f.controller->SetValentineDayController(&season);
        engine::Element& page = t.f.scene.Root().AddChild("Watched");
        page.SetShown(false);
        auto& state = page.AddComponent<HeartsWatchingState>(*authored._menuHeartsparticleSystem);
        (t.f.controller->*c.set)(&state);
        season.PlayMenuParticles();
        // Without hearts playing at this point, the expectations of false below would hold even if
        // the handler stopped nothing.
        ASSERT_TRUE(authored._menuHeartsparticleSystem->IsPlaying());

        const auto& table = PagesController::HandlerTable();
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&](const auto& h) { return h.name == c.handler; });
        ASSERT_NE(it, table.end());
        (t.f.controller->*(it->method))();
        EXPECT_EQ(state.PlayingAtOpen, c.playingAtOpen);
        EXPECT_FALSE(authored._menuHeartsparticleSystem->IsPlaying()) << "stopped in the end";
    }
}

// Initialize left no previous page, so going back must not close the current one, or nothing would
// remain on screen.
TEST(PageTransitions, BackWithNowhereToGoLeavesThePageShown) {
    Transitions t;
    t.f.controller->CrossClosedButton();
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(t.Current(), t.states["main"]);
    EXPECT_TRUE(t.states["main"]->Page().Shown());
}

// The chooser becomes current over settings, which goes to previous without being closed. Closing
// the chooser swaps the two and opens settings again, even though it was still shown.
TEST(PageTransitions, ThemeChooserOverAPageThenCloseReopensThePage) {
    Transitions t;
    t.f.controller->SettingsTransactionButton();
    t.f.controller->ThemeChangerTransactionOnClick();
    t.log.clear();
    t.f.controller->ThemeChangerClose();
    EXPECT_EQ(t.log, (Log{"close themeMain", "open settings"}));
    EXPECT_EQ(t.Current(), t.states["settings"]);
    EXPECT_EQ(t.Previous(), t.states["themeMain"]);
    EXPECT_TRUE(t.states["settings"]->Page().Shown());
    EXPECT_FALSE(t.states["themeMain"]->Page().Shown());
}

TEST(CompatibilityAdsCallback, PutsThePairInManWomanOrderOnlyWhenTheVideoWasWatched) {
    struct Case {
        SexEnum firstSex;
        bool watched;
        std::optional<std::pair<ZodiacEnum, ZodiacEnum>> logged; // man, woman
    };
    // The first partner is Leo and the second Virgo in every row. With a man first the pair stays
    // Leo, Virgo; with a woman first it has to be turned into Virgo, Leo. A skipped video logs no
    // pair at all.
    const Case cases[] = {
        {SexEnum::Male, true, std::pair{ZodiacEnum::Leo, ZodiacEnum::Virgo}},
        {SexEnum::Female, true, std::pair{ZodiacEnum::Virgo, ZodiacEnum::Leo}},
        {SexEnum::Female, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.firstSex)) + (c.watched ? " watched" : " skipped"));
        Transitions t;
        // Starts from the choosing page, which is therefore the one to be closed when the result
        // opens.
        t.f.controller->CompatibleChooseTransactionButton();
        t.log.clear();
        int asked = 0;
        std::function<void(bool)> pending;
        // Stands in for the video: it keeps the callback instead of calling it, so the test can
        // look at the state while the video is still running and then end it either way.
        t.f.controller->SetShowRewardVideo([&](std::function<void(bool)> callback) {
            ++asked;
            pending = std::move(callback);
        });
        t.f.controller->SetCompatibilityChoice([&] {
            return PagesController::CompatibilityChoice{c.firstSex, ZodiacEnum::Leo,
                                                        ZodiacEnum::Virgo};
        });
        t.f.controller->CompatibleResultTransactionButton();
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(t.log.empty()) << "no transition before the video ends";
        // Calling an empty std::function throws, so the test stops here if no callback was handed
        // over.
        ASSERT_TRUE(pending);
        // Cleared so that what follows was recorded by the callback and not by the button press.
        t.f.sink.Clear();
        pending(c.watched);
        // The check event is recorded whether or not the video was watched; the signs and the page
        // change depend on watching.
        EXPECT_EQ(t.f.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Compatibility_check});
        if (c.logged) {
            ASSERT_EQ(t.f.sink.Properties.size(), 1u);
            EXPECT_EQ(t.f.sink.Properties[0].first, "LogCompatibilitySigns");
            // The expected set comes from the same LogCompatibilitySigns, called with man first,
            // so this tests the order of the pair and not how the set is laid out.
            EXPECT_EQ(t.f.sink.Properties[0].second,
                      t.f.amplitude.LogCompatibilitySigns(c.logged->first, c.logged->second));
            EXPECT_EQ(t.log, (Log{"open compResult", "close compChoose"}));
        } else {
            EXPECT_TRUE(t.f.sink.Properties.empty());
            EXPECT_TRUE(t.log.empty());
            EXPECT_EQ(t.Current(), t.states["compChoose"]);
        }
    }
}

TEST(PageTransitions, CompatibilityConnectionsRunOnceAtSetUpInTheOrderAdded) {
    SceneOptions options;
    Log order;
    engine::Scene scene;
    test_support::TempDir folder;
    DataManager data(folder.Path(), "x", [] { return At(2027, 1, 1); });
    RecordingSink sink;
    AmplitudeManager amplitude(&sink);
    auto& machine = scene.Root().AddComponent<PageStateMachine>();
    auto& controller = scene.Root().AddComponent<PagesController>(machine, data, amplitude);
    // The two connections write into the list when they run, so a second run would show up as
    // extra entries and a changed order as swapped ones.
    controller.AddCompatibilityConnection([&] { order.push_back("love share"); });
    controller.AddCompatibilityConnection([&] { order.push_back("result page"); });
    scene.Assemble();
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(order, (Log{"love share", "result page"}));
}

// The seasonal controller with three effects and the highest point at a known height.
struct Season {
    engine::Scene scene;
    engine::Resources resources{{SourceResources(), GeneratedResources()}};
    test_support::TempDir folder;
    // Declared after the folder and before the sprites, as members are built from top to bottom
    // and each of these uses the one before it. The sprites also need the resources above.
    DataManager data{folder.Path(), "x", [] { return At(2027, 1, 1); }};
    SpriteManager sprites{data, SpriteManager::StandardAtlases(resources)};
    ValentineDayController::Authored authored;
    ValentineDayController* controller = nullptr;
    engine::Element* highest = nullptr;

    Season() {
        auto season = LoadValentineSeason(SourceResources() / "data" / "valentine.json");
        // A non-fatal check, because the ASSERT macros return from the function and can't be used
        // in a constructor. The span below falls back to that of NoValentineSeason, so a failed
        // load is reported without reading a missing value.
        EXPECT_TRUE(season) << season.ErrorMessage();
        scene.SetScreenSize(1080, 2340);
        auto effect = [this](const char* name) {
            return &scene.Root().AddChild(name).AddComponent<engine::ParticleEffect>();
        };
        authored._menuHeartsparticleSystem = effect("Menu");
        authored._shareHeartsparticleSystem = effect("Share");
        authored._compHeartsparticleSystem = effect("Comp");
        highest = &scene.Root().AddChild("Highest");
        // Both anchors at the middle of a 2340 pixel high screen put the point at 2340 * 0.5 =
        // 1170.
        highest->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}); // y = 1170 px
        authored._highestPosTransform = highest;
        authored._backSprite = resources.FindSprite("Valentine", "background2");
        authored._defaultButtonSprite = resources.FindSprite("Valentine", "defaultButtonSprite");
        authored._cloveSprite = resources.FindSprite("Valentine", "clove");
        controller = &scene.Root().AddComponent<ValentineDayController>(
            sprites, season ? season->Span : NoValentineSeason().Span, authored);
        scene.Assemble();
    }
};

// Both edges are excluded: midnight on 9 February is still off and one second later is on, while
// 23:59:59 on 16 February is on and the next second is off. The year counts too, so 14 February is
// off in 2022 and 2027.
TEST(ValentineDayController, TheAuthoredSpanHasOpenEdgesAndIsOfOneYearOnly) {
    struct Case {
        engine::DateTime now;
        bool on;
    };
    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return *engine::DateTime::FromParts(y, mo, d, h, mi, s);
    };
    for (const Case& c :
         {Case{at(2021, 2, 9, 0, 0, 0), false}, Case{at(2021, 2, 9, 0, 0, 1), true},
          Case{at(2021, 2, 14, 12, 0, 0), true}, Case{at(2021, 2, 16, 23, 59, 59), true},
          Case{at(2021, 2, 17, 0, 0, 0), false}, Case{at(2022, 2, 14, 12, 0, 0), false},
          Case{at(2027, 2, 14, 12, 0, 0), false}}) {
        SCOPED_TRACE(c.now.Year());
        Season s;
        s.controller->Decide(c.now);
        EXPECT_EQ(s.controller->IsValentineDay(), c.on);
    }
}

// Outside the mode "clove" comes from the ordinary theme's atlas, and inside it from the authored
// seasonal picture. In the mode an unknown code falls back to the background picture instead of
// null.
TEST(ValentineDayController, PicturesByCodeInAndOutsideTheMode) {
    Season s;
    s.controller->Decide(At(2027, 2, 14));
    EXPECT_EQ(s.controller->GetThemeSprite("buttonSprite"), s.authored._defaultButtonSprite);
    ASSERT_NE(s.controller->GetThemeSprite("clove"), nullptr);
    EXPECT_EQ(s.controller->GetThemeSprite("clove")->Atlas(), "LigthTheme");
    s.controller->Decide(At(2021, 2, 14));
    EXPECT_EQ(s.controller->GetThemeSprite("clove"), s.authored._cloveSprite);
    EXPECT_EQ(s.controller->GetThemeSprite("no such code"), s.authored._backSprite);
}

// With the limit at 1170, a button at 1160 shows the hearts and starts them at its height, and one
// at 1180 hides and stops them. Moving back down to 1150 has to start them again.
TEST(ValentineDayController, CompHeartsFollowTheButtonOnlyBelowTheHighestPoint) {
    Season s;
    s.controller->Decide(At(2021, 2, 14));
    engine::ParticleEffect& hearts = *s.authored._compHeartsparticleSystem;
    const float top = s.highest->WorldPosition().y;
    s.controller->SetCompPosition({300, top - 10, 0});
    EXPECT_TRUE(hearts.GetElement().ShownSelf());
    EXPECT_TRUE(hearts.IsPlaying());
    EXPECT_FLOAT_EQ(hearts.GetElement().WorldPosition().y, top - 10);
    s.controller->SetCompPosition({300, top + 10, 0});
    EXPECT_FALSE(hearts.GetElement().ShownSelf());
    EXPECT_FALSE(hearts.IsPlaying());
    s.controller->SetCompPosition({320, top - 20, 0});
    EXPECT_TRUE(hearts.IsPlaying());
    EXPECT_FLOAT_EQ(hearts.GetElement().WorldPosition().x, 320);

    // Outside the mode the hearts stay hidden; only their position follows.
    Season off;
    off.controller->Decide(At(2027, 2, 14));
    // Hidden by hand first, so that the check afterwards shows whether SetCompPosition would bring
    // the hearts back outside the mode.
    off.authored._compHeartsparticleSystem->GetElement().SetShown(false);
    off.controller->SetCompPosition({100, top - 50, 0});
    EXPECT_FALSE(off.authored._compHeartsparticleSystem->GetElement().ShownSelf());
    EXPECT_FALSE(off.authored._compHeartsparticleSystem->IsPlaying());
    EXPECT_FLOAT_EQ(off.authored._compHeartsparticleSystem->GetElement().WorldPosition().x, 100);
}

TEST(ValentineSeason, ABadFileIsOneLineNamingIt) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The rows go from the outside in: not an object, a missing time, a time that can't be read,
    // and two readable times in the wrong order, with "after" on the 17th and "before" on the 9th.
    for (const Case& c :
         {Case{"[]", "season.json: not a JSON object"},
          Case{R"({"before": "2021-02-17T00:00:00"})", "\"after\" must be a local time"},
          Case{R"({"after": "9 Feb", "before": "2021-02-17T00:00:00"})", "is not a time"},
          Case{R"({"after": "2021-02-17T00:00:00", "before": "2021-02-09T00:00:00"})",
               "\"before\" must come after \"after\""}}) {
        const auto parsed = ParseValentineSeason(c.json, "season.json");
        // Has to stop here if parsing succeeded, since the error message is read next.
        ASSERT_FALSE(parsed) << c.json;
        // Looks for a part of the message, so the wording around it may change without breaking
        // the test.
        EXPECT_NE(parsed.ErrorMessage().find(c.expected), std::string::npos)
            << parsed.ErrorMessage();
    }
}

} // namespace
} // namespace selvanor::parts_test

/*
 * Checks how a tap on a theme reaches the stored profile, the analytics sink and everything
 * painted in the theme. ThemeChooserTest builds a full chooser over a temporary profile; its tests
 * load the profile, tap by theme number and let a fake video service decide when and how a
 * rewarded video ends. Results are read from the scene, the recorded events and a second
 * DataManager over the same folder. Further fixtures cover the fitting of the button row over
 * successive frames, the main page's subscription to applied themes, and the two ways to open and
 * close the theme sheet.
 */
#include "SceneFixture.h"
#include "engine/HorizontalLayoutGroup.h"
#include "services/RewardVideoService.h"
#include "theme/ThemeButton.h"
#include "theme/ThemeChooserController.h"
#include "theme/ThemeObject.h"
#include "theme/ThemeSheetState.h"
#include "theme/ThemeText.h"
#include "theme/ThemeUIButtons.h"
#include "theme/ValentineDayController.h"
#include "theme/ValentineItems.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace selvanor::parts_test {
namespace {

// Holds the callback of each rewarded request until the test ends the "video".
class FakeRewardVideo : public RewardVideoService {
public:
    void ShowRewardVideo(std::function<void(bool)> onEndVideo) override {
        ++Requests;
        // A second request made before End replaces the callback of the first, which then never
        // runs.
        _held = std::move(onEndVideo);
    }
    void End(bool watched) {
        // A failed ASSERT_TRUE returns from End alone: the test is marked as failed but goes on
        // with its next line.
        ASSERT_TRUE(_held) << "no rewarded video was asked for";
        // The callback is taken out and the member cleared before the call. A callback that asks
        // for another video thus leaves its new callback in place, and a second End without a new
        // request fails instead of rewarding twice.
        auto callback = std::move(_held);
        _held = nullptr;
        callback(watched);
    }
    int Requests = 0;

private:
    std::function<void(bool)> _held;
};

// A chooser with one button per theme (each with a badge and a mark), a themed image and text
// that are shown and another pair that is hidden, over a profile in a temporary folder.
class ThemeChooserTest : public ::testing::Test {
protected:
    ThemeChooserTest()
        : resources({SourceResources(), GeneratedResources()}),
          dataManager(
              folder.Path(), "chooser-test", [] { return At(2027, 1, 1); }, &log),
          amplitude(&sink), sprites(dataManager, SpriteManager::StandardAtlases(resources)),
          colors(dataManager, ShippedColorTables(), ShippedValentineTable()) {
        engine::Element& root = scene.Root();
        engine::Element& sheet = root.AddChild("Chooser");
        std::vector<ThemeButton*> buttons;
        // The buttons are collected in the order of EnumMembers. Button() relies on that order
        // when it uses a theme's numeric value as an index into the list.
        for (const auto& theme : EnumMembers<ThemeEnum>::Values) {
            engine::Element& button = sheet.AddChild(std::string(theme.Name));
            engine::Element& badge = button.AddChild("Badge");
            badge.AddComponent<engine::Image>();
            auto& mark = button.AddChild("Mark").AddComponent<engine::Image>();
            buttons.push_back(&button.AddComponent<ThemeButton>(theme.Value, &badge, mark));
        }
        engine::Element& shown = root.AddChild("Shown");
        shownImage = &shown.AddComponent<engine::Image>();
        shown.AddComponent<ThemeObject>(sprites, "background");
        shownText = &shown.AddChild("Label").AddComponent<engine::Text>();
        shownText->GetElement().AddComponent<ThemeText>(*shownText, colors,
                                                        TextTypeEnum::MainPage_Zodiac_Name);
        // Seasonal items outside the season: they show the theme's look.
        root.AddComponent<ValentineDayController>(sprites, ValentineSpan{},
                                                  ValentineDayController::Authored{});
        // The seasonal pair uses other keys than the plain pair, "background2" and the date
        // colour, so an assertion on it cannot be met by the plain item's look.
        engine::Element& seasonal = root.AddChild("Seasonal");
        seasonalImage = &seasonal.AddComponent<engine::Image>();
        seasonal.AddComponent<VilentineDayItem>("background2");
        seasonalText = &seasonal.AddChild("Label").AddComponent<engine::Text>();
        seasonalText->GetElement().AddComponent<ValentineTextItem>(
            *seasonalText, colors, TextTypeEnum::MainPage_Zodiac_Date);
        hidden = &root.AddChild("Hidden");
        // Hidden before its themed components are added and the scene is assembled, so these
        // components go through set-up without having been on show.
        hidden->SetShown(false);
        hiddenImage = &hidden->AddComponent<engine::Image>();
        hidden->AddComponent<ThemeObject>(sprites, "background");
        hiddenText = &hidden->AddComponent<engine::Text>();
        hidden->AddComponent<ThemeText>(*hiddenText, colors, TextTypeEnum::MainPage_Zodiac_Name);

        ThemeChooserController::Marks marks;
        marks._ellipseOff = resources.FindSprite("chooser", "ellipse_off");
        marks._ellipseOn = resources.FindSprite("chooser", "ellipse_on");
        controller = &root.AddComponent<ThemeChooserController>(
            ThemeChooserController::Services{&dataManager, &amplitude, &ads}, marks, buttons);
        // Counts the applied themes as an outside listener sees them. Tests expect 0 after an
        // ignored tap or an unfinished video and 1 after a theme has been applied.
        controller->ThemeChoosedAction.Add([this] { ++themeChoosed; });
        // Assembled before any profile is loaded, so the chooser is already in place when Load()
        // reads the profile and its marks and badges can follow.
        scene.Assemble();
    }

    // The start step: the profile is read and the chooser told.
    void Load() { dataManager.LoadData(); }

    // Works only while the theme values run from 0 without gaps in the order of the button list;
    // operator[] does not check the index.
    ThemeButton& Button(ThemeEnum theme) {
        return *controller->ThemeButtons()[static_cast<std::size_t>(theme)];
    }
    // Reads the badge's own shown flag, not whether its parents are on show.
    bool BadgeShown(ThemeEnum theme) { return Button(theme).AdsImage()->ShownSelf(); }
    // Gives the name of the sprite on the button's mark, or an empty string while no sprite is
    // set, so a missing sprite shows up as a failed comparison and not as a null access.
    std::string Mark(ThemeEnum theme) {
        const auto& sprite = Button(theme).ToggleImage().GetSprite();
        return sprite ? sprite->Name() : "";
    }
    // The profile as a new run reads it.
    PlayerData Restarted() {
        // Shares the folder and the profile name with the fixture's DataManager but none of its
        // memory, so whatever it returns must have come from disk. Its clock stands one day later.
        DataManager next(
            folder.Path(), "chooser-test", [] { return At(2027, 1, 2); }, &log);
        next.LoadData();
        return next.GetPlayerData();
    }
    // Tells whether a profile file has been written at all, which lets tests show that loading, or
    // a tap without effect, saves nothing.
    bool Stored() const { return std::filesystem::exists(folder.Path() / "playerData"); }
    engine::Color Colour(ThemeEnum theme, TextTypeEnum role) {
        // GetColor answers for the theme in use, so the theme is switched for the lookup and then
        // put back. Without the last SetTheme the helper would change the state that the calling
        // test is checking.
        const ThemeEnum before = dataManager.CurrentTheme();
        dataManager.SetTheme(theme);
        const engine::Color colour = colors.GetColor(role);
        dataManager.SetTheme(before);
        return colour;
    }

    // The declaration order matters: members are built from top to bottom and destroyed in
    // reverse. The folder, log, sink and resources must exist before the managers that take them,
    // and the scene comes last so that its components go before the services they point to.
    test_support::TempDir folder;
    std::ostringstream log;
    RecordingSink sink;
    FakeRewardVideo ads;
    engine::Resources resources;
    DataManager dataManager;
    AmplitudeManager amplitude;
    SpriteManager sprites;
    ThemeTextColorManager colors;
    engine::Scene scene;

    // These pointers refer to elements and components that belong to the scene; the fixture does
    // not own them.
    ThemeChooserController* controller = nullptr;
    engine::Image* shownImage = nullptr;
    engine::Text* shownText = nullptr;
    engine::Image* seasonalImage = nullptr;
    engine::Text* seasonalText = nullptr;
    engine::Element* hidden = nullptr;
    engine::Image* hiddenImage = nullptr;
    engine::Text* hiddenText = nullptr;
    int themeChoosed = 0;
};

TEST_F(ThemeChooserTest, TheLoadedProfileMarksTheThemeInUseAndUnlocksTheOpenOnes) {
    Load();
    for (const auto& theme : EnumMembers<ThemeEnum>::Values) {
        SCOPED_TRACE(std::string(theme.Name));
        const bool open = theme.Value == ThemeEnum::LigthTheme ||
                          theme.Value == ThemeEnum::DarkTheme ||
                          theme.Value == ThemeEnum::BlueTheme;
        // Three of the ten themes are open in a fresh profile, so seven badges must remain.
        EXPECT_EQ(BadgeShown(theme.Value), !open);
        EXPECT_EQ(Mark(theme.Value),
                  theme.Value == ThemeEnum::LigthTheme ? "ellipse_on" : "ellipse_off");
    }
    EXPECT_EQ(controller->CurrentTheme(), ThemeEnum::LigthTheme);
    // Loading a fresh profile marks the buttons but does not write the profile to disk.
    EXPECT_FALSE(Stored());
}

TEST_F(ThemeChooserTest, TappingTheThemeInUseDoesNothingAtAll) {
    Load();
    // Kept so that the last check can show that the tap did not repaint the image with another
    // sprite.
    const auto image = shownImage->GetSprite();
    controller->SetThemeOnClick(static_cast<int>(ThemeEnum::LigthTheme));
    EXPECT_TRUE(sink.Events.empty());
    EXPECT_TRUE(sink.Properties.empty());
    EXPECT_EQ(ads.Requests, 0);
    EXPECT_FALSE(Stored());
    EXPECT_EQ(themeChoosed, 0);
    EXPECT_EQ(shownImage->GetSprite(), image);
}

TEST_F(ThemeChooserTest, AnOpenThemeIsAppliedAtOnce) {
    Load();
    const auto hiddenBefore = hiddenImage->GetSprite();
    controller->SetThemeOnClick(static_cast<int>(ThemeEnum::DarkTheme));

    EXPECT_EQ(ads.Requests, 0);
    EXPECT_TRUE(sink.Events.empty());
    // Exactly one property record is expected: an open theme reports the change of setting but no
    // ad success, unlike a locked one.
    ASSERT_EQ(sink.Properties.size(), 1u);
    EXPECT_EQ(sink.Properties[0].first, "LogSettingsChangeTheme");
    EXPECT_EQ(sink.Properties[0].second, (PropertySet{{"Set_Theme", "DarkTheme"}}));
    // Read back through a new DataManager, which shows that the choice was saved during the tap
    // and not just held in memory.
    EXPECT_EQ(Restarted().CurrentTheme, ThemeEnum::DarkTheme);
    EXPECT_EQ(Mark(ThemeEnum::DarkTheme), "ellipse_on");
    EXPECT_EQ(Mark(ThemeEnum::LigthTheme), "ellipse_off");
    EXPECT_EQ(themeChoosed, 1);
    // What is on screen is repainted; what is hidden waits for its next showing.
    ASSERT_NE(shownImage->GetSprite(), nullptr);
    // Each theme's sprites come from an atlas named after the theme, so the atlas name tells which
    // theme painted the image.
    EXPECT_EQ(shownImage->GetSprite()->Atlas(), "DarkTheme");
    EXPECT_EQ(shownText->GetColor(),
              Colour(ThemeEnum::DarkTheme, TextTypeEnum::MainPage_Zodiac_Name));
    ASSERT_NE(seasonalImage->GetSprite(), nullptr);
    EXPECT_EQ(seasonalImage->GetSprite()->Atlas(), "DarkTheme");
    EXPECT_EQ(seasonalImage->GetSprite()->Name(), "background2");
    EXPECT_EQ(seasonalText->GetColor(),
              Colour(ThemeEnum::DarkTheme, TextTypeEnum::MainPage_Zodiac_Date));
    // The hidden image still has its old sprite although the theme has changed; it is the showing
    // on the next line that makes it read the new one.
    EXPECT_EQ(hiddenImage->GetSprite(), hiddenBefore);
    hidden->SetShown(true);
    ASSERT_NE(hiddenImage->GetSprite(), nullptr);
    EXPECT_EQ(hiddenImage->GetSprite()->Atlas(), "DarkTheme");
    EXPECT_EQ(hiddenText->GetColor(), shownText->GetColor());
}

TEST_F(ThemeChooserTest, ALockedThemeWatchedToTheEndOpensAndStaysOpenAfterARestart) {
    Load();
    controller->SetThemeOnClick(static_cast<int>(ThemeEnum::GoldTheme));
    ASSERT_EQ(ads.Requests, 1);
    // Nothing changes while the video plays.
    EXPECT_TRUE(sink.Events.empty());
    EXPECT_TRUE(BadgeShown(ThemeEnum::GoldTheme));
    EXPECT_EQ(dataManager.CurrentTheme(), ThemeEnum::LigthTheme);

    ads.End(true);
    // The show event is recorded when the video ends, not when it is asked for: the list was still
    // empty while the video was held.
    EXPECT_EQ(sink.Events, (std::vector<AmplitudeEnum>{AmplitudeEnum::Ads_theme_show}));
    // The order is fixed: first the ad success, then the change of setting. An open theme yields
    // the second record only.
    ASSERT_EQ(sink.Properties.size(), 2u);
    EXPECT_EQ(sink.Properties[0].first, "LogThemeAdsSuccess");
    EXPECT_EQ(sink.Properties[0].second, (PropertySet{{"Ads_Theme", "GoldTheme"}}));
    EXPECT_EQ(sink.Properties[1].second, (PropertySet{{"Set_Theme", "GoldTheme"}}));
    EXPECT_FALSE(BadgeShown(ThemeEnum::GoldTheme));
    EXPECT_EQ(Mark(ThemeEnum::GoldTheme), "ellipse_on");
    EXPECT_EQ(shownImage->GetSprite()->Atlas(), "GoldTheme");
    EXPECT_EQ(themeChoosed, 1);

    const PlayerData next = Restarted();
    EXPECT_EQ(next.CurrentTheme, ThemeEnum::GoldTheme);
    ASSERT_EQ(next.Themes.size(), 10u);
    // Only the watched theme is unlocked in the stored profile; Pink, locked at the start as well,
    // stays locked.
    EXPECT_TRUE(next.Themes[static_cast<std::size_t>(ThemeEnum::GoldTheme)].IsThemeOpen);
    EXPECT_FALSE(next.Themes[static_cast<std::size_t>(ThemeEnum::PinkTheme)].IsThemeOpen);
}

TEST_F(ThemeChooserTest, ALockedThemeClosedEarlyChangesNothing) {
    Load();
    controller->SetThemeOnClick(static_cast<int>(ThemeEnum::NeonTheme));
    ads.End(false);
    // The show event is sent even when the video is closed early; the success record and the
    // unlocking depend on the result.
    EXPECT_EQ(sink.Events, (std::vector<AmplitudeEnum>{AmplitudeEnum::Ads_theme_show}));
    EXPECT_TRUE(sink.Properties.empty());
    EXPECT_TRUE(BadgeShown(ThemeEnum::NeonTheme));
    EXPECT_EQ(Mark(ThemeEnum::NeonTheme), "ellipse_off");
    EXPECT_EQ(Mark(ThemeEnum::LigthTheme), "ellipse_on");
    EXPECT_EQ(dataManager.CurrentTheme(), ThemeEnum::LigthTheme);
    EXPECT_FALSE(Stored());
    EXPECT_EQ(themeChoosed, 0);
}

TEST_F(ThemeChooserTest, TheRewardOpensTheThemeOfTheLastTap) {
    Load();
    controller->SetThemeOnClick(static_cast<int>(ThemeEnum::GoldTheme));
    controller->SetThemeOnClick(static_cast<int>(ThemeEnum::PinkTheme));
    EXPECT_EQ(ads.Requests, 2);
    // Two requests were made but the fake holds only the second callback, so this single reward
    // must open Pink and leave Gold locked with its badge on.
    ads.End(true);
    EXPECT_EQ(dataManager.CurrentTheme(), ThemeEnum::PinkTheme);
    EXPECT_TRUE(dataManager.IsChoosedThemeOpen(ThemeEnum::PinkTheme));
    EXPECT_FALSE(dataManager.IsChoosedThemeOpen(ThemeEnum::GoldTheme));
    EXPECT_TRUE(BadgeShown(ThemeEnum::GoldTheme));
}

TEST_F(ThemeChooserTest, AStoredProfileIsMarkedAsStored) {
    // A returning user with Neon opened earlier and in use.
    dataManager.LoadData();
    // Opens Neon and makes it the current theme in the stored profile, without going through a tap
    // or a video.
    dataManager.SetChoosedThemes(ThemeEnum::NeonTheme);
    // Drops whatever the preparation recorded, so the final check on the properties covers the
    // second chooser alone.
    sink.Clear();
    DataManager next(
        folder.Path(), "chooser-test", [] { return At(2027, 1, 2); }, &log);
    engine::Scene second;
    std::vector<ThemeButton*> buttons;
    // This list holds just three themes, so a button is found here by its place in the list and
    // not by its theme value: buttons[1] is Neon.
    for (ThemeEnum theme : {ThemeEnum::LigthTheme, ThemeEnum::NeonTheme, ThemeEnum::PinkTheme}) {
        engine::Element& button = second.Root().AddChild(std::string(EnumName(theme)));
        auto& mark = button.AddComponent<engine::Image>();
        engine::Element& badge = button.AddChild("Badge");
        buttons.push_back(&button.AddComponent<ThemeButton>(theme, &badge, mark));
    }
    auto& chooser = second.Root().AddComponent<ThemeChooserController>(
        ThemeChooserController::Services{&next, &amplitude, &ads},
        ThemeChooserController::Marks{resources.FindSprite("chooser", "ellipse_off"),
                                      resources.FindSprite("chooser", "ellipse_on")},
        buttons);
    second.Assemble();
    // Before the load the buttons keep what the scene authored.
    EXPECT_EQ(buttons[1]->ToggleImage().GetSprite(), nullptr);
    next.LoadData();
    EXPECT_EQ(chooser.CurrentTheme(), ThemeEnum::NeonTheme);
    EXPECT_EQ(buttons[1]->ToggleImage().GetSprite()->Name(), "ellipse_on");
    EXPECT_EQ(buttons[0]->ToggleImage().GetSprite()->Name(), "ellipse_off");
    // Neon's badge is gone because the profile says it is open, while Pink's stays. The badges
    // follow the stored unlocks, not just the theme in use.
    EXPECT_FALSE(buttons[1]->AdsImage()->ShownSelf());
    EXPECT_TRUE(buttons[2]->AdsImage()->ShownSelf());
    // Tapping it again is a tap on the theme in use.
    chooser.SetThemeOnClick(static_cast<int>(ThemeEnum::NeonTheme));
    EXPECT_TRUE(sink.Properties.empty());
}

TEST_F(ThemeChooserTest, ATapWithANumberThatNamesNoThemeIsIgnored) {
    Load();
    // With ten themes the valid numbers are 0 to 9, so -1 and 10 are the nearest values outside on
    // either side and 42 lies well beyond.
    for (int index : {-1, 10, 42}) {
        controller->SetThemeOnClick(index);
    }
    EXPECT_EQ(ads.Requests, 0);
    EXPECT_TRUE(sink.Events.empty());
    EXPECT_TRUE(sink.Properties.empty());
    EXPECT_EQ(dataManager.CurrentTheme(), ThemeEnum::LigthTheme);
}

TEST(ThemeButtonTest, TheBadgeGoesForGoodAndAButtonWithoutOneIgnoresIt) {
    engine::Scene scene;
    engine::Element& element = scene.Root().AddChild("Button");
    engine::Element& badge = element.AddChild("Badge");
    auto& mark = element.AddComponent<engine::Image>();
    auto& button = element.AddComponent<ThemeButton>(ThemeEnum::CoralTheme, &badge, mark);
    // A theme that needs no badge passes null for it. The mark is shared with the first button
    // only because the constructor wants an image.
    auto& bare = scene.Root().AddChild("Bare").AddComponent<ThemeButton>(ThemeEnum::LigthTheme,
                                                                         nullptr, mark);
    scene.Assemble();
    EXPECT_EQ(button.GetThemeOfButton(), ThemeEnum::CoralTheme);
    button.RemoveAdsImage();
    // Removing the badge a second time must leave it hidden, so callers need not keep track of
    // whether it has gone already.
    button.RemoveAdsImage();
    EXPECT_FALSE(badge.ShownSelf());
    bare.RemoveAdsImage();
    EXPECT_TRUE(element.ShownSelf());
}

// A row of five buttons laid out side by side, fitted by ThemeUIButtons.
class ThemeUIButtonsTest : public ::testing::Test {
protected:
    ThemeUIButtonsTest() {
        scene.SetScreenSize(360, 780);
        row = &scene.Root().AddChild("Row");
        // Both anchors lie on one point, so the size delta is the row's own size and the width
        // sums in the tests hold whatever the screen size.
        row->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        row->SetSizeDelta({300.0f, 20.0f});
        group = &row->AddComponent<engine::HorizontalLayoutGroup>();
        group->Spacing = 10.0f;
        // The group also sets the buttons' height, so they take on the row's new height once it
        // has been refitted.
        group->ControlChildHeight = true;
        for (int i = 0; i < 5; ++i) {
            buttons.push_back(&row->AddChild("Button" + std::to_string(i)));
        }
        // One button is enough to measure, since the group gives all five the same width.
        row->AddComponent<ThemeUIButtons>(*group, *buttons[0], *row);
        scene.Assemble();
    }
    void Frame() { scene.RunFrame(1.0 / 60.0); }

    engine::Scene scene;
    engine::Element* row = nullptr;
    engine::HorizontalLayoutGroup* group = nullptr;
    std::vector<engine::Element*> buttons;
};

TEST_F(ThemeUIButtonsTest, TheRowBecomesAsTallAsAButtonIsWideThenTheGroupLetsGo) {
    Frame();
    // (300 - 4 * 10) / 5 = 52 wide; the row is refitted at the end of the first frame.
    EXPECT_FLOAT_EQ(row->SizeDelta().y, 52.0f);
    EXPECT_FLOAT_EQ(row->SizeDelta().x, 300.0f);
    // The group must stay on for one more frame after the row has grown, or the buttons would keep
    // the height of the old row. It is switched off in the second frame, and the buttons then hold
    // their 52.
    EXPECT_TRUE(group->Enabled());
    Frame();
    EXPECT_FALSE(group->Enabled());
    EXPECT_FLOAT_EQ(buttons[2]->SizeDelta().y, 52.0f);
}

TEST_F(ThemeUIButtonsTest, ShowingTheRowTwiceInARowRepeatsTheFitting) {
    Frame();
    Frame();
    ASSERT_FALSE(group->Enabled());
    row->SetShown(false);
    // Hiding switches the group back on at once, without a frame, so that it can lay the row out
    // again at the next showing.
    EXPECT_TRUE(group->Enabled());
    // The row is laid out anew for the next showing: a wider row gives wider buttons.
    row->SetSizeDelta({340.0f, 20.0f});
    row->SetShown(true);
    Frame();
    // (340 - 4 * 10) / 5 = 60, so the height was measured anew and not kept from the first
    // fitting.
    EXPECT_FLOAT_EQ(row->SizeDelta().y, 60.0f);
    EXPECT_TRUE(group->Enabled());
    Frame();
    EXPECT_FALSE(group->Enabled());
    // Hidden again before its fitting ends: the group is on, nothing is left half done.
    row->SetShown(false);
    // Shown and hidden with no frame between, so a fitting is begun and broken off. The two frames
    // that follow must not finish it and switch the group off on a hidden row.
    row->SetShown(true);
    row->SetShown(false);
    Frame();
    Frame();
    EXPECT_TRUE(group->Enabled());
}

// The main page re-reads its day-button sprites and colours after each applied theme while it
// is shown, and only then.
TEST(ThemeChooserMainPageTest, TheMainPageFollowsAppliedThemesWhileShown) {
    SceneFixture f;
    FakeRewardVideo ads;
    // No buttons and no marks: this test needs only the chooser's action and its applying of a
    // theme.
    auto& chooser = f.scene.Root().AddChild("Chooser").AddComponent<ThemeChooserController>(
        ThemeChooserController::Services{&f.dataManager, &f.amplitude, &ads},
        ThemeChooserController::Marks{}, std::vector<ThemeButton*>{});
    // Handed over before the start-up frames, so the page already knows the chooser when it is
    // first shown and subscribes to it.
    f.page->SetThemeChooserController(&chooser);
    f.dataManager.LoadData();
    f.Frames(30);
    ASSERT_TRUE(f.mainElement->Shown());
    EXPECT_EQ(chooser.ThemeChoosedAction.Count(), 1u);

    // Applies the theme directly, past the tap and its check for a locked theme, so no video is
    // involved.
    chooser.SetThemeChoosedTheme(ThemeEnum::DarkTheme);
    f.page->OnTomorrowButtonDown();
    ASSERT_NE(f.tomorrowButton->GetSprite(), nullptr);
    EXPECT_EQ(f.tomorrowButton->GetSprite()->Atlas(), "DarkTheme");
    EXPECT_EQ(f.tomorrowButton->GetSprite()->Name(), "daybutt");
    EXPECT_EQ(f.todayButton->GetSprite()->Atlas(), "DarkTheme");

    // Hidden, the page no longer listens; shown again, it listens once, not twice.
    f.mainElement->SetShown(false);
    EXPECT_EQ(chooser.ThemeChoosedAction.Count(), 0u);
    // Applied while nobody listens. The page must therefore pick up Blue from its next showing,
    // which the yesterday button's atlas confirms.
    chooser.SetThemeChoosedTheme(ThemeEnum::BlueTheme);
    f.mainElement->SetShown(true);
    EXPECT_EQ(chooser.ThemeChoosedAction.Count(), 1u);
    f.page->OnYesterdayButtonDown();
    EXPECT_EQ(f.yesterdayButton->GetSprite()->Atlas(), "BlueTheme");
}

// The chooser's rows of the page transitions, over the app's start-up and main page.
class ThemeTransitionsTest : public ::testing::Test {
protected:
    ThemeTransitionsTest() {
        engine::Element& root = f.scene.Root();
        sheet = &root.AddChild("ThemeChanger");
        closeOver = &sheet->AddChild("CloseButton");
        closeCurrent = &sheet->AddChild("CloseToPageButton");
        // Hidden before its state component is added, so the sheet starts closed and the start-up
        // frames run with the main page alone.
        sheet->SetShown(false);
        sheetState = &sheet->AddComponent<ThemeSheetState>(*f.machine, closeOver, closeCurrent);
        settings = &root.AddChild("Settings");
        settings->SetShown(false);
        settingsState = &settings->AddComponent<WatchedPageState>();
        // Both states are handed to the controller before any transition to them is asked for.
        f.controller->SetThemeChangerStateMain(sheetState);
        f.controller->SetSettingsPage(settingsState);
        f.Frames(30); // the start-up opens the main page
    }
    // Counts one kind of event since the sink was last cleared, whatever else was recorded in
    // between.
    int Count(AmplitudeEnum event) const {
        return static_cast<int>(std::count(f.sink.Events.begin(), f.sink.Events.end(), event));
    }

    SceneFixture f;
    engine::Element* sheet = nullptr;
    engine::Element* closeOver = nullptr;
    engine::Element* closeCurrent = nullptr;
    ThemeSheetState* sheetState = nullptr;
    engine::Element* settings = nullptr;
    WatchedPageState* settingsState = nullptr;
};

TEST_F(ThemeTransitionsTest, OverTheMainPageAndBackTheMainPageOpensAgainInTheNewTheme) {
    ASSERT_EQ(f.machine->CurrentPageState, f.mainState);
    // Moves the page off today, so that finding it on today at the end proves that it was really
    // opened again.
    f.page->OnTomorrowButtonDown();
    f.sink.Clear();
    f.controller->ThemeChangerTransactionButton();
    EXPECT_EQ(f.sink.Events, (std::vector<AmplitudeEnum>{AmplitudeEnum::Theme_Popup}));
    EXPECT_TRUE(sheet->Shown());
    EXPECT_TRUE(f.mainElement->Shown());
    EXPECT_TRUE(closeOver->ShownSelf());
    EXPECT_FALSE(closeCurrent->ShownSelf());
    // Opened this way, the sheet lies over the main page without becoming the machine's current
    // page, and the close button meant for that case is the one on show.
    EXPECT_EQ(f.machine->CurrentPageState, f.mainState);
    // Noted while the sheet is open, to show that closing it leaves no trace in the page history.
    PageState* previous = f.machine->PreviousPageState;

    FakeRewardVideo ads;
    auto& chooser = sheet->AddComponent<ThemeChooserController>(
        ThemeChooserController::Services{&f.dataManager, &f.amplitude, &ads},
        ThemeChooserController::Marks{}, std::vector<ThemeButton*>{});
    f.page->SetThemeChooserController(&chooser);
    f.mainElement->SetShown(false); // as after a page change, so the page listens from its showing
    f.mainElement->SetShown(true);
    chooser.SetThemeChoosedTheme(ThemeEnum::NeonTheme);
    f.controller->MainFromThemeChangerTransactionButton();
    EXPECT_FALSE(sheet->Shown());
    EXPECT_TRUE(f.mainElement->Shown());
    EXPECT_EQ(f.machine->CurrentPageState, f.mainState);
    EXPECT_EQ(f.machine->PreviousPageState, previous);
    // Opened again: back on today, in the new theme's pictures.
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
    // One event since the sink was cleared, although the element was also hidden and shown by
    // hand: the page was opened on today just once.
    EXPECT_EQ(Count(AmplitudeEnum::Horoscope_today), 1);
    ASSERT_NE(f.todayButton->GetSprite(), nullptr);
    EXPECT_EQ(f.todayButton->GetSprite()->Atlas(), "NeonTheme");
}

TEST_F(ThemeTransitionsTest, FromAPageAsTheCurrentPageAndClosedBackToIt) {
    f.controller->SettingsTransactionButton();
    ASSERT_EQ(f.machine->CurrentPageState, settingsState);
    ASSERT_EQ(settingsState->Opens, 1);
    f.sink.Clear();

    // Unlike the other way in, this one is a real page change: the sheet becomes the current page,
    // Settings the previous one, and the two close buttons swap roles.
    f.controller->ThemeChangerTransactionOnClick();
    EXPECT_EQ(f.sink.Events, (std::vector<AmplitudeEnum>{AmplitudeEnum::Theme_Popup}));
    EXPECT_EQ(f.machine->CurrentPageState, sheetState);
    EXPECT_EQ(f.machine->PreviousPageState, settingsState);
    EXPECT_TRUE(sheet->Shown());
    EXPECT_TRUE(settings->Shown()); // the page beneath stays
    EXPECT_FALSE(closeOver->ShownSelf());
    EXPECT_TRUE(closeCurrent->ShownSelf());

    f.controller->ThemeChangerClose();
    EXPECT_FALSE(sheet->Shown());
    EXPECT_TRUE(settings->Shown());
    EXPECT_EQ(settingsState->Opens, 2); // opened once more: it refreshes
    // Settings was never closed, only covered, so its second opening comes without a close before
    // it. A page state has to cope with being opened twice in a row.
    EXPECT_EQ(settingsState->Closes, 0);
    EXPECT_EQ(f.machine->CurrentPageState, settingsState);
    // Closing is itself recorded as a page change, so the sheet now stands as the previous page;
    // closing the sheet laid over the main page left that entry alone.
    EXPECT_EQ(f.machine->PreviousPageState, sheetState);
}

TEST(MulticastActionTest, AHandlerRemovedByItsTokenIsNotCalledAgain) {
    MulticastAction<> action;
    std::vector<int> calls;
    const auto first = action.Add([&] { calls.push_back(1); });
    action.Add([&] { calls.push_back(2); });
    action.Invoke();
    action.Remove(first);
    // A token already used and the token 0 must both be ignored; neither may remove the second
    // handler.
    action.Remove(first);
    action.Remove(0);
    action.Invoke();
    // The first call runs both handlers in the order they were added, giving 1, 2; the second runs
    // only the one left, giving the last 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(action.Count(), 1u);
}

} // namespace
} // namespace selvanor::parts_test

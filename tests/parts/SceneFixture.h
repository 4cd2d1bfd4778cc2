/*
 * The constructor does the whole setup: it fills the texts, sets the profile through setters,
 * builds the pages, translates the captions and assembles the scene. A test then drives it with
 * Frame, Swipe or Tap, and the start steps wait for the first of those frames. A swipe or a day
 * button goes through the switcher to the main page, which takes its text from the parser and its
 * look from the sprite and colour managers. Results are read from the borrowed element pointers
 * and from the recorders. SceneOptions has to be complete before construction, as most of it is
 * used there.
 */
#pragma once
// A scene with the main page built in code, wired the way the app wires it: a main page with its
// state and swipe switcher, an onboarding page, a theme page, a forecast failure panel, the page
// state machine and the start-up controller, over a profile in a temporary folder, forecast texts
// in memory (or the shipped ones), a manual clock, a recording haptics device and a recording
// analytics sink. Each forecast text in memory names its own sign, month and day
// ("Pisces/January/1"), so a test can tell which record reached the page.

#include "content/DataParser.h"
#include "content/ResourceTextSource.h"
#include "content/TextSource.h"
#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "core/Enums.h"
#include "core/TempDir.h"
#include "core/ZodiacPoolerManager.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Element.h"
#include "engine/Haptics.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "navigation/PageState.h"
#include "navigation/PageStateMachine.h"
#include "navigation/PagesController.h"
#include "pages/main/ForecastSwitcher.h"
#include "pages/main/MainPage.h"
#include "pages/main/MainPageState.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationService.h"
#include "services/VibrationManager.h"
#include "theme/SpriteManager.h"
#include "theme/ThemeTextColorManager.h"
#include "theme/ThemeTextColorSO.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace selvanor::parts_test {

inline engine::DateTime At(int year, int month, int day, int hour = 9) {
    auto date = engine::DateTime::FromParts(year, month, day, hour);
    // A wrong date marks the test as failed and yields a default DateTime, so the optional is not
    // dereferenced while empty.
    if (!date) {
        ADD_FAILURE() << "no such date " << year << "-" << month << "-" << day;
        return {};
    }
    return *date;
}

// Both folders come from macros that the build has to define.
inline std::filesystem::path SourceResources() {
    return SELVANOR_SOURCE_RESOURCES;
}
inline std::filesystem::path GeneratedResources() {
    return SELVANOR_GENERATED_RESOURCES;
}

// What the in-memory forecast of one day says.
inline std::string ForecastTag(ZodiacEnum sign, MonthsEnum month, int day) {
    return std::string(EnumName(sign)) + "/" + std::string(EnumName(month)) + "/" +
           std::to_string(day);
}

// A month table in the shipped format, one record per day; February holds 29 days.
inline std::string MonthText(ZodiacEnum sign, MonthsEnum month) {
    // 2028 is a leap year, which gives February its 29th record. The enum counts months from 0 and
    // DaysInMonth from 1, hence the added one.
    const int days = engine::DateTime::DaysInMonth(2028, static_cast<int>(month) + 1);
    std::string text = "{";
    for (int day = 1; day <= days; ++day) {
        // The comma goes in front of each record but the first, so none trails at the end. Pisces
        // in January starts {"1":{"Description":"Pisces/January/1"},"2": and so on.
        text += (day > 1 ? ",\"" : "\"") + std::to_string(day) + "\":{\"Description\":\"" +
                ForecastTag(sign, month, day) + "\"}";
    }
    return text + "}";
}

inline std::string ForecastPath(ZodiacEnum sign, MonthsEnum month) {
    // The key under which a table is put into the memory source, for example
    // "Zodiacs/Pisces/January". It has to match the path the parser asks for, or the text is not
    // found.
    return "Zodiacs/" + std::string(EnumName(sign)) + "/" + std::string(EnumName(month));
}

class RecordingSink : public AnalyticsSink {
public:
    void RecordEvent(AmplitudeEnum eventType) override { Events.push_back(eventType); }
    void RecordProperties(std::string_view operation, const PropertySet& properties) override {
        Properties.emplace_back(std::string(operation), properties);
    }
    // Lets a test forget what the start recorded and check just what its own steps add.
    void Clear() {
        Events.clear();
        Properties.clear();
    }

    std::vector<AmplitudeEnum> Events;
    std::vector<std::pair<std::string, PropertySet>> Properties;
};

// The ten theme colour tables as shipped, in theme order, and the seasonal one.
inline std::vector<ThemeTextColorSO> ShippedColorTables() {
    std::vector<ThemeTextColorSO> tables;
    // Tables are pushed in enum order. One that fails to load is reported and skipped, which moves
    // the later ones up a place, so after such a failure the colours in the same test mean little.
    for (const auto& member : EnumMembers<ThemeEnum>::Values) {
        auto loaded = LoadThemeTextColorSO(SourceResources() / "themes" / "colors" /
                                           (std::string(member.Name) + ".json"));
        if (!loaded) {
            ADD_FAILURE() << loaded.ErrorMessage();
            continue;
        }
        tables.push_back(*loaded);
    }
    return tables;
}

inline ThemeTextColorSO ShippedValentineTable() {
    auto loaded = LoadThemeTextColorSO(SourceResources() / "themes" / "colors" / "Valentine.json");
    if (!loaded) {
        ADD_FAILURE() << loaded.ErrorMessage();
        // The test is already marked as failed; the empty table just lets construction go on.
        return {};
    }
    return *loaded;
}

// A page state that notes whether its Close ran.
class WatchedPageState : public PageState {
public:
    void Open() override {
        // Counts first and then calls the base, so the page still behaves like an ordinary
        // PageState. A count of 0 on a page that is hidden shows it was hidden directly on its
        // element.
        ++Opens;
        PageState::Open();
    }
    void Close() override {
        ++Closes;
        PageState::Close();
    }
    int Opens = 0;
    int Closes = 0;
};

struct SceneOptions {
    // The first day of a year, so a step to yesterday crosses into December of the year before.
    engine::DateTime Now = At(2027, 1, 1);
    engine::DateTime Birthday = At(1990, 3, 5, 0); // Pisces
    bool FirstLoad = false;
    ThemeEnum Theme = ThemeEnum::LigthTheme;
    // Width and height turn anchor fractions and swipe starting points into pixels.
    int Width = 1080;
    int Height = 2340;
    // Forecast texts from resources/ instead of the tagged ones in memory.
    bool ShippedTexts = false;
    // How the scene authored the pages before the start step.
    bool MainShown = false;
    bool OnboardingShown = false;
    bool ThemePageShown = false;
    // Replaces the recording haptics device.
    engine::Haptics* Haptics = nullptr;
    float DescriptionFontSize = 17.0f;
    // The page's authored fade; the built-in values when unset.
    std::optional<float> FadeTime;
    std::optional<float> StartAlpha;
};

class SceneFixture {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    // The initialisers follow the order of the members. Both sources are cast to const TextSource&
    // because the conditional needs one common type, and the reference avoids a copy. The clock
    // lambda reaches scene, which is built last, so it must not be called before the constructor
    // body starts.
    explicit SceneFixture(SceneOptions chosen = {})
        : options(chosen), resources({SourceResources(), GeneratedResources()}),
          shippedTexts(resources), dataManager(
                                       folder.Path(), "parts-test-password",
                                       [this] { return scene.GetClock().Now(); }, &dataLog),
          parser(options.ShippedTexts ? static_cast<const TextSource&>(shippedTexts)
                                      : static_cast<const TextSource&>(memoryTexts),
                 JapanColorsSO{}),
          amplitude(&sink), sprites(dataManager, SpriteManager::StandardAtlases(resources)),
          colors(dataManager, ShippedColorTables(), ShippedValentineTable()),
          vibration(options.Haptics ? *options.Haptics : recordingHaptics),
          scene(std::make_unique<engine::ManualClock>(options.Now)) {
        // Fills the memory source after the parser was built over it, and does so even when
        // ShippedTexts is chosen, in which case the parser reads the other source.
        for (const auto& sign : EnumMembers<ZodiacEnum>::Values) {
            for (const auto& month : EnumMembers<MonthsEnum>::Values) {
                memoryTexts.Set(ForecastPath(sign.Value, month.Value),
                                MonthText(sign.Value, month.Value));
            }
        }
        // Each line is copied into a string, since a string_view does not own its characters.
        parser.SetDebugLog([this](std::string_view line) { parserLog.emplace_back(line); });

        ZodiacLoad signs = LoadZodiacsFromFile(SourceResources() / "data" / "signs.json");
        if (!signs.Error.empty()) {
            ADD_FAILURE() << "signs: " << signs.Error;
        }
        pool.SetZodiacs(std::move(signs.Zodiacs));
        pool.SetDataManager(&dataManager);

        // The profile is set through the setters, as this scene has no load step. It has to be in
        // place before the first frame, where the controller decides which page to show.
        dataManager.SetUserBirthday(options.Birthday);
        dataManager.SetTheme(options.Theme);
        dataManager.SetIsFirstLoad(options.FirstLoad);

        auto loadedLanguages =
            localization.LoadLanguages(SourceResources() / "i18n", {"Russian", "English"});
        if (!loadedLanguages) {
            ADD_FAILURE() << loadedLanguages.ErrorMessage();
        }
        localization.SetToken("{app}", "Selvanor");

        // Resources and screen size are set before the pages are built on top of them.
        scene.SetResources(&resources);
        scene.SetScreenSize(options.Width, options.Height);
        BuildMainPage();
        BuildOtherPages();
        // Comes after both Build methods, when the caption keys are set and there is something to
        // translate.
        localization.Attach(scene.Root());
        localization.TranslateAll();
        // Assembles without running a frame, so a test can still change things, such as the target
        // frame rate, before the start steps.
        scene.Assemble();
    }

    // One frame of the frame loop (the first one runs the start steps).
    void Frame(double seconds = FrameSeconds) { scene.RunFrame(seconds); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // A finger put down, moved and lifted, one frame per step, as the platform delivers it.
    void Swipe(engine::Vec2 from, engine::Vec2 to, std::int64_t finger = 0) {
        engine::Input& input = scene.GetInput();
        // Each change of the finger gets its own frame, so down, move and up are seen one after
        // another and not merged into one step.
        input.PointerDown(finger, from);
        Frame();
        input.PointerMove(finger, to);
        Frame();
        input.PointerUp(finger, to);
        Frame();
        Frame(); // the ended touch leaves the list
    }
    // A travel from the middle of the upper half of the screen, where no control lies, in
    // screen pixels: positive dx moves the finger to the right, positive dy upwards.
    void SwipeBy(float dx, float dy = 0.0f) {
        // On the default 1080 by 2340 screen the finger starts at (540, 1755). SwipeLeft with its
        // 100 pixels ends at (440, 1755).
        const engine::Vec2 from{options.Width * 0.5f, options.Height * 0.75f};
        Swipe(from, {from.x + dx, from.y + dy});
    }
    // The finger moves left: one day later.
    void SwipeLeft(float pixels = 100.0f) { SwipeBy(-pixels); }
    // The finger moves right: one day earlier.
    void SwipeRight(float pixels = 100.0f) { SwipeBy(pixels); }
    void Tap(const engine::Element& element) {
        // Presses and lifts at the centre of the element's rectangle without moving, then runs one
        // more frame for the ended touch, as Swipe does. Whatever lies on top at that point
        // receives the touch, so the element should be shown and uncovered.
        const engine::Vec2 point = element.WorldRect().center();
        scene.GetInput().PointerDown(0, point);
        Frame();
        scene.GetInput().PointerUp(0, point);
        Frame();
        Frame();
    }

    // Counts just the built-in recorder. When options.Haptics replaces the device, vibration is
    // wired to that one and this number does not follow it.
    std::size_t Pulses() const { return recordingHaptics.Pulses(); }
    engine::ManualClock& ManualClock() {
        // Valid because the constructor hands the scene a ManualClock.
        return static_cast<engine::ManualClock&>(scene.GetClock());
    }

    // The caption element of a day button.
    engine::Text& Caption(PageEnum day) { return *DayCaption(day); }
    engine::Image& DayButton(PageEnum day) { return *DayImage(day); }

    // The order of the members down to scene is also the order of construction: options and folder
    // come first because later initialisers read them, and each manager comes after what it is
    // given. Moving a line here can hand a constructor a member that does not exist yet.
    SceneOptions options;
    test_support::TempDir folder;
    std::ostringstream dataLog;
    std::vector<std::string> parserLog;
    MemoryTextSource memoryTexts;
    RecordingSink sink;
    engine::RecordingHaptics recordingHaptics;
    engine::Resources resources;
    ResourceTextSource shippedTexts;
    DataManager dataManager;
    ZodiacPoolerManager pool;
    DataParser parser;
    AmplitudeManager amplitude;
    SpriteManager sprites;
    ThemeTextColorManager colors;
    VibrationManager vibration;
    LocalizationService localization;
    engine::Scene scene; // last: its components refer to everything above

    // The pointers below are borrowed from the scene's tree and filled by the two Build methods.
    // They are valid for as long as scene lives, and must not be deleted.
    engine::Element* mainElement = nullptr;
    MainPage* page = nullptr;
    MainPageState* mainState = nullptr;
    ForecastSwitcher* switcher = nullptr;
    engine::Text* zodiacName = nullptr;
    engine::Image* zodiacPicture = nullptr;
    engine::Text* zodiacDate = nullptr;
    engine::Text* forecastDate = nullptr;
    engine::Text* description = nullptr;
    engine::Image* yesterdayButton = nullptr;
    engine::Image* todayButton = nullptr;
    engine::Image* tomorrowButton = nullptr;
    engine::Text* yesterdayText = nullptr;
    engine::Text* todayText = nullptr;
    engine::Text* tomorrowText = nullptr;
    engine::Element* increaseButton = nullptr;
    engine::Element* decreaseButton = nullptr;

    engine::Element* onboardingElement = nullptr;
    WatchedPageState* onboardingState = nullptr;
    engine::Element* themeElement = nullptr;
    WatchedPageState* themeState = nullptr;
    engine::Element* failurePanel = nullptr;
    PageStateMachine* machine = nullptr;
    PagesController* controller = nullptr;
    LocalizationManager* language = nullptr;
    VibrationController* vibrationController = nullptr;

private:
    // An element placed by anchors (fractions of the screen) with no size of its own.
    static engine::Element& Placed(engine::Element& parent, std::string name, engine::Vec2 min,
                                   engine::Vec2 max) {
        engine::Element& element = parent.AddChild(std::move(name));
        element.SetAnchors(min, max);
        // With no extra size the rectangle is exactly the span between the anchors. On the
        // full-screen page at the default width, anchors 0.85 and 0.95 give an element from pixel
        // 918 to 1026.
        element.SetSizeDelta({0.0f, 0.0f});
        return element;
    }
    engine::Text& Label(engine::Element& parent, std::string name, engine::Vec2 min,
                        engine::Vec2 max) {
        auto& text = Placed(parent, std::move(name), min, max).AddComponent<engine::Text>();
        // Text would otherwise take the touch meant for what lies beneath it; the caption of a day
        // button covers the whole button.
        text.SetRaycastTarget(false);
        return text;
    }
    // Returns the button's image and hands the caption back through the reference parameter. The
    // day is the number given to the switcher: 0 for yesterday, 1 for today, 2 for tomorrow.
    engine::Image& DayButtonElement(engine::Element& parent, std::string name, float left,
                                    std::string captionKey, engine::Text*& caption, int day) {
        // Each button is a quarter of the width. With left edges at 0.05, 0.375 and 0.7 they end
        // at 0.3, 0.625 and 0.95 and do not overlap.
        engine::Element& element =
            Placed(parent, std::move(name), {left, 0.05f}, {left + 0.25f, 0.12f});
        auto& image = element.AddComponent<engine::Image>();
        // The listener copies day but reads switcher through this at the time of the press. That
        // matters, because switcher is still null while the buttons are being built.
        element.AddComponent<engine::Button>().AddListener(
            [this, day] { switcher->SetCurrentValue(day); });
        caption = &Label(element, "Caption", {0, 0}, {1, 1});
        caption->SetCaptionKey(std::move(captionKey));
        return image;
    }

    void BuildMainPage() {
        engine::Element& root = scene.Root();
        mainElement = &Placed(root, "MainPage", {0, 0}, {1, 1});
        // Applied before any frame, so the start step meets the page in the visibility the test
        // chose.
        mainElement->SetShown(options.MainShown);
        engine::Element& m = *mainElement;
        zodiacName = &Label(m, "ZodiacName", {0.1f, 0.9f}, {0.9f, 0.95f});
        zodiacPicture =
            &Placed(m, "ZodiacPicture", {0.3f, 0.8f}, {0.7f, 0.9f}).AddComponent<engine::Image>();
        zodiacPicture->SetRaycastTarget(false);
        // Three different channel values with full alpha, so a change to the colour can be told
        // apart from a change to the transparency alone.
        zodiacPicture->SetColor({0.8f, 0.6f, 0.4f, 1.0f});
        zodiacDate = &Label(m, "ZodiacDate", {0.1f, 0.75f}, {0.9f, 0.8f});
        forecastDate = &Label(m, "ForecastDate", {0.1f, 0.7f}, {0.9f, 0.75f});
        description = &Label(m, "Description", {0.1f, 0.2f}, {0.9f, 0.5f});
        description->SetFontSize(options.DescriptionFontSize);
        yesterdayButton =
            &DayButtonElement(m, "Yesterday", 0.05f, "main.yesterday", yesterdayText, 0);
        todayButton = &DayButtonElement(m, "Today", 0.375f, "main.today", todayText, 1);
        tomorrowButton = &DayButtonElement(m, "Tomorrow", 0.7f, "main.tomorrow", tomorrowText, 2);
        increaseButton = &Placed(m, "Increase", {0.85f, 0.85f}, {0.95f, 0.9f});
        decreaseButton = &Placed(m, "Decrease", {0.05f, 0.85f}, {0.15f, 0.9f});

        mainState = &m.AddComponent<MainPageState>();
        MainPage::Elements elements;
        elements._zodiacName = zodiacName;
        elements._zodiacAppearanceImage = zodiacPicture;
        elements._zodiacTextDate = zodiacDate;
        elements._zodiacForecastDescription = description;
        elements._yesterdayButton = yesterdayButton;
        elements._todayButton = todayButton;
        elements._tomorrowButton = tomorrowButton;
        elements._forecastDate = forecastDate;
        elements._yesterdayText = yesterdayText;
        elements._todayText = todayText;
        elements._tomorrowText = tomorrowText;
        MainPage::Settings settings;
        settings._defaultButtonTextEnum = TextTypeEnum::MainPage_Yerstaday_Button;
        settings._pressedButtonTextEnum = TextTypeEnum::MainPage_Today_Button;
        // Assigned just when the test gave a value; an unset option leaves the default from
        // MainPage::Settings in force, where a plain copy would need a made-up number.
        if (options.FadeTime) {
            settings._fadeTime = *options.FadeTime;
        }
        if (options.StartAlpha) {
            settings._staredTransperent = *options.StartAlpha;
        }
        // The page and the switcher need each other. The page is created first, the switcher takes
        // it by reference, and the page gets the switcher back through SetServices, so these steps
        // cannot be reordered.
        page = &m.AddComponent<MainPage>(elements, settings);
        switcher = &m.AddComponent<ForecastSwitcher>(*page, vibration);
        MainPage::Services services;
        services._zodiacPoolerManager = &pool;
        services._dataParser = &parser;
        services._spriteManager = &sprites;
        services._amplitudeManager = &amplitude;
        services._forecastSwitcher = switcher;
        services._themeTextColorManager = &colors;
        page->SetServices(services);

        // Both listeners go through this to page, which is already set here and remains the same
        // object while the scene lives.
        increaseButton->AddComponent<engine::Button>().AddListener(
            [this] { page->OnIncreaseButtonDown(); });
        decreaseButton->AddComponent<engine::Button>().AddListener(
            [this] { page->OnDecreaseButtonDown(); });
    }

    void BuildOtherPages() {
        engine::Element& root = scene.Root();
        onboardingElement = &Placed(root, "Onboarding", {0, 0}, {1, 1});
        onboardingElement->SetShown(options.OnboardingShown);
        // Watched states on onboarding and the theme page let a test tell a page that was closed
        // through its state from one whose element was simply hidden.
        onboardingState = &onboardingElement->AddComponent<WatchedPageState>();
        Label(*onboardingElement, "Title", {0.1f, 0.8f}, {0.9f, 0.9f})
            .SetCaptionKey("onboarding.title");

        themeElement = &Placed(root, "ThemeChooser", {0, 0}, {1, 1});
        themeElement->SetShown(options.ThemePageShown);
        themeState = &themeElement->AddComponent<WatchedPageState>();

        failurePanel = &Placed(root, "ForecastFailure", {0.1f, 0.4f}, {0.9f, 0.6f});
        // Starts hidden and is shown by the callback given to the parser below, so its visibility
        // tells a test whether the parser reported a failure.
        failurePanel->SetShown(false);
        Label(*failurePanel, "Title", {0, 0.5f}, {1, 1}).SetCaptionKey("failure.title");
        parser.SetFailedObject([this] { failurePanel->SetShown(true); });

        engine::Element& services = root.AddChild("Services");
        machine = &services.AddComponent<PageStateMachine>();
        controller = &services.AddComponent<PagesController>(*machine, dataManager, amplitude);
        // Needs mainState, so BuildMainPage has to run before this method.
        controller->SetMainPage(mainState);
        // The start page is given as an element and not as a state, which fits the tests: while
        // onboarding is shown, the machine has no current state. The theme page is not handed over
        // at all, yet the start tests expect it hidden after the first frame.
        controller->SetStartPage(onboardingElement);
        // After the profile load and the seasonal decision.
        controller->SetStartOrder(100);
        language = &services.AddComponent<LocalizationManager>(localization);
        vibrationController = &services.AddComponent<VibrationController>(vibration);
    }

    // Any value other than Yesterday or Today falls through to tomorrow.
    engine::Text* DayCaption(PageEnum day) {
        return day == PageEnum::Yesterday ? yesterdayText
               : day == PageEnum::Today   ? todayText
                                          : tomorrowText;
    }
    // Uses the same fallback as DayCaption, so the caption and the image for one value belong to
    // the same button.
    engine::Image* DayImage(PageEnum day) {
        return day == PageEnum::Yesterday ? yesterdayButton
               : day == PageEnum::Today   ? todayButton
                                          : tomorrowButton;
    }
};

} // namespace selvanor::parts_test

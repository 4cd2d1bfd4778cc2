/*
 * Builds the feature as a live scene and gives tests short helpers to drive it: open the page,
 * move the wheel, confirm a sign, run frames. Closing the choice page's state makes the service
 * look up a result; the service's signals, tied to the result page here, carry it there, and tests
 * read the outcome from the kept widget pointers. The constructor prepares tables, signs and
 * theme, then builds the service, the result page and the choice page in that order, because the
 * later ones take the earlier ones.
 */
#pragma once
// The compatibility feature built in code the way the app wires it: the choice page with its
// sign wheel (a scroll view of twelve panels, 100 units apart, the selection line at the middle
// of the view), the sex toggle, the result page with its three kinds, the compatibility service
// and the two page states, over compatibility tables in memory. The canvas scale is 1, so layout
// units are screen pixels; the wheel shows panel i on the line when its content is at y = 100 i.

#include "content/DataParser.h"
#include "content/TextSource.h"
#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "core/TempDir.h"
#include "core/ZodiacPoolerManager.h"
#include "engine/Clock.h"
#include "engine/Element.h"
#include "engine/Haptics.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "pages/compatibility_choose/CompatibilityChoosePage.h"
#include "pages/compatibility_choose/CompatibleChoosePageState.h"
#include "pages/compatibility_choose/SnapScroller.h"
#include "pages/compatibility_choose/SwitchButton.h"
#include "pages/compatibility_result/AnimatedSlider.h"
#include "pages/compatibility_result/CompatibilityDataService.h"
#include "pages/compatibility_result/CompatibilityResultPage.h"
#include "pages/compatibility_result/CompatibleResultPageState.h"
#include "parts/SceneFixture.h"
#include "services/VibrationManager.h"
#include "theme/SpriteManager.h"

#include <gtest/gtest.h>
#include <string>

namespace selvanor::parts_test {

struct Percentages {
    int love = 0, friendship = 0, wedding = 0;
};

// One entry whose texts name the table and the entry ("Leo/Aries love ..."), so a test can tell
// which entry reached the page.
inline std::string CompatibilityEntry(ZodiacEnum men, ZodiacEnum women, Percentages p) {
    // For Aries and Leo with {70, 80, 91} the entry begins "Leo":{"LoveText":"Aries/Leo love:
    // ...","LoveResult":70. The woman's sign is the key, and the man's sign names the table. The
    // pieces are joined without escaping, so names and texts must hold no quotes or backslashes.
    const std::string tag = std::string(EnumName(men)) + "/" + std::string(EnumName(women));
    // Key spellings are uneven, WeddingText beside WedResult and FriendShip with a capital S. They
    // are the format the parser is fed, so tidying them here would change its input.
    return "\"" + std::string(EnumName(women)) + "\":{\"LoveText\":\"" + tag +
           " love: a long text that goes on well past forty characters\",\"LoveResult\":" +
           std::to_string(p.love) + ",\"FriendShipText\":\"" + tag +
           " friendship: another text longer than the cut\",\"FriendShipResult\":" +
           std::to_string(p.friendship) + ",\"WeddingText\":\"" + tag +
           " wedding: and a third one, also long enough\",\"WedResult\":" +
           std::to_string(p.wedding) + "}";
}

// A whole table of the man's sign: every woman's sign, all with the same percentages.
inline std::string CompatibilityTableText(ZodiacEnum men, Percentages p = {70, 80, 91}) {
    std::string text = "{";
    for (const auto& women : EnumMembers<ZodiacEnum>::Values) {
        // The text starts as a single brace, so a size above 1 means an entry is already there and
        // a comma must come first. JSON allows none before the first entry.
        text += (text.size() > 1 ? "," : "") + CompatibilityEntry(men, women.Value, p);
    }
    return text + "}";
}

// Used both to fill the tables and to remove one. The missing-table test looks for the path
// spelled out in the log, so a change here has to be made there too.
inline std::string CompatibilityPath(ZodiacEnum men) {
    return "ZoidacsCompatibility/" + std::string(EnumName(men)) + "/compfile";
}

// The object must stay where it was built, because its lambdas hold its address.
class CompatibilityFixture {
public:
    // Distance between panel centres, and so the travel of the content from one sign to the next.
    static constexpr float Pitch = 100.0f;
    static constexpr float ViewHeight = 300.0f;

    // Members are constructed in the order of their declaration, so the clock lambda given to
    // dataManager refers to a scene that does not exist yet; it may be called from the
    // constructor's body on, not before. The default screen is a tall one: 1080 × 1.35 is 1458,
    // under 2340, so the title shift stays off.
    explicit CompatibilityFixture(int width = 1080, int height = 2340,
                                  SnapScroller::Settings wheelSettings = {})
        : resources({SourceResources(), GeneratedResources()}),
          dataManager(
              folder.Path(), "compat-test-password", [this] { return scene.GetClock().Now(); },
              &dataLog),
          parser(texts, JapanColorsSO{}), amplitude(&sink),
          sprites(dataManager, SpriteManager::StandardAtlases(resources)), vibration(haptics),
          scene(std::make_unique<engine::ManualClock>(At(2027, 1, 1))) {
        for (const auto& men : EnumMembers<ZodiacEnum>::Values) {
            texts.Set(CompatibilityPath(men.Value), CompatibilityTableText(men.Value));
        }
        parser.SetDebugLog([this](std::string_view line) { parserLog.emplace_back(line); });
        ZodiacLoad signs = LoadZodiacsFromFile(SourceResources() / "data" / "signs.json");
        // ADD_FAILURE marks the test as failed and lets construction go on. A fatal ASSERT cannot
        // be used in a constructor, since it returns from the function.
        if (!signs.Error.empty()) {
            ADD_FAILURE() << "signs: " << signs.Error;
        }
        pool.SetZodiacs(std::move(signs.Zodiacs));
        pool.SetDataManager(&dataManager);
        // Set before the pages are built, because BuildChoosePage already asks for theme sprites.
        dataManager.SetTheme(ThemeEnum::LigthTheme);

        scene.SetResources(&resources);
        scene.RootCanvas().ReferenceWidth = static_cast<float>(width);
        scene.RootCanvas().ReferenceHeight = static_cast<float>(height);
        scene.SetScreenSize(width, height);
        BuildService();
        BuildResultPage();
        BuildChoosePage(wheelSettings);
        scene.Assemble();
    }

    void Frame(double seconds = 0.02) { scene.RunFrame(seconds); }
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }
    // The wheel's content at y (panel y / 100 on the line).
    void SetWheel(float y) { content->SetAnchoredY(y); }
    float Wheel() const { return content->AnchoredPosition().y; }
    std::size_t Pulses() const { return haptics.Pulses(); }

    // Opens the choice page's state and runs the first frame (the first starts).
    void OpenChoosePage() {
        chooseState->Open();
        Frame();
    }
    // Opens the panel for a slot, brings `sign` onto the line and confirms.
    void ChooseSign(bool first, ZodiacEnum sign) {
        first ? choosePage->FirstZodiacChoose() : choosePage->SecondZodiacChoose();
        Frames(30); // the slide ends
        // The enum's value serves as the panel index: Aries is 0, and Pisces is 11 at y = 1100.
        // The frame that follows lets the wheel take up the sign on the line before the confirm
        // uses it.
        SetWheel(Pitch * static_cast<float>(sign));
        Frame();
        choosePage->AcceptZodiacChanges();
    }
    // Follows the pool's reference straight into the resources, without the page or SpriteManager,
    // so a test compares what the page painted with a separate lookup.
    std::shared_ptr<const engine::Sprite> SignPicture(ZodiacEnum sign) {
        int n = static_cast<int>(sign);
        const SpriteRef& ref = pool.GetZodiac(n).GetSprite();
        return resources.FindSprite(ref.Atlas, ref.Name);
    }

    // Declared first and so destroyed last: the folder outlives the data manager that was given
    // its path.
    test_support::TempDir folder;
    std::ostringstream dataLog;
    std::vector<std::string> parserLog;
    MemoryTextSource texts;
    RecordingSink sink;
    engine::RecordingHaptics haptics;
    engine::Resources resources;
    DataManager dataManager;
    ZodiacPoolerManager pool;
    DataParser parser;
    AmplitudeManager amplitude;
    SpriteManager sprites;
    VibrationManager vibration;
    engine::Scene scene; // last: its components refer to everything above

    // The pointers from here on lead into the scene's tree and own nothing. They are null until
    // the build methods run, and valid while the scene lives.
    CompatibilityDataService* service = nullptr;
    // Choice page.
    engine::Element* chooseElement = nullptr;
    CompatibilityChoosePage* choosePage = nullptr;
    CompatibleChoosePageState* chooseState = nullptr;
    engine::Element* choosingPanel = nullptr;
    engine::Element* slidingPanel = nullptr;
    engine::Image* backdrop = nullptr;
    engine::Text* wheelName = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::Element* view = nullptr;
    engine::Element* content = nullptr;
    // panels and circles run in parallel: index i is sign i in both, and the image sits on the
    // panel's own element.
    std::vector<engine::Element*> panels;
    std::vector<engine::Image*> circles;
    SnapScroller* wheel = nullptr;
    engine::Text* firstName = nullptr;
    engine::Text* secondName = nullptr;
    engine::Image* firstPicture = nullptr;
    engine::Image* secondPicture = nullptr;
    engine::Image* firstBackground = nullptr;
    engine::Image* secondBackground = nullptr;
    engine::Image* firstSexButton = nullptr;
    engine::Image* secondSexButton = nullptr;
    engine::Element* adsMarker = nullptr;
    engine::Element* shifted = nullptr;
    engine::Image* knob = nullptr;
    engine::Image* track = nullptr;
    SwitchButton* toggle = nullptr;
    // Result page.
    engine::Element* resultElement = nullptr;
    CompatibilityResultPage* resultPage = nullptr;
    CompatibleResultPageState* resultState = nullptr;
    CompatibilityResultPage::Elements result;
    engine::Element* resultView = nullptr;

private:
    static engine::Element& Box(engine::Element& parent, std::string name, engine::Vec2 size,
                                engine::Vec2 position = {}) {
        engine::Element& e = parent.AddChild(std::move(name));
        e.SetSizeDelta(size);
        e.SetAnchoredPosition(position);
        return e;
    }
    static engine::Element& Full(engine::Element& parent, std::string name) {
        engine::Element& e = parent.AddChild(std::move(name));
        e.SetAnchors({0, 0}, {1, 1});
        e.SetSizeDelta({0, 0});
        return e;
    }

    void BuildService() {
        engine::Element& services = scene.Root().AddChild("Services");
        service =
            &services.AddComponent<CompatibilityDataService>(parser, sprites, amplitude, nullptr);
    }

    void BuildResultPage() {
        resultElement = &Full(scene.Root(), "CompatibilityResultPage");
        resultElement->SetShown(false);
        engine::Element& r = *resultElement;
        auto image = [](engine::Element& parent, std::string name) {
            return &Box(parent, std::move(name), {80, 80}).AddComponent<engine::Image>();
        };
        auto label = [](engine::Element& parent, std::string name) {
            return &Box(parent, std::move(name), {200, 40}).AddComponent<engine::Text>();
        };
        result._menZodiacImage = image(r, "FirstSign");
        result._womenZodiacImage = image(r, "SecondSign");
        result._menZodiacText = label(r, "FirstName");
        result._womenZodiacText = label(r, "SecondName");
        result._firstZodiacSexImage = image(r, "FirstSex");
        result._secondZodiacSexImage = image(r, "SecondSex");
        result._firstZodiacBackGround = image(r, "FirstCircle");
        result._secondZodiacBackGround = image(r, "SecondCircle");
        result._resultText = label(r, "Overall");
        result._resultCircleBar = image(r, "Ring");
        result._resultCircleBar->SetFillMethod(engine::FillMethod::Radial360);
        result._shareButtonTransform = &Box(r, "ShareAnchor", {10, 10});

        resultView = &Box(r, "Results", {600, 800}, {0, -200});
        resultView->SetPivot({0, 1});
        resultView->AddComponent<engine::ScrollRect>();
        engine::Element& list = resultView->AddChild("Panels");
        list.SetAnchors({0, 1}, {1, 1});
        list.SetPivot({0.5f, 1});
        list.SetSizeDelta({0, 0});
        list.SetAnchoredPosition({0, -333}); // out of place until a result realigns it
        auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
        column.FitHeight = true;
        resultView->GetComponent<engine::ScrollRect>()->SetContent(&list);
        result._viewPoint = resultView;
        result._panels = &list;
        const char* names[3] = {"Love", "Friendship", "Wedding"};
        // The texts are three named fields while the other widgets are arrays, so this table of
        // pointers lets one loop fill both. Index 1 is friendship and 2 is wedding, the same
        // numbers the choice page's kind setter takes.
        engine::Text** kindTexts[3] = {&result._loveText, &result._friendshipText,
                                       &result._weddingText};
        for (std::size_t i = 0; i < 3; ++i) {
            engine::Element& panel = Box(list, names[i], {600, 400});
            result._resultPanels[i] = &panel;
            *kindTexts[i] = label(panel, "Text");
            result._compatibilityTextStats[i] = label(panel, "Percent");
            engine::Element& bar = Box(panel, "Bar", {300, 12});
            auto& slider = bar.AddComponent<engine::Slider>();
            // The scale runs to 100 to match the percentages in the tables.
            slider.SetMaxValue(100.0f);
            // AnimatedSlider is given no slider as an argument; the Slider it works with is put on
            // the same element just before it.
            result._compatibilitySlidersStats[i] = &bar.AddComponent<AnimatedSlider>();
            result._shareButtons[i] = &Box(panel, "Share", {40, 40});
            result._adsButtons[i] = &Box(panel, "Ads", {40, 40});
        }
        resultPage = &r.AddComponent<CompatibilityResultPage>(result, nullptr);
        resultState = &r.AddComponent<CompatibleResultPageState>(nullptr);
        // The service and the result page are not given each other, so these handlers are the link
        // between them: the first passes a finished result on, the second puts the page back to
        // its default values.
        service->CompatbilityDescriptionAction +=
            [this](const CompatibilityResultData& data) { resultPage->SetUI(data); };
        service->DefaultValuesAction += [this] { resultPage->SetDefaultValues(); };
    }

    void BuildChoosePage(SnapScroller::Settings wheelSettings) {
        chooseElement = &Full(scene.Root(), "CompatibilityChoosePage");
        chooseElement->SetShown(false);
        engine::Element& c = *chooseElement;
        CompatibilityChoosePage::Elements ui;
        auto image = [](engine::Element& parent, std::string name, engine::Vec2 at) {
            return &Box(parent, std::move(name), {120, 140}, at).AddComponent<engine::Image>();
        };
        // Each widget goes to the page and to a field of the fixture in one statement, so tests
        // look at the very objects the page paints.
        ui._firstZodiacBackgroundImage = firstBackground = image(c, "FirstBack", {-150, 300});
        ui._secondZodiacBackgroundImage = secondBackground = image(c, "SecondBack", {150, 300});
        ui._firstZodiacAppearanceImage = firstPicture = image(c, "FirstPicture", {-150, 300});
        ui._secondZodiacAppearanceImage = secondPicture = image(c, "SecondPicture", {150, 300});
        ui._firstZodiacName = firstName =
            &Box(c, "FirstName", {200, 40}, {-150, 200}).AddComponent<engine::Text>();
        ui._secondZodiacName = secondName =
            &Box(c, "SecondName", {200, 40}, {150, 200}).AddComponent<engine::Text>();
        ui._firstButtonImage = firstSexButton = image(c, "FirstSexButton", {-150, 100});
        ui._secondButtomImage = secondSexButton = image(c, "SecondSexButton", {150, 100});
        // Male in the first slot and Female in the second match the page's starting state; a sex
        // change swaps them.
        firstSexButton->SetSprite(sprites.GetThemeSprite("Male"));
        secondSexButton->SetSprite(sprites.GetThemeSprite("Female"));
        adsMarker = &Box(c, "AdsMarker", {40, 40}, {0, -300});
        adsMarker->SetShown(false);
        ui._adsImage = adsMarker;
        shifted = &Box(c, "Title", {300, 60}, {0, 500});
        ui.fixedRectTransforms = {shifted};

        engine::Element& toggleElement = Box(c, "Toggle", {120, 56}, {0, 0});
        track = &toggleElement.AddComponent<engine::Image>();
        // The knob starts at the left end of its travel: (120 - 52) / 2 = 34 units left of the
        // middle.
        knob = &Box(toggleElement, "Knob", {52, 52}, {-34, 0}).AddComponent<engine::Image>();
        toggle =
            &toggleElement.AddComponent<SwitchButton>(SwitchButton::Elements{knob, track}, sprites);

        // Left shown here, so the test that finds it hidden after opening checks the page's own
        // work and not this set-up.
        choosingPanel = &Full(c, "ChoosingPanel");
        backdrop = &Full(*choosingPanel, "Backdrop").AddComponent<engine::Image>();
        backdrop->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
        slidingPanel = &Box(*choosingPanel, "Sheet", {360, 500});
        wheelName = &Box(*slidingPanel, "Name", {200, 40}, {0, -200}).AddComponent<engine::Text>();
        view = &Box(*slidingPanel, "Wheel", {300, ViewHeight});
        scroll = &view->AddComponent<engine::ScrollRect>();
        content = &view->AddChild("Content");
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        // Half the view less half a pitch is 150 - 50 = 100, the empty space that lets the first
        // and last signs reach the line. The content is 200 + 1200 = 1400 high in a view of 300,
        // so its full travel is 1100, exactly up to panel 11.
        const float padding = ViewHeight * 0.5f - Pitch * 0.5f;
        content->SetSizeDelta({300, padding * 2 + Pitch * 12});
        scroll->SetContent(content);
        for (int i = 0; i < 12; ++i) {
            engine::Element& panel = content->AddChild("Sign" + std::to_string(i));
            panel.SetAnchors({0.5f, 1}, {0.5f, 1});
            panel.SetSizeDelta({80, 80});
            // Panel i sits 150 + 100 i below the content's top. Panel 4 is at -550; raising the
            // content by 400 brings it to -150, the middle of the view.
            panel.SetAnchoredPosition({0, -(padding + Pitch * 0.5f + Pitch * i)});
            panels.push_back(&panel);
            circles.push_back(&panel.AddComponent<engine::Image>());
        }
        engine::Element& line = Box(*view, "Line", {10, 10});

        SnapScroller::Elements wheelUi;
        wheelUi._scrollRect = scroll;
        wheelUi._spanObjects = panels;
        wheelUi._zodiacBackgroundCircleImage = circles;
        wheelUi._contentRect = content;
        wheelUi._zodiacName = wheelName;
        wheelUi._anchor = &line;
        wheel = &view->AddComponent<SnapScroller>(
            wheelUi, SnapScroller::Services{&pool, &sprites, &vibration}, wheelSettings);
        ui._zodiacChoosingPanel = choosingPanel;
        ui._zodiacBackGroundPanel = backdrop;
        // The wheel was given this same text as its _zodiacName, so the wheel and the page share
        // one object, and the fade seen on wheelName is the page's.
        ui._currentZodiacNameText = wheelName;
        ui._scrollerPanelRect = slidingPanel;
        choosePage = &c.AddComponent<CompatibilityChoosePage>(
            ui, CompatibilityChoosePage::Services{&pool, wheel, &sprites});
        // Built last: the state needs the finished choice page, the result page and the service.
        chooseState = &c.AddComponent<CompatibleChoosePageState>(*choosePage, *resultPage, *service,
                                                                 amplitude);
    }
};

} // namespace selvanor::parts_test

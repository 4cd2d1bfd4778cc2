/*
 * Builds share pages over the main-scene fixture and checks them through pixels read back, label
 * texts, requests to the share sheet and analytics records. A page copies what its source shows,
 * or the result it is given; its CreateScreenShot asks the one shared ScreenshotController for a
 * capture, and a share entry hands that capture to the sheet. The capture exists only after the
 * next frame, so a frame must run between asking for it and reading it. Records gather in one sink
 * per scene, which tests clear just before the step they measure.
 */
#include "SceneFixture.h"
#include "core/Zodiac.h"
#include "engine/FakeRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/RawImage.h"
#include "engine/ShareSheet.h"
#include "pages/japan/JapanPage.h"
#include "pages/moon/MoonPage.h"
#include "share/JapanPageShare.h"
#include "share/MainPageShare.h"
#include "share/MoonPageShare.h"
#include "share/ScreenshotController.h"
#include "share/SharePage.h"
#include "theme/ValentineDayController.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace selvanor::parts_test {
namespace {

// Flat colours that differ from one another, so a single pixel tells which element was drawn at a
// spot. The expected byte values further down must be kept in step with these.
const engine::Color PageColor{0.0f, 0.0f, 0.4f, 1.0f};
const engine::Color BrandColor{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color ExitColor{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color ShareColor{1.0f, 1.0f, 0.0f, 1.0f};

// Notes how many analytics records existed when the sheet was asked, so a test can tell the
// order of the two.
class OrderedSheet : public engine::RecordingShareSheet {
public:
    // Keeps a reference, not a copy, so that later records are counted; the sink has to outlive
    // the sheet.
    explicit OrderedSheet(const RecordingSink& sink) : _sink(sink) {}
    void Share(const engine::ShareRequest& request) override {
        // The count is taken before the request is passed on. A record made by the caller after
        // Share returns is therefore not in it, and a 0 here with one record afterwards proves the
        // order.
        RecordsBefore.push_back(_sink.Properties.size());
        RecordingShareSheet::Share(request);
    }
    std::vector<std::size_t> RecordsBefore;

private:
    const RecordingSink& _sink;
};

// The main scene of the fixture with a main share page, a preview, a branding label and the
// capture controller over a renderer whose pixels can be read back (labels draw no pixels there,
// so the branding label carries a coloured picture of its own).
struct ShareScene {
    explicit ShareScene(SceneOptions options = {}) : f(options), sheet(f.sink) {
        f.scene.SetRenderer(&renderer);
        engine::Element& root = f.scene.Root();

        sharePage = &Box(root, "MainPageShare", {0, 0}, {1, 1}, PageColor);
        // Hidden before MainPageShare is added to it, because the component copies the main page
        // when its element is shown; the copying then waits until a test shows the page.
        sharePage->SetShown(false);
        MainPageShare::Elements ui;
        // The controller can't exist yet, since it needs the preview and the branding label made
        // below. The pointer is filled in before MainPageShare is constructed from these elements.
        ui._screenshotController = nullptr;
        ui._amplitudeManager = &f.amplitude;
        ui._mainPage = f.page;
        ui._dataManager = &f.dataManager;
        ui._zodiacImage = Box(*sharePage, "ZodiacImage", {0.3f, 0.6f}, {0.7f, 0.8f}, PageColor)
                              .GetComponent<engine::Image>();
        ui._zodiacName = &Label(*sharePage, "ZodiacName");
        ui._zodiacDate = &Label(*sharePage, "ZodiacDate");
        ui._currentDate = &Label(*sharePage, "CurrentDate");
        ui._forecastDescription = &Label(*sharePage, "Forecast");
        ui._currentDateWithDescr = &Label(*sharePage, "DateWithDescr");
        exitButton = &Box(*sharePage, "Exit", {0.05f, 0.02f}, {0.2f, 0.08f}, ExitColor);
        shareButton = &Box(*sharePage, "Share", {0.8f, 0.02f}, {0.95f, 0.08f}, ShareColor);
        ui._exitButton = exitButton;
        ui._shareButton = shareButton;

        engine::Element& previewElement = root.AddChild("Preview");
        previewElement.SetShown(false);
        preview = &previewElement.AddComponent<engine::RawImage>();

        // The label covers a part of the screen where the share page alone would be navy, so red
        // there can only come from this picture.
        branding = &Box(root, "Branding", {0.3f, 0.9f}, {0.7f, 0.95f}, BrandColor);
        branding->SetShown(false);
        brandingText = &branding->AddComponent<engine::Text>();
        brandingText->SetText("Selvanor");

        ScreenshotController::Elements shotUi{preview, &f.amplitude, brandingText,
                                              &f.scene.RootCanvas()};
        shots = &root.Find("Services")->AddComponent<ScreenshotController>(shotUi, sheet);
        ui._screenshotController = shots;
        mainShare = &sharePage->AddComponent<MainPageShare>(ui);
    }

    engine::Element& Box(engine::Element& parent, std::string name, engine::Vec2 min,
                         engine::Vec2 max, engine::Color color) {
        // The anchors are fractions of the parent and the size delta is zero, so the box fills
        // exactly the anchored part. In a parent 1080 pixels wide, anchors 0.05 to 0.2 give x from
        // 54 to 216, with the centre at 135.
        engine::Element& e = parent.AddChild(std::move(name));
        e.SetAnchors(min, max);
        e.SetSizeDelta({0, 0});
        e.AddComponent<engine::Image>().SetColor(color);
        return e;
    }
    engine::Text& Label(engine::Element& parent, std::string name) {
        engine::Element& e = parent.AddChild(std::move(name));
        return e.AddComponent<engine::Text>();
    }
    // Renderer pixels (top-left origin) at the centre of an element.
    static std::vector<int> At(const engine::RgbImage& image, const engine::Element& e,
                               int screenHeight) {
        // The centre is sampled because it stays clear of the element's edges, where rounding to
        // whole pixels could pick up a neighbour.
        const engine::Rect r = e.ScreenRect(screenHeight);
        const engine::Vec2 c = r.center();
        const auto* p = image.Pixel(static_cast<int>(c.x), static_cast<int>(c.y));
        // Widened to int so that values compare with the colour constants below and print as
        // numbers when a check fails.
        return {p[0], p[1], p[2]};
    }
    // Needs a finished capture: before the first one ShotTexture is null and there is no image to
    // read.
    std::vector<int> InShot(const engine::Element& e) const {
        return At(shots->ShotTexture()->Image(), e, f.options.Height);
    }
    // Reads the frame drawn last. After an element is shown or hidden, a frame has to run before
    // the change can be seen here.
    std::vector<int> OnScreen(const engine::Element& e) const {
        return At(renderer.Frame(), e, f.options.Height);
    }
    // The share page is shown only after the start-up frame, so that it has an open main page to
    // copy from; the second frame then draws it for OnScreen.
    void OpenShare() {
        f.Frame(); // start-up opens the main page
        sharePage->SetShown(true);
        f.Frame();
    }

    // Declared before the sheet, which takes a reference to this fixture's sink in its
    // constructor. Members are built in order of declaration and destroyed in reverse, so the sink
    // is there for the sheet's whole life.
    SceneFixture f;
    enginetest::FakeRenderer renderer{1080, 2340};
    OrderedSheet sheet;
    engine::Element* sharePage = nullptr;
    engine::Element* exitButton = nullptr;
    engine::Element* shareButton = nullptr;
    engine::Element* branding = nullptr;
    engine::Text* brandingText = nullptr;
    engine::RawImage* preview = nullptr;
    ScreenshotController* shots = nullptr;
    MainPageShare* mainShare = nullptr;
};

// The scene's colours as bytes: a channel of 0.4 becomes 0.4 * 255 = 102, which gives the navy of
// the page.
const std::vector<int> Red{255, 0, 0}, Green{0, 255, 0}, Yellow{255, 255, 0}, Navy{0, 0, 102};

// ---------------------------------------------------------------------------------------------
// Capture

TEST(ScreenCapture, IsTheWholeScreenInRgbWithAPreviewAtHalfTheScreenInLayoutUnits) {
    ShareScene s;
    s.OpenShare();
    // The preview size expected below rests on this factor, so the test stops here if the
    // fixture's layout changes.
    ASSERT_FLOAT_EQ(s.f.scene.RootCanvas().ScaleFactor(), 3.0f);
    EXPECT_EQ(s.shots->ShotTexture(), nullptr);

    s.mainShare->CreateScreenShot();
    // CreateScreenShot only asks for the capture; the frame draws the scene and leaves the texture
    // behind.
    s.f.Frame();

    const auto& shot = s.shots->ShotTexture();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 1080);
    EXPECT_EQ(shot->Height(), 2340);
    // Three bytes for each pixel and no alpha: 1080 * 2340 * 3 = 7,581,600.
    EXPECT_EQ(shot->Image().pixels.size(), 1080u * 2340u * 3u);
    // The screen is 1080 / 3 = 360 by 2340 / 3 = 780 layout units, and half of that is 180 by 390.
    // A size in pixels would come out three times too large.
    EXPECT_EQ(s.preview->GetElement().SizeDelta(), (engine::Vec2{180.0f, 390.0f}));
    EXPECT_EQ(s.preview->GetTexture(), shot);
}

TEST(ScreenCapture, HoldsTheBrandingButNotTheControlsWhichComeBackRightAfter) {
    ShareScene s;
    s.OpenShare();
    // The starting point: the control is visible and the branding is not, so the differences found
    // in the shot come from the capture.
    EXPECT_EQ(s.OnScreen(*s.exitButton), Green);
    EXPECT_NE(s.OnScreen(*s.branding), Red);

    s.mainShare->CreateScreenShot();
    // The swap happens inside the call, before any frame is drawn. The very next frame can
    // therefore be the captured one, with the branding in it and the controls out of it.
    EXPECT_TRUE(s.branding->Shown());
    EXPECT_FALSE(s.exitButton->Shown());
    EXPECT_FALSE(s.shareButton->Shown());
    s.f.Frame();

    EXPECT_EQ(s.InShot(*s.branding), Red);
    // Navy is the page behind the buttons, so they are gone from the picture and have not merely
    // changed colour.
    EXPECT_EQ(s.InShot(*s.exitButton), Navy);
    EXPECT_EQ(s.InShot(*s.shareButton), Navy);
    // Right after the capture, before the next frame is drawn.
    EXPECT_FALSE(s.branding->Shown());
    EXPECT_TRUE(s.exitButton->Shown());
    EXPECT_TRUE(s.shareButton->Shown());

    s.f.Frame();
    // Showing and hiding reach the screen with the next drawn frame, which is why the user's view
    // is checked only after one more has run.
    EXPECT_EQ(s.OnScreen(*s.branding), Navy);
    EXPECT_EQ(s.OnScreen(*s.exitButton), Green);
    EXPECT_EQ(s.OnScreen(*s.shareButton), Yellow);
}

TEST(ScreenCapture, ASecondCaptureReplacesTheFirst) {
    ShareScene s;
    s.OpenShare();
    s.mainShare->CreateScreenShot();
    s.f.Frame();
    // A copy, where the second one below is bound by reference. A reference taken here could
    // follow the controller to its new texture, and the two would then compare equal.
    const auto first = s.shots->ShotTexture();

    // Repainting the page between the captures makes their contents differ: the exit button's spot
    // must now read 0, 102, 0, so a new texture holding the old picture would be caught.
    s.sharePage->GetComponent<engine::Image>()->SetColor({0.0f, 0.4f, 0.0f, 1.0f});
    s.mainShare->CreateScreenShot();
    s.f.Frame();

    const auto& second = s.shots->ShotTexture();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(s.preview->GetTexture(), second);
    EXPECT_EQ(s.InShot(*s.exitButton), (std::vector<int>{0, 102, 0}));
}

// ---------------------------------------------------------------------------------------------
// Share entries

TEST(ShareEntries, HandTheCaptureAndTextToTheSheetThenRecordThePage) {
    struct Case {
        // A pointer to the member function lets one loop run the five entries, which differ only
        // in the page name they report.
        void (ScreenshotController::*entry)();
        const char* page;
    };
    // The names are compared exactly as they are recorded, unusual spelling included, so changing
    // one in the controller means changing it here too.
    const Case cases[] = {
        {&ScreenshotController::ShareMain, "Main"},
        {&ScreenshotController::ShareMoon, "Moon"},
        {&ScreenshotController::ShareCompatibleLove, "CompatibleLove"},
        {&ScreenshotController::ShareCompatibleFrienship, "CompatibleFriendship"},
        {&ScreenshotController::ShareCompatibleWedding, "CompatibleMarrige"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // A fresh scene for each entry keeps the requests and records of one from being counted
        // for the next.
        ShareScene s;
        s.OpenShare();
        s.mainShare->CreateScreenShot();
        s.f.Frame();
        // Clears what start-up, showing the page and the capture recorded, so the single record
        // expected below belongs to the share entry.
        s.f.sink.Clear();

        (s.shots->*c.entry)();

        ASSERT_EQ(s.sheet.Requests.size(), 1u);
        const auto& request = s.sheet.Requests[0];
        // The sheet must get the very texture the controller holds, not another one with equal
        // pixels.
        EXPECT_EQ(request.image, s.shots->ShotTexture());
        EXPECT_EQ(request.fileName, "HoroscopeScreen.png");
        EXPECT_EQ(request.mediaType, "image/png");
        EXPECT_EQ(request.text, "Скачать Selvanor по ссылке: https://selvanor.app/download");
        EXPECT_EQ(request.source, c.page);
        ASSERT_EQ(s.f.sink.Properties.size(), 1u);
        EXPECT_EQ(s.sheet.RecordsBefore[0], 0u) << "the event comes after the sheet is asked";
        EXPECT_EQ(s.f.sink.Properties[0].first, "LogConfirmShare");
        EXPECT_EQ(s.f.sink.Properties[0].second, (PropertySet{{"Current_Share_Page", c.page}}));
    }
}

TEST(ShareEntries, BeforeAnyCaptureHandOverNoPicture) {
    ShareScene s;
    s.OpenShare();
    // Sharing with no capture is not refused: one request still goes out, and its picture is null.
    // A sheet has to cope with that.
    s.shots->ShareMoon();
    ASSERT_EQ(s.sheet.Requests.size(), 1u);
    EXPECT_EQ(s.sheet.Requests[0].image, nullptr);
}

TEST(ShareEntries, TheDownloadLinkIsASetting) {
    ShareScene s;
    ScreenshotController::Settings settings;
    settings._downloadLink = "https://example.org/get";
    ScreenshotController::Elements ui{s.preview, &s.f.amplitude, s.brandingText,
                                      &s.f.scene.RootCanvas()};
    // A second controller over the same elements, different only in its settings. The text is read
    // from it directly, so nothing goes to the sheet.
    ScreenshotController other(ui, s.sheet, settings);
    EXPECT_EQ(other.ShareText(), "Скачать Selvanor по ссылке: https://example.org/get");
}

// ---------------------------------------------------------------------------------------------
// Main share page

TEST(MainPageShareFill, CopiesTheMainPageAndRecordsTheShareOfTheDayShown) {
    ShareScene s;
    s.f.Frame();
    // The page is moved off today before sharing, so a share page that used today's date instead
    // of the day shown would fail: the texts must say 2 January.
    s.f.SwipeLeft(); // tomorrow
    ASSERT_EQ(s.f.page->CurrentPageState, PageEnum::Tomorrow);
    // Start-up and the swipe may leave records; after this only what showing the share page
    // records is counted.
    s.f.sink.Clear();
    s.sharePage->SetShown(true);

    const Zodiac* sign = s.f.page->GetCurrentZodiacAppearence();
    ASSERT_NE(sign, nullptr);
    auto* image = s.sharePage->Find("ZodiacImage")->GetComponent<engine::Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    // Compared by name, because the sign gives a description of its sprite while the image holds a
    // loaded one.
    EXPECT_EQ(image->GetSprite()->Name(), sign->GetSprite().Name);
    auto text = [&](const char* name) {
        return s.sharePage->Find(name)->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text("ZodiacName"), "Рыбы");
    EXPECT_EQ(text("ZodiacDate"), sign->GetZodiacTimeZoneToString());
    EXPECT_EQ(text("Forecast"), s.f.description->GetText());
    EXPECT_EQ(text("CurrentDate"), "2 января");
    EXPECT_EQ(text("DateWithDescr"), "Мой гороскоп на 2 января");
    ASSERT_EQ(s.f.sink.Properties.size(), 1u);
    EXPECT_EQ(s.f.sink.Properties[0].first, "LogShare");
    // Only the last property is checked: the page name closes the list, after whatever other
    // properties the record carries.
    EXPECT_EQ(s.f.sink.Properties[0].second.back(),
              (std::pair<std::string, std::string>{"Current_Share_Page", "Tomorrow"}));
}

// ---------------------------------------------------------------------------------------------
// Moon and Japanese share pages

// A source page built in code and left hidden: the share pages read what its labels show.
struct SourceAndShare {
    explicit SourceAndShare(ShareScene& scene) : s(scene) {}
    // The element is hidden before the caller adds a component to it, so nothing that runs on
    // showing can happen while the page is still being put together.
    engine::Element& Hidden(const std::string& name) {
        engine::Element& e = s.f.scene.Root().AddChild(name);
        e.SetShown(false);
        return e;
    }
    ShareScene& s;
};

TEST(MoonPageShareFill, CopiesTheMoonPageAndHidesTheLinesWithNoActivity) {
    ShareScene s;
    SourceAndShare t(s);
    engine::Element& moon = t.Hidden("MoonPage");
    MoonPage::Elements source;
    // The test keeps this set of pointers after handing it to the page, and later writes the
    // labels through it as if the page had filled them.
    source._moonImage =
        s.Box(moon, "Moon", {0, 0}, {1, 1}, PageColor).GetComponent<engine::Image>();
    source._currentDate = &s.Label(moon, "Date");
    for (int i = 0; i < 4; ++i) {
        source._allowTexts[i] = &s.Label(moon, "Allow" + std::to_string(i));
        source._banTexts[i] = &s.Label(moon, "Ban" + std::to_string(i));
    }
    MoonPage& moonPage = moon.AddComponent<MoonPage>(source, nullptr);

    engine::Element& page = t.Hidden("MoonPageShare");
    MoonPageShare::Elements ui;
    ui._moonPage = &moonPage;
    ui._screenshotController = s.shots;
    ui._moonImage =
        s.Box(page, "MoonImage", {0, 0}, {1, 1}, PageColor).GetComponent<engine::Image>();
    ui._currentDate = &s.Label(page, "CurrentDate");
    ui._exitButton = &s.Box(page, "Exit", {0.05f, 0.02f}, {0.2f, 0.08f}, ExitColor);
    ui._shareButton = &s.Box(page, "Share", {0.8f, 0.02f}, {0.95f, 0.08f}, ShareColor);
    ui._descriptionWithDate = &s.Label(page, "Description");
    for (int i = 0; i < 4; ++i) {
        ui._allowTexts.push_back(&s.Label(page, "Allow" + std::to_string(i)));
        ui._banTexts.push_back(&s.Label(page, "Ban" + std::to_string(i)));
    }
    auto& share = page.AddComponent<MoonPageShare>(ui);

    auto sprite = std::make_shared<engine::Sprite>("LigthTheme", "FullMoon", "");
    source._moonImage->SetSprite(sprite);
    source._currentDate->SetText("24 декабря");
    // The empty texts stand at index 3 here and at index 1 in the other list. A share page that
    // mixed up the lists or hid the wrong line would be caught.
    const char* allow[] = {"Творческая работа", "Встреча с друзьями", "Медитация", ""};
    const char* ban[] = {"Стрижка", "", "Переедание", "Долгие поездки"};
    for (int i = 0; i < 4; ++i) {
        source._allowTexts[i]->SetText(allow[i]);
        source._banTexts[i]->SetText(ban[i]);
    }
    // Showing the page is what starts the copying, so the source labels must have their texts by
    // now.
    page.SetShown(true);

    EXPECT_EQ(ui._moonImage->GetSprite(), sprite);
    EXPECT_EQ(ui._currentDate->GetText(), "24 декабря");
    // The stored text keeps the vertical tab between date and ending, while the displayed text has
    // a line break in its place. Both are checked, so neither form can change unnoticed.
    EXPECT_EQ(ui._descriptionWithDate->GetText(),
              "Лунный прогноз на 24 декабря, \v для всех знаков");
    EXPECT_EQ(ui._descriptionWithDate->DisplayText(),
              "Лунный прогноз на 24 декабря, \n для всех знаков");
    // The lists keep the empty entries and always compare as four values; only the labels on the
    // page are hidden.
    EXPECT_EQ(share.AllowValues(), (std::vector<std::string>(allow, allow + 4)));
    EXPECT_EQ(share.BanValues(), (std::vector<std::string>(ban, ban + 4)));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ui._allowTexts[i]->GetText(), allow[i]);
        EXPECT_EQ(ui._banTexts[i]->GetText(), ban[i]);
        // The first character is the terminator exactly when the text is empty, so a label is
        // expected to be shown just when it has something to say.
        EXPECT_EQ(ui._allowTexts[i]->GetElement().ShownSelf(), *allow[i] != '\0') << i;
        EXPECT_EQ(ui._banTexts[i]->GetElement().ShownSelf(), *ban[i] != '\0') << i;
    }

    // A later showing with texts on every line shows the lines hidden before.
    page.SetShown(false);
    // Changed while the share page is hidden, so the new texts arrive through the next showing. It
    // has to turn labels back on as well as off, or a line once empty would stay hidden.
    source._banTexts[1]->SetText("Споры");
    source._allowTexts[3]->SetText("Прогулка");
    page.SetShown(true);
    EXPECT_TRUE(ui._banTexts[1]->GetElement().ShownSelf());
    EXPECT_EQ(ui._banTexts[1]->GetText(), "Споры");
    EXPECT_TRUE(ui._allowTexts[3]->GetElement().ShownSelf());
}

TEST(JapanPageShareFill, CopiesTheRecordInTitleCaseAndTheSignShown) {
    ShareScene s;
    SourceAndShare t(s);
    engine::Element& japan = t.Hidden("JapanPage");
    JapanPage::Elements source;
    source._forecastDate = &s.Label(japan, "Date");
    source._zodiacAppearanceImage =
        s.Box(japan, "Sign", {0, 0}, {1, 1}, PageColor).GetComponent<engine::Image>();
    // Only the date label and the sign's picture are wired on the source page, as the share page
    // takes the rest from the page's public state.
    JapanPage& japanPage = japan.AddComponent<JapanPage>(source, s.f.pool, s.f.parser);

    engine::Element& page = t.Hidden("JapanPageShare");
    JapanPageShare::Elements ui;
    ui._japanPage = &japanPage;
    ui._screenshotController = s.shots;
    ui._zodiacAppearanceImage =
        s.Box(page, "SignImage", {0, 0}, {1, 1}, PageColor).GetComponent<engine::Image>();
    ui._japanSubjectText = &s.Label(page, "Subject");
    ui._japanColorText = &s.Label(page, "Color");
    ui._japanColorImage =
        s.Box(page, "Swatch", {0, 0}, {1, 1}, PageColor).GetComponent<engine::Image>();
    ui._forecastDate = &s.Label(page, "ForecastDate");
    ui._zodiacName = &s.Label(page, "ZodiacName");
    ui._exitButton = &s.Box(page, "Exit", {0.05f, 0.02f}, {0.2f, 0.08f}, ExitColor);
    ui._shareButton = &s.Box(page, "Share", {0.8f, 0.02f}, {0.95f, 0.08f}, ShareColor);
    page.AddComponent<JapanPageShare>(ui);

    int index = static_cast<int>(ZodiacEnum::Leo);
    // The sign and the forecast record are set by hand, so no forecast has to be fetched or parsed
    // first.
    japanPage.CurrentZodiac = &s.f.pool.GetZodiac(index);
    japanPage.JananTodayForecastDesription.ThingName = "стеклянный колокольчик фурин";
    // Title case raises the first letter of each word, but a word already in capitals stays as it
    // is: the result is "Цвет ЛАЙМ", not "Цвет Лайм".
    japanPage.JananTodayForecastDesription.ColorName = "цвет ЛАЙМ";
    japanPage.JananTodayForecastDesription.JapanColor = {0.2f, 0.6f, 0.3f, 1.0f};
    source._forecastDate->SetText("24 декабря");
    // The picture is put on the source page's image and has no tie to the sign set above, so
    // finding this same sprite later proves it was copied from the page shown.
    auto sprite = std::make_shared<engine::Sprite>("signs", "Leo", "");
    source._zodiacAppearanceImage->SetSprite(sprite);
    page.SetShown(true);

    EXPECT_EQ(ui._japanSubjectText->GetText(), "Стеклянный Колокольчик Фурин");
    EXPECT_EQ(ui._japanColorText->GetText(), "Цвет ЛАЙМ");
    EXPECT_EQ(ui._japanColorImage->GetColor(), (engine::Color{0.2f, 0.6f, 0.3f, 1.0f}));
    EXPECT_EQ(ui._zodiacName->GetText(), "Лев");
    EXPECT_EQ(ui._forecastDate->GetText(), "24 декабря");
    EXPECT_EQ(ui._zodiacAppearanceImage->GetSprite(), sprite);
}

// ---------------------------------------------------------------------------------------------
// Compatibility share pages

struct CompatibilityShareScene {
    CompatibilityShareScene() {
        engine::Element& root = s.f.scene.Root();
        // Each maker runs inside Page, after pageElement has been pointed at the new element, and
        // adds its component there. The love page is built while valentine is still null.
        love = &Page(root, "LoveSharePage", [&](SharePage::Elements ui) -> SharePage& {
            return pageElement->AddComponent<LoveSharePage>(ui, valentine);
        });
        friendship = &Page(root, "FriendshipSharePage", [&](SharePage::Elements ui) -> SharePage& {
            return pageElement->AddComponent<FriendshipSharePage>(ui);
        });
        wedding = &Page(root, "WeddingSharePage", [&](SharePage::Elements ui) -> SharePage& {
            return pageElement->AddComponent<WeddingSharePage>(ui);
        });
    }
    // The maker is a template parameter because the page types take different constructor
    // arguments; everything they have in common is wired here.
    template <class Make>
    SharePage& Page(engine::Element& root, const std::string& name, Make make) {
        // Holds the page built last. The makers read it, so it must be set before make is called,
        // and it must not be used later to mean a particular page.
        pageElement = &root.AddChild(name);
        pageElement->SetShown(false);
        SharePage::Elements ui;
        auto label = [&](const char* n) { return &s.Label(*pageElement, n); };
        auto image = [&](const char* n) {
            // The pictures lie on top of one another in a corner, which does no harm as only their
            // values are read. They end at 0.1 across, short of the exit button's centre at 0.125,
            // so the pixel sampled there is the button's.
            return s.Box(*pageElement, n, {0, 0}, {0.1f, 0.1f}, PageColor)
                .GetComponent<engine::Image>();
        };
        ui._descriptionText = label("Description");
        ui._amountImage = image("Amount");
        ui._amountResult = label("AmountResult");
        ui._firstZodiacName = label("FirstName");
        ui._secondZodiacName = label("SecondName");
        ui._firstZodiacSexImage = image("FirstSex");
        ui._secondZodiacSexImage = image("SecondSex");
        ui._firstZodiacImage = image("FirstSign");
        ui._secondZodiacImage = image("SecondSign");
        ui._firstZodiacBackground = image("FirstBack");
        ui._secondZodaicBackground = image("SecondBack");
        ui._exitButton = &s.Box(*pageElement, "Exit", {0.05f, 0.02f}, {0.2f, 0.08f}, ExitColor);
        ui._shareButton = &s.Box(*pageElement, "Share", {0.8f, 0.02f}, {0.95f, 0.08f}, ShareColor);
        ui._screenshotController = s.shots;
        return make(ui);
    }
    // The name must be one given to a label in Page: the result of the lookup is used without a
    // check.
    static std::string Text(const SharePage& page, const char* name) {
        return page.GetElement().Find(name)->GetComponent<engine::Text>()->GetText();
    }
    static float Fill(const SharePage& page) {
        return page.GetElement().Find("Amount")->GetComponent<engine::Image>()->FillAmount();
    }

    ShareScene s;
    ValentineDayController* valentine = nullptr;
    engine::Element* pageElement = nullptr;
    SharePage* love = nullptr;
    SharePage* friendship = nullptr;
    SharePage* wedding = nullptr;
};

// Each text and sprite is different from the others, so a page that takes the wrong kind, or swaps
// first and second, shows a value that doesn't match.
CompatibilityResultData Result(int love, int friendship, int wedding) {
    CompatibilityResultData data;
    data.CompatibilityDescription = {"любовь", love, "дружба", friendship, "брак", wedding};
    data.FirstZodiacNameText = "Овен";
    data.SecondZodiacNameText = "Рыбы";
    data.FirstZodiacSprite = std::make_shared<engine::Sprite>("a", "Aries", "");
    data.SecondZodiacSprite = std::make_shared<engine::Sprite>("a", "Pisces", "");
    data.FirstZodiacBackgroundSprite = std::make_shared<engine::Sprite>("a", "Circle_0", "");
    data.SecondZodiacBackGroundSprite = std::make_shared<engine::Sprite>("a", "Circle_11", "");
    data.FirstZoidacSexSprite = std::make_shared<engine::Sprite>("a", "Male", "");
    data.SecondZoidacSexSprite = std::make_shared<engine::Sprite>("a", "Female", "");
    return data;
}

TEST(CompatibilityShare, EachPageTakesItsOwnKindOfTheSameResult) {
    struct Case {
        int love, friendship, wedding;
        float loveFill, friendshipFill, weddingFill;
    };
    // The fill is the percentage divided by 100, so 62 gives 0.62. The rows also cover both ends,
    // 0 and 100, and a single digit, where 7 must read "7%" and fill 0.07.
    const Case cases[] = {
        {85, 40, 62, 0.85f, 0.40f, 0.62f},
        {0, 100, 7, 0.0f, 1.0f, 0.07f},
        {100, 0, 0, 1.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.love);
        CompatibilityShareScene t;
        const auto data = Result(c.love, c.friendship, c.wedding);
        // The pages are still hidden: SetUI fills them without their being shown, and all three
        // get the same data.
        for (SharePage* page : {t.love, t.friendship, t.wedding}) {
            page->SetUI(data);
        }
        const std::tuple<SharePage*, int, float, const char*> expected[] = {
            {t.love, c.love, c.loveFill, "любовь"},
            {t.friendship, c.friendship, c.friendshipFill, "дружба"},
            {t.wedding, c.wedding, c.weddingFill, "брак"},
        };
        for (const auto& [page, result, fill, text] : expected) {
            EXPECT_EQ(page->ResultAmount(), result);
            EXPECT_EQ(CompatibilityShareScene::Text(*page, "AmountResult"),
                      std::to_string(result) + "%");
            EXPECT_FLOAT_EQ(CompatibilityShareScene::Fill(*page), fill);
            EXPECT_EQ(CompatibilityShareScene::Text(*page, "Description"), text);
            EXPECT_EQ(CompatibilityShareScene::Text(*page, "FirstName"), "Овен");
            EXPECT_EQ(CompatibilityShareScene::Text(*page, "SecondName"), "Рыбы");
            // A structured binding is captured through a copy (older compilers refuse it).
            auto sprite = [shown = page](const char* name) {
                return shown->GetElement().Find(name)->GetComponent<engine::Image>()->GetSprite();
            };
            // Sprites are compared as pointers, so the page must show the object from the result
            // and not merely one of the same name.
            EXPECT_EQ(sprite("FirstSign"), data.FirstZodiacSprite);
            EXPECT_EQ(sprite("SecondSign"), data.SecondZodiacSprite);
            EXPECT_EQ(sprite("FirstBack"), data.FirstZodiacBackgroundSprite);
            EXPECT_EQ(sprite("SecondBack"), data.SecondZodiacBackGroundSprite);
            EXPECT_EQ(sprite("FirstSex"), data.FirstZoidacSexSprite);
            EXPECT_EQ(sprite("SecondSex"), data.SecondZoidacSexSprite);
        }
    }
}

TEST(CompatibilityShare, DefaultValuesEmptyTheFill) {
    CompatibilityShareScene t;
    // Fills the ring to 0.85 first, so that a fill of zero afterwards is the work of
    // SetDefaultValues and not a starting value.
    t.love->SetUI(Result(85, 40, 62));
    t.love->SetDefaultValues();
    EXPECT_FLOAT_EQ(CompatibilityShareScene::Fill(*t.love), 0.0f);
}

TEST(CompatibilityShare, CapturesWithoutItsControls) {
    CompatibilityShareScene t;
    t.s.f.Frame();
    // The start-up frame has run by now, and one more follows to draw the page, so the button can
    // be found on the screen before the capture.
    t.wedding->GetElement().SetShown(true);
    t.s.f.Frame();
    engine::Element& exit = *t.wedding->GetElement().Find("Exit");
    ASSERT_EQ(t.s.OnScreen(exit), Green);
    t.wedding->CreateScreenShot();
    t.s.f.Frame();
    // Compared with green and not with the page colour, because these pages have no background
    // picture: what lies behind the button is whatever the scene draws there.
    EXPECT_NE(t.s.InShot(exit), Green);
    // The branding label belongs to the scene and not to the page, so captures of compatibility
    // pages carry it through the shared controller.
    EXPECT_EQ(t.s.InShot(*t.s.branding), Red);
    EXPECT_TRUE(exit.Shown());
}

TEST(CompatibilityShare, TheLovePageStartsTheSeasonalHeartsAfterThePageChangeStopsThem) {
    CompatibilityShareScene t;
    engine::Element& services = *t.s.f.scene.Root().Find("Services");
    auto& hearts = services.AddChild("ShareHearts").AddComponent<engine::ParticleEffect>();
    ValentineDayController::Authored authored;
    authored._shareHeartsparticleSystem = &hearts;
    auto& valentine = services.AddComponent<ValentineDayController>(
        t.s.f.sprites, ValentineSpan{At(2026, 1, 1, 0), At(2030, 1, 1, 0)}, authored);
    valentine.SetStartOrder(50);
    // The page was built before the controller existed: build one more love page that knows it.
    t.valentine = &valentine;
    SharePage& love =
        t.Page(t.s.f.scene.Root(), "LoveSharePage2", [&](SharePage::Elements ui) -> SharePage& {
            return t.pageElement->AddComponent<LoveSharePage>(ui, &valentine);
        });
    // The controller moves between pages through their states, so this page needs one of its own
    // before it can be opened by the button.
    auto& state = love.GetElement().AddComponent<SharePageState>();
    t.s.f.controller->SetLoveSharePageState(&state);
    t.s.f.controller->SetValentineDayController(&valentine);
    // The controller and the page are set up before this frame, which starts them; only then is
    // the season asked for.
    t.s.f.Frame();
    ASSERT_TRUE(valentine.IsValentineDay());

    // The change of page stops the running effects. Hearts started within this call would be
    // stopped along with them, so the page is shown at once but its hearts wait for the end of the
    // frame.
    t.s.f.controller->LovePageShareTransactionButton();
    EXPECT_TRUE(love.GetElement().Shown());
    EXPECT_FALSE(hearts.IsPlaying()) << "not before the end of the frame";
    t.s.f.Frame();
    EXPECT_TRUE(hearts.IsPlaying());
}

} // namespace
} // namespace selvanor::parts_test

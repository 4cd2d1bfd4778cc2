/*
 * Construction loads the signs and builds the element tree, but nothing runs until Start assembles
 * the scene and plays one frame. That gap lets a test change the folder or the services before the
 * profile is read. In the first frame the start orders decide the sequence: profile load at 0,
 * notifications and time at 60, page controller at 100. Input then goes in through the page
 * components or the fake picker, and results are read from the recorders or, through Stored, from
 * the folder itself.
 */
#pragma once
// A scene with the first-run page, the settings page and the daily reminder built in code and
// wired the way the app wires them: a profile in a temporary folder, a manual clock, the shipped
// sign assets, a recording notification service and a recording analytics sink. The onboarding's
// quit and browser services are recorded too.

#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "core/TempDir.h"
#include "core/ZodiacPoolerManager.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/DatePicker.h"
#include "engine/Image.h"
#include "engine/LocalNotifications.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "navigation/PageState.h"
#include "navigation/PageStateMachine.h"
#include "navigation/PagesController.h"
#include "onboarding/StartMenuPage.h"
#include "services/PushNotificationManager.h"
#include "services/TimeManager.h"
#include "settings/BirthdayChooser.h"
#include "settings/DatePickerController.h"
#include "settings/SettingsPage.h"
#include "settings/SettingsPageState.h"
#include "settings/SexChooser.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace selvanor::profile_test {

// The parts must form a real date, because the result is dereferenced without a check.
inline engine::DateTime At(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0) {
    return *engine::DateTime::FromParts(year, month, day, hour, minute, second);
}

// Notes every event and property set, and lets a test look at the scene when one arrives.
class WatchingSink : public AnalyticsSink {
public:
    void RecordEvent(AmplitudeEnum eventType) override {
        // Stored before the callback runs, so a callback that looks at Events already finds the
        // new one at the end.
        Events.push_back(eventType);
        if (OnRecord) {
            OnRecord(std::string(EnumName(eventType)));
        }
    }
    void RecordProperties(std::string_view operation, const PropertySet& properties) override {
        Properties.emplace_back(std::string(operation), properties);
        if (OnRecord) {
            OnRecord(std::string(operation));
        }
    }
    std::vector<AmplitudeEnum> Events;
    std::vector<std::pair<std::string, PropertySet>> Properties;
    std::function<void(const std::string&)> OnRecord;
};

// Remembers the last request and hands back what a test says the user picked.
class FakeDatePicker : public engine::DatePicker {
public:
    void ShowDatePicker(const engine::DatePickerRequest& request,
                        std::function<void(const std::string&)> receiver) override {
        // Requests keeps the whole history, while Receiver holds just the latest callback. The
        // onboarding and settings controllers share one picker, so Pick answers whichever of them
        // asked last.
        Requests.push_back(request);
        Receiver = std::move(receiver);
    }
    void Pick(const std::string& text) {
        // Calling an empty std::function throws, so a Pick before any request does nothing.
        if (Receiver) {
            Receiver(text);
        }
    }
    std::vector<engine::DatePickerRequest> Requests;
    std::function<void(const std::string&)> Receiver;
};

struct ProfileScene {
    // Members are built in declaration order, so data exists before scene. The clock lambda
    // captures this and reaches scene when called, which must not happen before scene is
    // constructed.
    explicit ProfileScene(engine::DateTime now = At(2027, 1, 10, 10))
        : data(
              dir.Path(), "profile-test", [this] { return scene.GetClock().Now(); }, &log),
          scene(std::make_unique<engine::ManualClock>(now)) {
        // EXPECT is used because gtest's ASSERT macros return from the function and cannot be used
        // in a constructor. A failed load is therefore reported and the setup carries on.
        auto signs = LoadZodiacsFromFile(std::filesystem::path(SELVANOR_SOURCE_RESOURCES) / "data" /
                                         "signs.json");
        EXPECT_TRUE(signs.Error.empty()) << signs.Error;
        zodiacs.SetZodiacs(std::move(signs.Zodiacs));
        zodiacs.SetDataManager(&data);
        BuildScene();
    }

    // The cast holds because the constructor gives the scene a ManualClock.
    engine::ManualClock& Clock() { return static_cast<engine::ManualClock&>(scene.GetClock()); }

    // The start the app makes: assemble, then the first frame runs the start steps.
    void Start() {
        scene.Assemble();
        scene.RunFrame(1.0 / 60.0);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(1.0 / 60.0);
        }
    }
    void Wait(double seconds) {
        // Steps whole frames until the time is reached; zero or a negative value runs none. The
        // 1e-9 margin absorbs rounding in the summed steps: Wait(1.0) is 60 frames, and without
        // the margin a sum just under the end would cost a 61st.
        const double end = scene.Time() + seconds;
        while (scene.Time() < end - 1e-9) {
            scene.RunFrame(1.0 / 60.0);
        }
    }
    // The stored profile as the next start would read it.
    PlayerData Stored() const {
        // A second DataManager on the same folder and key reads what was written, so values that
        // data holds merely in memory do not show up.
        DataManager reader(dir.Path(), "profile-test", nullptr, nullptr);
        reader.LoadData();
        return reader.GetPlayerData();
    }

    // Every call makes a new object, so a check by pointer has to use the ones kept in sprites.
    static std::shared_ptr<const engine::Sprite> Sprite(const char* name) {
        return std::make_shared<engine::Sprite>("test", name, "");
    }

    // Order matters from here to scene: data takes the path of dir and the address of log,
    // amplitude takes the address of sink. Destruction runs backwards, so the folder outlives data
    // and scene.
    test_support::TempDir dir;
    std::ostringstream log;
    WatchingSink sink;
    AmplitudeManager amplitude{&sink};
    DataManager data;
    ZodiacPoolerManager zodiacs;
    engine::RecordingNotifications notifications;
    FakeDatePicker picker;
    int quits = 0;
    std::vector<std::string> opened;

    // Filled by position: the two plain sprites go female then male, the two off sprites male then
    // female.
    SexChooser::Sprites sprites{Sprite("Female"), Sprite("Male"), Sprite("Male_off"),
                                Sprite("Female_off")};

    // The raw pointers below are borrowed from the scene's tree. BuildScene sets them during
    // construction, and they last as long as scene does.
    PageStateMachine* machine = nullptr;
    PagesController* pages = nullptr;
    SharePageState* mainState = nullptr;
    PushNotificationManager* push = nullptr;
    TimeManager* time = nullptr;

    engine::Element* startPage = nullptr;
    engine::Element* policy = nullptr;
    engine::Element* sexPanel = nullptr;
    engine::Element* birthdayPanel = nullptr;
    engine::Element* notificationsPanel = nullptr;
    SexChooser::Elements sexUi;
    BirthdayChooser::Elements birthdayUi;
    SexChooser* sexChooser = nullptr;
    BirthdayChooser* birthdayChooser = nullptr;
    StartMenuPage* startMenu = nullptr;
    DatePickerController* startPicker = nullptr;

    engine::Element* settingsRoot = nullptr;
    SettingsPage::Elements settingsUi;
    SexChooser::Elements settingsSexUi;
    SettingsPage* settings = nullptr;
    SettingsPageState* settingsState = nullptr;
    SexChooser* settingsSex = nullptr;
    DatePickerController* settingsPicker = nullptr;

    engine::Scene scene; // last: its components refer to everything above

private:
    // Creates a child element with one component and returns the component; the parent's tree
    // keeps ownership.
    template <class T> T* Add(engine::Element& parent, const char* name) {
        return &parent.AddChild(name).AddComponent<T>();
    }

    void BuildScene() {
        engine::Element& root = scene.Root();
        machine = &root.AddComponent<PageStateMachine>();
        pages = &root.AddComponent<PagesController>(*machine, data, amplitude);
        // Late enough that the profile (0) is loaded before the controller picks the first page.
        pages->SetStartOrder(100);
        push = &root.AddComponent<PushNotificationManager>(notifications);
        push->SetStartOrder(60);
        time = &root.AddComponent<TimeManager>(
            *push, data.Store(), [this] { return scene.GetClock().Now().ToUnixMilliseconds(); },
            &log);
        time->SetStartOrder(60);
        // Runs the load as a start step instead of in the constructor, so files copied into dir
        // before Start are seen.
        root.AddComponent<ProfileLoadStep>(data).SetStartOrder(0);

        engine::Element& main = root.AddChild("MainPage");
        mainState = &main.AddComponent<SharePageState>();
        pages->SetMainPage(mainState);

        startPage = &root.AddChild("OnboardingPage");
        startPage->SetShown(false);
        policy = &startPage->AddChild("PolicyPanel");
        sexPanel = &startPage->AddChild("SexPanel");
        sexUi._maleButtonImage = Add<engine::Image>(*sexPanel, "MaleButton");
        sexUi._femaleButtonImage = Add<engine::Image>(*sexPanel, "FemaleButton");
        sexUi._continueButton = Add<engine::Button>(*sexPanel, "ContinueButton");
        // Both continue buttons start disabled, as no choice has been made yet.
        sexUi._continueButton->SetInteractable(false);
        birthdayPanel = &startPage->AddChild("BirthdayPanel");
        birthdayUi._birthdayTextField = Add<engine::Text>(*birthdayPanel, "Date");
        birthdayUi._continueButton = Add<engine::Button>(*birthdayPanel, "ContinueButton");
        birthdayUi._continueButton->SetInteractable(false);
        notificationsPanel = &startPage->AddChild("NotificationsPanel");
        sexChooser = &sexPanel->AddComponent<SexChooser>(sexUi, sprites);
        birthdayChooser = &birthdayPanel->AddComponent<BirthdayChooser>(birthdayUi);
        // Finds the element that was created for the date text above, so the text and its picker
        // controller sit on the same element.
        startPicker = &birthdayPanel->Find("Date")->AddComponent<DatePickerController>(picker);
        startPicker->OnResult += [this](const std::string& r) { birthdayChooser->SetUIDate(r); };
        // Built after the choosers, the panels and time, because it receives their pointers by
        // value. Quitting and opening a page are replaced by a counter and a list, so a test can
        // trigger both without leaving the process.
        startMenu = &startPage->AddComponent<StartMenuPage>(
            StartMenuPage::Fields{sexChooser, notificationsPanel, birthdayChooser, policy, &data,
                                  time, &amplitude, pages},
            StartMenuPage::Platform{[this] { ++quits; },
                                    [this](const std::string& url) { opened.push_back(url); }},
            "https://selvanor.example.org/privacy");
        pages->SetStartPage(startPage);

        settingsRoot = &root.AddChild("SettingsPage");
        settingsUi._birthdayInputField = Add<engine::Text>(*settingsRoot, "BirthdayValue");
        settingsUi._userZodiacImage = Add<engine::Image>(*settingsRoot, "ZodiacPicture");
        settingsUi._zodiacName = Add<engine::Text>(*settingsRoot, "ZodiacName");
        settingsUi._zodiacDate = Add<engine::Text>(*settingsRoot, "ZodiacDate");
        settingsUi._zodiacBackGroundImage = Add<engine::Image>(*settingsRoot, "ZodiacBackground");
        settingsUi._userSexText = Add<engine::Text>(*settingsRoot, "SexValue");
        settingsUi._sexChooserPanel = &settingsRoot->AddChild("SexChooserPanel");
        settingsSexUi._maleButtonImage =
            Add<engine::Image>(*settingsUi._sexChooserPanel, "MaleButton");
        settingsSexUi._femaleButtonImage =
            Add<engine::Image>(*settingsUi._sexChooserPanel, "FemaleButton");
        settings = &settingsRoot->AddComponent<SettingsPage>(
            SettingsPage::Services{&data, &zodiacs, nullptr, &amplitude}, settingsUi);
        settingsState = &settingsRoot->AddComponent<SettingsPageState>(&amplitude);
        // Unlike the onboarding chooser, this one gets services, including settings, which
        // therefore has to exist first.
        settingsSex = &settingsUi._sexChooserPanel->AddComponent<SexChooser>(
            settingsSexUi, sprites, SexChooser::Services{&data, settings, &amplitude});
        settingsPicker = &settingsRoot->AddComponent<DatePickerController>(picker);
        settingsPicker->OnResult += [this](const std::string& r) { settings->SetBirthdayDate(r); };
        pages->SetSettingsPage(settingsState);
    }

    class ProfileLoadStep : public engine::Component {
    public:
        explicit ProfileLoadStep(DataManager& data) : _data(&data) {}

    protected:
        void Start() override { _data->LoadData(); }

    private:
        DataManager* _data;
    };
};

} // namespace selvanor::profile_test

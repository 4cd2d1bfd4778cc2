// Assembles the settings page with its sex panel and switches, the date-picker dialog that the
// settings page and the onboarding share, and the daily reminder (its managers and the desktop's
// notification service).

#include "app/assembly/ProfileChoosers.h"
#include "app/assembly/Units.h"
#include "core/CultureDates.h"
#include "core/DataManager.h"
#include "core/PreferenceStore.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextField.h"
#include "navigation/PagesController.h"
#include "platform/DatePickerDialog.h"
#include "platform/DesktopNotifications.h"
#include "services/LocalizationService.h"
#include "services/PushNotificationManager.h"
#include "services/TimeManager.h"
#include "settings/DatePickerController.h"
#include "settings/SettingsPage.h"
#include "settings/SettingsPageState.h"
#include "settings/SettingsSwitches.h"
#include "settings/SexChooser.h"
#include "theme/SpriteManager.h"

namespace selvanor {

// Wires the settings page, its sex panel, the birthday picker, the switches and the reminder from
// two layouts and the scene's services, in one Assemble pass. The order there follows the
// dependencies: the managers come before the switches, the dialog before its picker controller,
// and the page before the sex chooser. A picked date travels as text from the picker controller to
// the page. Controls act through named handlers that call the components by way of pointers kept
// in the unit, so the unit must live as long as those handlers can fire.
SexChooser::Sprites CurrentSexSprites(const SpriteManager& sprites) {
    // The braces fill the struct by position, and the two pairs run in opposite directions: female
    // before male, then male before female. A swap would still compile and show the wrong picture.
    return {sprites.GetThemeSprite("Female"), sprites.GetThemeSprite("Male"),
            sprites.GetThemeSprite("Male_off"), sprites.GetThemeSprite("Female_off")};
}

DateReader CultureDateReader(const LocalizationService& localization) {
    // The language is looked up on each call, so a reader made before a language change still
    // follows the new language. It holds a reference, so the service must outlive it.
    return [&localization](std::string_view text) {
        return ParseCultureDate(text, CultureOfLanguage(localization.CurrentLanguage()));
    };
}

void ShowPlainIfEmpty(engine::Image* image, const std::shared_ptr<const engine::Sprite>& plain) {
    // A null image is skipped, and an image that already has a sprite keeps it. If the plain
    // sprite is itself null, the image stays empty.
    if (image != nullptr && image->GetSprite() == nullptr) {
        image->SetSprite(plain);
    }
}

namespace {

// After the profile load, before the reminder's start step.
constexpr int SwitchesStartOrder = StartOrder::ProfileLoad + 5;

// The components belong to the scene's elements and are held here as plain pointers; the unit
// itself owns just the timer and the notification service.
class SettingsAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Settings"; }

    std::vector<LayoutEntry> Layouts() const override {
        return {{"SettingsPage", Layer::Pages}, {"DatePickerDialog", Layer::Panels}};
    }

    engine::Result<bool> Assemble(AssemblyContext& context) override {
        engine::Element* page = context.Layout("SettingsPage");
        engine::Element* dialogRoot = context.Layout("DatePickerDialog");
        if (page == nullptr || dialogRoot == nullptr) {
            return engine::Error{"the layouts lack \"SettingsPage\" or \"DatePickerDialog\""};
        }
        SceneServices& services = context.Services();
        PreferenceStore* preferences = &services.preferences;
        engine::Element& root = context.Scene().Root();

        // The reminder.
        const AppSceneSettings& settings = services.settings;
        // An empty state directory falls back to the data directory. The timer is passed only when
        // there is a fire command; with an empty command the service gets a null pointer in its
        // place.
        _notifications = std::make_unique<platform::DesktopNotifications>(
            settings.stateDir.empty() ? settings.dataDir : settings.stateDir,
            settings.reminderFireCommand, settings.reminderFireCommand.empty() ? nullptr : &_timer);
        engine::Scene* scene = &context.Scene();
        _pushNotificationManager = &root.AddComponent<PushNotificationManager>(*_notifications);
        _pushNotificationManager->SetStartOrder(StartOrder::Reminder);
        // The last argument is a function, so the scene's clock is read and converted to UTC at
        // each call instead of being fixed at assembly time.
        _timeManager = &root.AddComponent<TimeManager>(
            *_pushNotificationManager, services.dataManager.Store(),
            [scene] { return LocalToUtcMilliseconds(scene->GetClock().Now()); });
        _timeManager->SetStartOrder(StartOrder::Reminder);

        // The date picker.
        platform::DatePickerDialog::Elements picker;
        // The results aren't tested one by one. Gaps in the dialog and in the page are caught
        // together by the check further down, so picker must not be used before it.
        picker.dayValue = context.Require<engine::Text>(*dialogRoot, "DayValue");
        picker.dayPrevious = context.Require<engine::Text>(*dialogRoot, "DayPrevious");
        picker.dayNext = context.Require<engine::Text>(*dialogRoot, "DayNext");
        picker.monthValue = context.Require<engine::Text>(*dialogRoot, "MonthValue");
        picker.monthPrevious = context.Require<engine::Text>(*dialogRoot, "MonthPrevious");
        picker.monthNext = context.Require<engine::Text>(*dialogRoot, "MonthNext");
        picker.yearValue = context.Require<engine::Text>(*dialogRoot, "YearValue");
        picker.yearPrevious = context.Require<engine::Text>(*dialogRoot, "YearPrevious");
        picker.yearNext = context.Require<engine::Text>(*dialogRoot, "YearNext");
        picker.typedDate = context.Require<engine::TextField>(*dialogRoot, "TypedDate");
        picker.error = context.Require<engine::Text>(*dialogRoot, "Error");

        // The page.
        SettingsPage::Elements ui;
        ui._birthdayInputField = context.Require<engine::Text>(*page, "BirthdayRow/BirthdayValue");
        ui._userZodiacImage = context.Require<engine::Image>(*page, "ZodiacPicture");
        ui._zodiacName = context.Require<engine::Text>(*page, "ZodiacName");
        ui._zodiacDate = context.Require<engine::Text>(*page, "ZodiacDate");
        ui._zodiacBackGroundImage = context.Require<engine::Image>(*page, "ZodiacBackground");
        ui._userSexText = context.Require<engine::Text>(*page, "SexRow/SexValue");
        // The panel is wanted as an element, not as a component, so it comes from Find. Such
        // lookups don't show up in context.Missing() and need their own null checks below.
        ui._sexChooserPanel = page->Find("SexChooserPanel");
        SexChooser::Elements sexUi;
        sexUi._maleButtonImage =
            context.Require<engine::Image>(*page, "SexChooserPanel/MaleButton");
        sexUi._femaleButtonImage =
            context.Require<engine::Image>(*page, "SexChooserPanel/FemaleButton");
        engine::Element* birthdayRow = page->Find("BirthdayRow");
        // Filled by position with four pointers of the same type: vibration on and off, then
        // notifications on and off.
        SettingsSwitches::Labels labels{page->Find("VibrationRow/VibrationOn"),
                                        page->Find("VibrationRow/VibrationOff"),
                                        page->Find("NotificationsRow/NotificationsOn"),
                                        page->Find("NotificationsRow/NotificationsOff")};
        // Must pass before the page and dialog components are added, since they take these
        // pointers. Missing() names the gap if it has one; if only VibrationOn is absent, it is
        // empty and the message says "a row".
        if (!context.Missing().empty() || ui._sexChooserPanel == nullptr ||
            birthdayRow == nullptr || labels.vibrationOn == nullptr ||
            labels.vibrationOff == nullptr || labels.notificationsOn == nullptr ||
            labels.notificationsOff == nullptr) {
            return engine::Error{
                "the settings layouts lack \"" +
                (context.Missing().empty() ? std::string("a row") : context.Missing()) + "\""};
        }

        LocalizationService* localization = &services.localization;
        // Translates when called, so the dialog and the page can ask again after a language
        // change. The pointer is captured by value because the lambda is handed on beyond this
        // method.
        auto captions = [localization](std::string_view key) {
            return localization->Translate(key);
        };
        _dialog = &dialogRoot->AddComponent<platform::DatePickerDialog>(picker, captions);

        // Must exist before the sex chooser, which receives this pointer among its services.
        _settingsPage = &page->AddComponent<SettingsPage>(
            SettingsPage::Services{&services.dataManager, &services.zodiacPoolerManager,
                                   &services.spriteManager, &services.amplitudeManager},
            ui, CultureDateReader(*localization), captions);
        auto& state = page->AddComponent<SettingsPageState>(&services.amplitudeManager);
        context.Pages().SetSettingsPage(&state);

        _spriteManager = &services.spriteManager;
        _sexChooser = &ui._sexChooserPanel->AddComponent<SexChooser>(
            sexUi, CurrentSexSprites(services.spriteManager),
            SexChooser::Services{&services.dataManager, _settingsPage, &services.amplitudeManager});
        DataManager* data = &services.dataManager;
        // The birthday is fetched each time the picker asks, so a date changed since assembly is
        // the one it sees.
        _datePicker = &birthdayRow->AddComponent<DatePickerController>(
            *_dialog, [data] { return std::optional<engine::DateTime>(data->UserBirthday()); });
        // The text goes to the page, which was given the culture's date reader when it was built.
        _datePicker->OnResult +=
            [this](const std::string& result) { _settingsPage->SetBirthdayDate(result); };

        _switches =
            &root.AddComponent<SettingsSwitches>(*preferences, services.vibrationManager,
                                                 *_pushNotificationManager, *_timeManager, labels);
        _switches->SetStartOrder(SwitchesStartOrder);

        auto& handlers = context.Handlers();
        handlers.Add("ShowSettings", [this] { _datePicker->ShowSettings(); });
        handlers.Add("SettingsPageLogEvent", [this] { _settingsPage->LogEvent(); });
        // sexUi is copied into the handler because the local is gone by the time the button is
        // pressed; its image pointers stay good as long as the page does.
        handlers.Add("OpenChooserFromSettings", [this, sexUi] {
            // The pictures follow the theme chosen meanwhile.
            const auto sprites = CurrentSexSprites(*_spriteManager);
            _sexChooser->SetSprites(sprites);
            // Runs after SetSprites and before the panel opens. Only a picture that is still empty
            // is filled, so one already showing a choice isn't replaced by the plain sprite.
            ShowPlainIfEmpty(sexUi._maleButtonImage, sprites._initialMaleSprite);
            ShowPlainIfEmpty(sexUi._femaleButtonImage, sprites._initialFemaleSprite);
            _sexChooser->OpenChooserFromSettings();
        });
        handlers.Add("MaleSettingsButton", [this] { _sexChooser->MaleSettingsButton(); });
        handlers.Add("FemaleSettingsButton", [this] { _sexChooser->FemaleSettingsButton(); });
        handlers.Add("SwitchVibroOnClick", [this] { _switches->SwitchVibroOnClick(); });
        handlers.Add("SwitchNotificationsOnClick",
                     [this] { _switches->SwitchNotificationsOnClick(); });
        handlers.Add("DatePickerDayUp", [this] { _dialog->DayUp(); });
        handlers.Add("DatePickerDayDown", [this] { _dialog->DayDown(); });
        handlers.Add("DatePickerMonthUp", [this] { _dialog->MonthUp(); });
        handlers.Add("DatePickerMonthDown", [this] { _dialog->MonthDown(); });
        handlers.Add("DatePickerYearUp", [this] { _dialog->YearUp(); });
        handlers.Add("DatePickerYearDown", [this] { _dialog->YearDown(); });
        handlers.Add("DatePickerConfirm", [this] { _dialog->Confirm(); });
        handlers.Add("DatePickerCancel", [this] { _dialog->Cancel(); });

        context.Provide(*_timeManager);
        context.Provide(*_pushNotificationManager);
        // The cast offers the dialog under its interface type, so other units can ask for an
        // engine::DatePicker without knowing the platform class.
        context.Provide(*static_cast<engine::DatePicker*>(_dialog));
        return true;
    }

private:
    // Declared before _notifications, which may hold its address. Members are destroyed in reverse
    // order, so the timer outlives the service.
    platform::SystemdUserTimer _timer;
    std::unique_ptr<platform::DesktopNotifications> _notifications;
    PushNotificationManager* _pushNotificationManager = nullptr;
    TimeManager* _timeManager = nullptr;
    platform::DatePickerDialog* _dialog = nullptr;
    SettingsPage* _settingsPage = nullptr;
    SexChooser* _sexChooser = nullptr;
    DatePickerController* _datePicker = nullptr;
    SettingsSwitches* _switches = nullptr;
    const SpriteManager* _spriteManager = nullptr;
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeSettingsAssembly() {
    return std::make_unique<SettingsAssembly>();
}

} // namespace selvanor

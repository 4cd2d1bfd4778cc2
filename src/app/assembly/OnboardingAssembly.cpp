// Assembles the first-run page: the policy, sex, birthday and notifications panels, with the
// choosers and the birthday's date picker. The navigation start shows the page to a user who has
// not completed onboarding.

#include "app/assembly/ProfileChoosers.h"
#include "app/assembly/Units.h"
#include "core/AppSettings.h"
#include "engine/Button.h"
#include "engine/DatePicker.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/UrlOpener.h"
#include "navigation/PagesController.h"
#include "onboarding/StartMenuPage.h"
#include "platform/XdgUrlOpener.h"
#include "services/LocalizationService.h"
#include "services/TimeManager.h"
#include "settings/BirthdayChooser.h"
#include "settings/DatePickerController.h"
#include "settings/SexChooser.h"

namespace selvanor {
namespace {

// Puts the first-run panels to work: it creates the sex and birthday choosers on their panels, a
// date picker controller on the date button, and then the page that leads through them. Handlers
// pass button presses to the page, to the sex chooser or to the date picker controller. The picked
// date comes back through OnResult into the birthday chooser. Assemble needs the time manager and
// the date picker to be in the context already, and Connect must run before the policy link is
// used, since it chooses the browser service.
class OnboardingAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Onboarding"; }

    std::vector<LayoutEntry> Layouts() const override {
        return {{"OnboardingPage", Layer::Onboarding}};
    }

    engine::Result<bool> Assemble(AssemblyContext& context) override {
        engine::Element* startPage = context.Layout("OnboardingPage");
        auto* timeManager = context.Find<TimeManager>();
        auto* picker = context.Find<engine::DatePicker>();
        // Unlike the optional services looked up in other places here, these are hard
        // requirements: the picker is dereferenced below and the time manager is handed to the
        // page.
        if (startPage == nullptr || timeManager == nullptr || picker == nullptr) {
            return engine::Error{"the onboarding needs the \"OnboardingPage\" layout, the "
                                 "reminder and the date picker"};
        }
        SceneServices& services = context.Services();
        engine::Element* policy = startPage->Find("PolicyPanel");
        engine::Element* sexPanel = startPage->Find("SexPanel");
        engine::Element* birthdayPanel = startPage->Find("BirthdayPanel");
        engine::Element* notifications = startPage->Find("NotificationsPanel");
        engine::Element* dateButton = startPage->Find("BirthdayPanel/DateButton");
        SexChooser::Elements sexUi;
        sexUi._maleButtonImage = context.Require<engine::Image>(*startPage, "SexPanel/MaleButton");
        sexUi._femaleButtonImage =
            context.Require<engine::Image>(*startPage, "SexPanel/FemaleButton");
        sexUi._continueButton =
            context.Require<engine::Button>(*startPage, "SexPanel/ContinueButton");
        BirthdayChooser::Elements birthdayUi;
        birthdayUi._birthdayTextField =
            context.Require<engine::Text>(*startPage, "BirthdayPanel/DateButton/Date");
        birthdayUi._continueButton =
            context.Require<engine::Button>(*startPage, "BirthdayPanel/ContinueButton");
        // Panels fetched with Find are tested one by one, as only Require writes to Missing().
        // When just a panel is absent, the message falls back to "a panel".
        if (!context.Missing().empty() || policy == nullptr || sexPanel == nullptr ||
            birthdayPanel == nullptr || notifications == nullptr || dateButton == nullptr) {
            return engine::Error{
                "the onboarding layout lacks \"" +
                (context.Missing().empty() ? std::string("a panel") : context.Missing()) + "\""};
        }

        // One set of sprites serves both the chooser and the first look of the buttons, so the two
        // cannot differ.
        const auto sprites = CurrentSexSprites(services.spriteManager);
        _sexChooser = &sexPanel->AddComponent<SexChooser>(sexUi, sprites);
        // Both buttons start with their initial pictures, before the user has picked either.
        sexUi._maleButtonImage->SetSprite(sprites._initialMaleSprite);
        sexUi._femaleButtonImage->SetSprite(sprites._initialFemaleSprite);
        // The chooser gets a date reader built from the localization service, so dates are read by
        // the rules of the culture in use.
        _birthdayChooser = &birthdayPanel->AddComponent<BirthdayChooser>(
            birthdayUi, CultureDateReader(services.localization));
        // The controller asks for the birthday through this function each time it needs it, so it
        // gets the chooser's current date and not the one at assembly. The chooser has to be
        // created first.
        _datePicker = &dateButton->AddComponent<DatePickerController>(*picker, [this] {
            return std::optional<engine::DateTime>(_birthdayChooser->GetUserBirthday());
        });
        // Closes the loop: the date picked in the dialog returns to the chooser as text.
        _datePicker->OnResult +=
            [this](const std::string& result) { _birthdayChooser->SetUIDate(result); };

        // The ads feature reads the settings file; without it the page reads it itself.
        std::string address;
        // The shared settings are preferred, which avoids loading the file a second time. If there
        // are none and loading fails, the error becomes a warning and the page is still built.
        if (const auto* shared = context.Find<AppSettings>()) {
            address = shared->Get(SettingKey::PrivacyPolicyUrl);
        } else if (auto settings = AppSettings::Load(context.Resources())) {
            address = settings->Get(SettingKey::PrivacyPolicyUrl);
        } else {
            context.Warn(settings.ErrorMessage());
        }
        // The values are given by position, so their order must follow the declaration of Fields.
        // The pointers are not owned here.
        StartMenuPage::Fields fields{
            _sexChooser,           notifications, _birthdayChooser,           policy,
            &services.dataManager, timeManager,   &services.amplitudeManager, &context.Pages()};
        // The opener is reached through OpenAddress and not passed directly, because _urlOpener is
        // still null at this point and is set only in Connect.
        StartMenuPage::Platform platform{services.settings.quit,
                                         [this](const std::string& url) { OpenAddress(url); }};
        _page = &startPage->AddComponent<StartMenuPage>(fields, std::move(platform), address);
        context.Pages().SetStartPage(startPage);

        auto& handlers = context.Handlers();
        handlers.Add("AcceptPolicy", [this] { _page->AcceptPolicy(); });
        handlers.Add("DeclinePolicy", [this] { _page->DeclinePolicy(); });
        handlers.Add("ReadPolicy", [this] { _page->ReadPolicy(); });
        handlers.Add("SexPanelOpen", [this] { _page->SexPanelOpen(); });
        handlers.Add("SexPanelClose", [this] { _page->SexPanelClose(); });
        handlers.Add("BirthdayPanelOpen", [this] { _page->BirthdayPanelOpen(); });
        handlers.Add("BirthdayPanelClose", [this] { _page->BirthdayPanelClose(); });
        handlers.Add("NotificationsPanelOpen", [this] { _page->NotificationsPanelOpen(); });
        handlers.Add("NotificationsPanelClose", [this] { _page->NotificationsPanelClose(); });
        handlers.Add("NotificationPanelSeldom", [this] { _page->NotificationPanelSeldom(); });
        handlers.Add("NotificationPanelStandart", [this] { _page->NotificationPanelStandart(); });
        handlers.Add("NotificationPanelOften", [this] { _page->NotificationPanelOften(); });
        handlers.Add("NotificationsPanelAccept", [this] { _page->NotificationsPanelAccept(); });
        handlers.Add("NotificationsPanelDecline", [this] { _page->NotificationsPanelDecline(); });
        handlers.Add("MaleButton", [this] { _sexChooser->MaleButton(); });
        handlers.Add("FemaleButton", [this] { _sexChooser->FemaleButton(); });
        handlers.Add("ShowStart", [this] { _datePicker->ShowStart(); });
        return true;
    }

    // Makes sure _urlOpener is set in every case. The lookup waits until here so that it does not
    // depend on which unit assembles first.
    engine::Result<bool> Connect(AssemblyContext& context) override {
        // The ads feature owns the scene's browser service; without one the page has its own.
        _urlOpener = context.Find<engine::UrlOpener>();
        if (_urlOpener == nullptr) {
            // The unit owns the fallback, and _urlOpener merely points at it. Both therefore stay
            // valid for as long as the unit lives.
            _ownUrlOpener = std::make_unique<platform::XdgUrlOpener>();
            _urlOpener = _ownUrlOpener.get();
        }
        return true;
    }

private:
    // Requires Connect to have run, since _urlOpener is used without a test. A failure to open the
    // address is logged and the page carries on.
    void OpenAddress(const std::string& url) {
        if (auto opened = _urlOpener->OpenUrl(url); !opened) {
            engine::LogLine("selvanor: the privacy policy cannot be opened: " +
                            opened.ErrorMessage());
        }
    }

    // The component pointers are set in Assemble and belong to their elements, so nothing here
    // deletes them.
    StartMenuPage* _page = nullptr;
    SexChooser* _sexChooser = nullptr;
    BirthdayChooser* _birthdayChooser = nullptr;
    DatePickerController* _datePicker = nullptr;
    engine::UrlOpener* _urlOpener = nullptr;
    // Stays empty when the scene supplies a browser service; _urlOpener then points to the shared
    // one.
    std::unique_ptr<platform::XdgUrlOpener> _ownUrlOpener;
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeOnboardingAssembly() {
    return std::make_unique<OnboardingAssembly>();
}

} // namespace selvanor

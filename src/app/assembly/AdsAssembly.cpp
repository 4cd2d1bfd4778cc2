// Assembles the ads service (AdsManager) over the desktop's house ads, its failure panel, the
// ad pacing, the review prompt with the desktop's review dialog, the store-page panel, and the
// opener of web addresses that other features use. Provides AdsManager, RewardVideoService,
// PagesController::ShowRewardVideo, AdsController, AppReviewManager, engine::UrlOpener and
// AppSettings.

#include "app/assembly/Units.h"
#include "core/AppSettings.h"
#include "engine/Image.h"
#include "engine/KeyBinding.h"
#include "engine/NetworkReachability.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "navigation/PagesController.h"
#include "pages/main/ForecastSwitcher.h"
#include "platform/AdsMode.h"
#include "platform/HouseAdsService.h"
#include "platform/IfaddrsReachability.h"
#include "platform/InAppReviewService.h"
#include "platform/XdgUrlOpener.h"
#include "services/AdsController.h"
#include "services/AdsManager.h"
#include "services/AppReviewManager.h"
#include "services/FailedPanel.h"
#include "services/FailedUpdatePanel.h"
#include "services/LocalizationService.h"

#include <charconv>
#include <memory>

namespace selvanor {
namespace {

// Builds the ad, review and failure-panel components on their layout elements and links them. The
// elements own the components, and the raw pointers here only refer to them. The unit itself owns
// what is not a component: the settings, the network probe, the address opener and the reward
// callback. These are handed out by reference or address, so the unit has to live as long as the
// scene.
class AdsAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Ads"; }

    std::vector<LayoutEntry> Layouts() const override {
        // All four share one layer, so the listed order is the drawing order within it: the ads
        // cover their failure panel, and the review dialog is drawn over the rest.
        return {{"AdsFailedPanel", Layer::Panels},
                {"FailedUpdatePanel", Layer::Panels},
                {"Ads", Layer::Panels},
                {"ReviewDialog", Layer::Panels}};
    }

    engine::Result<bool> Assemble(AssemblyContext& context) override {
        SceneServices& s = context.Services();
        auto mode = platform::AdsMode::Parse(s.settings.adsMode);
        if (!mode) {
            return engine::Error{mode.ErrorMessage()};
        }
        // A failed load is only a warning: the default-constructed settings stay in place and the
        // assembly goes on.
        if (auto loaded = AppSettings::Load(context.Resources())) {
            _settings = std::move(*loaded);
        } else {
            context.Warn(loaded.ErrorMessage() + "; ads have no account key and the store page "
                                                 "does not open");
        }
        // Offline mode swaps in a probe that always answers no. Both the ads manager and the
        // review service get this same probe, so they agree on the connection.
        if (mode->kind == platform::AdsMode::Kind::Offline) {
            _network = std::make_unique<engine::FixedReachability>(false);
        } else {
            _network = std::make_unique<platform::IfaddrsReachability>();
        }

        engine::Element* adsRoot = context.Layout("Ads");
        engine::Element* panelRoot = context.Layout("AdsFailedPanel");
        engine::Element* reviewRoot = context.Layout("ReviewDialog");
        engine::Element* updateRoot = context.Layout("FailedUpdatePanel");
        if (adsRoot == nullptr || panelRoot == nullptr || reviewRoot == nullptr ||
            updateRoot == nullptr) {
            return engine::Error{"the layouts lack the ads, their panel or the review dialog"};
        }
        engine::Element& ads = *adsRoot;
        platform::HouseAdsService::Pages pages;
        // Find does not record a miss in the context as Require does, so each element fetched this
        // way needs its own null check in the condition below.
        pages.interstitial = ads.Find("Interstitial");
        pages.rewarded = ads.Find("Rewarded");
        pages.countdownGroup = ads.Find("Rewarded/Countdown");
        pages.watched = ads.Find("Rewarded/Watched");
        pages.countdown = context.Require<engine::Text>(ads, "Rewarded/Countdown/Seconds");
        pages.ring = context.Require<engine::Image>(ads, "Rewarded/Countdown/Ring");
        FailedPanel::Elements panel;
        panel._failedPanelCanvas = panelRoot;
        panel._failedText = context.Require<engine::Text>(*panelRoot, "Card/Message");
        panel._okButton = panelRoot->Find("Card/OkButton");
        platform::InAppReviewService::Dialog dialog;
        dialog.root = reviewRoot;
        // Stars are numbered from 1 in the layout but stored from index 0, so
        // "Card/Stars/Star1/Glyph" becomes stars[0].
        for (int star = 1; star <= platform::InAppReviewService::StarCount; ++star) {
            dialog.stars.push_back(context.Require<engine::Text>(
                *reviewRoot, "Card/Stars/Star" + std::to_string(star) + "/Glyph"));
        }
        // All lookups are checked together before the first component is added. The message names
        // the path Require missed, or just "an ad page" when only a Find came back null.
        if (!context.Missing().empty() || pages.interstitial == nullptr ||
            pages.rewarded == nullptr || pages.countdownGroup == nullptr ||
            pages.watched == nullptr || panel._okButton == nullptr) {
            return engine::Error{
                "the ads layouts lack \"" +
                (context.Missing().empty() ? std::string("an ad page") : context.Missing()) + "\""};
        }

        // The services and their timers live on the ads root, which stays shown.
        _houseAds = &ads.AddComponent<platform::HouseAdsService>(*mode);
        _houseAds->SetPages(pages);
        // The callback reaches PauseBeneath, which needs _scene and _adsRoot. Both are set at the
        // end of this method, so no ad may be shown before it returns.
        _houseAds->SetShowingChanged([this](bool showing) { PauseBeneath(showing); });
        _failedPanel = &panelRoot->AddComponent<FailedPanel>(panel, FailedPanel::Messages{},
                                                             s.amplitudeManager);
        // The lambda copies this pointer instead of capturing the local s, which is gone once
        // Assemble returns; the service outlives the scene.
        LocalizationService* localization = &s.localization;
        _failedPanel->SetTranslator(
            [localization](std::string_view key) { return localization->Translate(key); });
        // Takes the house ads, the probe and the failure panel by reference, so all three must
        // exist by now. The controller further down needs this manager and the review manager in
        // turn.
        _adsManager = &ads.AddComponent<AdsManager>(
            *_houseAds, *_network, *_failedPanel,
            AdsManager::Settings{5.0f, _settings.Get(SettingKey::AdsAppKey)});
        const std::string storePage = _settings.Get(SettingKey::StorePageUrl);
        _review = &ads.AddComponent<platform::InAppReviewService>(*_network, _urlOpener, storePage);
        _review->SetDialog(dialog);
        _appReviewManager =
            &ads.AddComponent<AppReviewManager>(s.amplitudeManager, s.preferences, *_review);
        _adsController = &ads.AddComponent<AdsController>(*_adsManager, s.amplitudeManager,
                                                          *_appReviewManager, s.preferences);
        _failedUpdatePanel = &updateRoot->AddComponent<FailedUpdatePanel>(_urlOpener, storePage);

        // Kept in a member because Provide stores only an address; a local function object would
        // leave other units with a dangling pointer.
        _showRewardVideo = [this](std::function<void(bool)> onEndVideo) {
            _adsManager->ShowRewardVideo(std::move(onEndVideo));
        };
        context.Pages().SetShowRewardVideo(_showRewardVideo);
        context.Provide(*_adsManager);
        // Parts are stored under their static type, so the same manager is registered a second
        // time for units that ask for the interface. The cast also matters for the address: it is
        // kept as void* and cast straight back to the type asked for.
        context.Provide(static_cast<RewardVideoService&>(*_adsManager));
        context.Provide(_showRewardVideo);
        context.Provide(*_adsController);
        context.Provide(*_appReviewManager);
        // Registered only as the interface, so a Find for XdgUrlOpener would return null.
        context.Provide(static_cast<engine::UrlOpener&>(_urlOpener));
        context.Provide(_settings);

        auto& h = context.Handlers();
        // Handlers capture the unit and read its pointers when they run. The names have to match
        // those used in the layouts, since buttons are bound by name.
        h.Add("CloseAdOnClick", [this] { _houseAds->CloseAdOnClick(); });
        h.Add("CloseFailedPanelOnClick", [this] { _failedPanel->CloseFailedPanelOnClick(); });
        h.Add("AddNumOfClicksOnClick", [this] { _adsController->AddNumOfClicksOnClick(); });
        h.Add("AddCountOfTouchesOnClick",
              [this] { _appReviewManager->AddCountOfTouchesOnClick(); });
        h.AddWithArg("SetReviewStars", [this](const std::string& arg) {
            int stars = 0;
            // The result is not checked: text without a leading number leaves stars at 0, while
            // "4" gives 4.
            std::from_chars(arg.data(), arg.data() + arg.size(), stars);
            _review->SetStars(stars);
        });
        h.Add("RateOnClick", [this] { _review->RateOnClick(); });
        h.Add("NotNowOnClick", [this] { _review->NotNowOnClick(); });
        h.Add("OpenStoreOnClick", [this] { _failedUpdatePanel->OpenStoreOnClick(); });
        _scene = &context.Scene();
        _adsRoot = adsRoot;
        return true;
    }

    engine::Result<bool> Connect(AssemblyContext& context) override {
        // Looked up here and not in Assemble, because the unit that provides it may be assembled
        // later. It may also be absent, and then both this link and the pause during ads are
        // skipped.
        _forecastSwitcher = context.Find<ForecastSwitcher>();
        if (_forecastSwitcher != nullptr) {
            _forecastSwitcher->SetAdsController(_adsController);
        }
        return true;
    }

private:
    // A full-screen ad takes the input, as another app's window would: the swipes and the keys
    // of the pages beneath wait until it closes.
    void PauseBeneath(bool showing) {
        // Enables again exactly what was paused for the ad, so a component that was already
        // disabled before it opened stays disabled.
        if (!showing) {
            for (engine::Component* paused : _paused) {
                paused->SetEnabled(true);
            }
            _paused.clear();
            return;
        }
        auto pause = [this](engine::Component* component) {
            // Skipping disabled components also keeps the list free of duplicates: a second call
            // with showing true finds the first call's components disabled and adds nothing.
            if (component != nullptr && component->Enabled()) {
                component->SetEnabled(false);
                _paused.push_back(component);
            }
        };
        pause(_forecastSwitcher);
        for (engine::KeyBinding* keys : _scene->FindShown<engine::KeyBinding>()) {
            // Key bindings within the ads layout keep working, so the ad can still answer keys
            // while the pages beneath are silent.
            if (!IsBelow(keys->GetElement(), *_adsRoot)) {
                pause(keys);
            }
        }
    }
    // Climbs the parent links up to the top of the tree. The root counts as below itself, so a
    // binding placed directly on the ads root is spared too.
    static bool IsBelow(const engine::Element& element, const engine::Element& root) {
        for (const engine::Element* e = &element; e != nullptr; e = e->Parent()) {
            if (e == &root) {
                return true;
            }
        }
        return false;
    }

    AppSettings _settings;
    // Held through the base type because the ads mode decides at run time which probe is made.
    std::unique_ptr<engine::NetworkReachability> _network;
    platform::XdgUrlOpener _urlOpener;
    PagesController::ShowRewardVideo _showRewardVideo;
    engine::Scene* _scene = nullptr;
    engine::Element* _adsRoot = nullptr;
    platform::HouseAdsService* _houseAds = nullptr;
    FailedPanel* _failedPanel = nullptr;
    AdsManager* _adsManager = nullptr;
    platform::InAppReviewService* _review = nullptr;
    AppReviewManager* _appReviewManager = nullptr;
    AdsController* _adsController = nullptr;
    FailedUpdatePanel* _failedUpdatePanel = nullptr;
    ForecastSwitcher* _forecastSwitcher = nullptr;
    // What the current ad has disabled, empty when none is showing. The pointers are not owned, so
    // these components must survive until the ad closes.
    std::vector<engine::Component*> _paused;
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeAdsAssembly() {
    return std::make_unique<AdsAssembly>();
}

} // namespace selvanor

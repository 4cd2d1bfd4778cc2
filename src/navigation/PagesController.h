#pragma once
// The scene-wide navigation controller. At start it hides every page and opens either the
// onboarding page (for a user who has not completed it) or the main page, plays the menu hearts
// and asks for 60 frames per second. Its start step must run after the profile is loaded and the
// seasonal mode is decided: the scene gives it a later start order than both.
//
// Every navigation button calls one of its public handlers (HandlerTable() lists them by name,
// in the order below); each stops the seasonal particles and drives the page state machine.
//
// The pages and services it drives are set when the scene is assembled, each by the feature that
// builds it (Set...). A handler whose page is not set yet logs one line and does nothing; the
// layouts carry no button for it until its page exists.

#include "core/Enums.h"
#include "engine/Component.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Element;
}

namespace selvanor {

class AmplitudeManager;
class DataManager;
class PageState;
class PageStateMachine;
class ValentineDayController;

class PagesController : public engine::Component {
public:
    static constexpr int TargetFrameRate = 60;

    // The pair on show on the compatibility choice page.
    struct CompatibilityChoice {
        SexEnum FirstZodiacSex = SexEnum::Male;
        ZodiacEnum FirstZodiac = ZodiacEnum::Aries;
        ZodiacEnum SecondZodiac = ZodiacEnum::Aries;
    };
    // AdsManager::ShowRewardVideo: shows a rewarded video, then calls back with whether it was
    // watched to its end.
    using ShowRewardVideo = std::function<void(std::function<void(bool adsWatched)>)>;

    PagesController(PageStateMachine& stateMachine, const DataManager& dataManager,
                    AmplitudeManager& amplitudeManager)
        : _stateMachine(&stateMachine), _dataManager(&dataManager),
          _amplitudeManager(&amplitudeManager) {}

    // --- Set when the scene is assembled ---
    void SetMainPage(PageState* state) { _mainPage = state; }
    void SetMoonPhasePage(PageState* state) { _moonPhasePage = state; }
    void SetCompChoosePage(PageState* state) { _compChoosePage = state; }
    void SetCompResultPage(PageState* state) { _compResultPage = state; }
    void SetSettingsPage(PageState* state) { _settingsPage = state; }
    void SetMainPageShare(PageState* state) { _mainPageShare = state; }
    void SetMoonPageShare(PageState* state) { _moonPageShare = state; }
    void SetLoveSharePageState(PageState* state) { _loveSharePageState = state; }
    void SetWeddingPageState(PageState* state) { _weddingPageState = state; }
    void SetFriendshipPageState(PageState* state) { _friendshipPageState = state; }
    void SetJapanSharePageState(PageState* state) { _japanSharePageState = state; }
    void SetJapanPageState(PageState* state) { _japanPageState = state; }
    void SetThemeChangerStateMain(PageState* state) { _themeChangerStateMain = state; }
    void SetThemeChangerStateMoon(PageState* state) { _themeChangerStateMoon = state; }
    void SetStartPage(engine::Element* page) { _startPage = page; }
    void SetValentineDayController(ValentineDayController* controller) {
        _valentineDayController = controller;
    }
    void SetShowRewardVideo(ShowRewardVideo show) { _showRewardVideo = std::move(show); }
    void SetCompatibilityChoice(std::function<CompatibilityChoice()> choice) {
        _compatibilityChoice = std::move(choice);
    }
    // Set-up steps that connect the compatibility service's two notifications to the pages that
    // show results: first each share layout's, in array order, then the result page's, so a
    // result reaches the share layouts first and the result page last. Run once, at set-up.
    void AddCompatibilityConnection(std::function<void()> connect) {
        _compatibilityConnections.push_back(std::move(connect));
    }

    // Opens the main page as the current state.
    void InitializeMainPage();

    // --- Handlers of the navigation buttons ---
    void MainTransactionButton();
    void ClosedCompatibilityResultButton();
    void MoonTransactionButton();
    void JapanTransactionOnClick();
    void SettingsTransactionButton();
    void CompatibleChooseTransactionButton();
    void CompatibleResultTransactionButton();
    void CrossClosedButton();
    void MainPageShareTransactionButton();
    void MoonPageShareTransactionButton();
    void JapanTransactionShareOnClick();
    void LovePageShareTransactionButton();
    void FriendshipPageShareTransactionButton();
    void WeddingPageShareTransactionButton();
    void ThemeChangerTransactionButton();
    void ThemeChangerTransactionButtonMoon();
    void MainFromThemeChangerTransactionButton();
    void MoonFromThemeChangerTransactionButton();
    void ThemeChangerTransactionOnClick();
    void ThemeChangerClose();

    // The end callback of the rewarded video of CompatibleResultTransactionButton.
    void CompatibilityAdsCallback(bool adsWatched);
    // Plain transition to the compatibility result, without stopping particles.
    void CompResultTran();

    struct Handler {
        std::string_view name;
        void (PagesController::*method)();
    };
    // Every public handler by the name layouts bind it with, in the order above.
    static const std::vector<Handler>& HandlerTable();

    PageState* GetMainPage() const { return _mainPage; }
    PageState* GetMoonPage() const { return _moonPhasePage; }
    PageState* GetCompChoosePage() const { return _compChoosePage; }
    PageState* GetCompResultPage() const { return _compResultPage; }
    PageState* GetSettingsPage() const { return _settingsPage; }
    PageState* GetJapanPage() const { return _japanPageState; }

protected:
    void SetUp() override;
    void Start() override;

private:
    // Stops the compatibility, menu and share hearts, in this order.
    void CloseParticles();
    // ChangeState(target) then OpenCloseStates(); false (and one log line) without a target.
    bool PlainTransition(PageState* target, std::string_view handler);
    bool Has(PageState* target, std::string_view handler) const;

    PageState* _mainPage = nullptr;
    PageState* _moonPhasePage = nullptr;
    PageState* _compChoosePage = nullptr;
    PageState* _compResultPage = nullptr;
    PageState* _settingsPage = nullptr;
    PageState* _mainPageShare = nullptr;
    PageState* _moonPageShare = nullptr;
    PageState* _loveSharePageState = nullptr;
    PageState* _weddingPageState = nullptr;
    PageState* _friendshipPageState = nullptr;
    PageState* _japanSharePageState = nullptr;
    PageState* _japanPageState = nullptr;
    PageState* _themeChangerStateMain = nullptr;
    PageState* _themeChangerStateMoon = nullptr;
    engine::Element* _startPage = nullptr;
    PageStateMachine* _stateMachine;
    const DataManager* _dataManager;
    AmplitudeManager* _amplitudeManager;
    ValentineDayController* _valentineDayController = nullptr;
    ShowRewardVideo _showRewardVideo;
    std::function<CompatibilityChoice()> _compatibilityChoice;
    std::vector<std::function<void()>> _compatibilityConnections;
};

} // namespace selvanor

/*
 * Turns button presses into page changes. Most handlers share one path: stop the seasonal
 * particles, send an analytics event where the page has one, then let PlainTransition move the
 * state machine and bring the pages in line. Theme popups take other paths, either laid over a
 * page with OpenOverState and CloseOverState or entered as a state and left through ReturnStates.
 * The compatibility result is reached in two stages, since its page waits for the rewarded video's
 * callback. Pages, particles and the video service may be absent, and Has, CloseParticles and the
 * handlers check for that.
 */
#include "navigation/PagesController.h"

#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "navigation/PageState.h"
#include "navigation/PageStateMachine.h"
#include "theme/ValentineDayController.h"

#include <string>

namespace selvanor {

// Built once, at the first call, and shared afterwards. The name views point at string literals,
// so they stay valid for the whole run. The names are plain text: renaming a method does not
// change the name that a layout binds with.
const std::vector<PagesController::Handler>& PagesController::HandlerTable() {
    using P = PagesController;
    static const std::vector<Handler> table = {
        {"MainTransactionButton", &P::MainTransactionButton},
        {"ClosedCompatibilityResultButton", &P::ClosedCompatibilityResultButton},
        {"MoonTransactionButton", &P::MoonTransactionButton},
        {"JapanTransactionOnClick", &P::JapanTransactionOnClick},
        {"SettingsTransactionButton", &P::SettingsTransactionButton},
        {"CompatibleChooseTransactionButton", &P::CompatibleChooseTransactionButton},
        {"CompatibleResultTransactionButton", &P::CompatibleResultTransactionButton},
        {"CrossClosedButton", &P::CrossClosedButton},
        {"MainPageShareTransactionButton", &P::MainPageShareTransactionButton},
        {"MoonPageShareTransactionButton", &P::MoonPageShareTransactionButton},
        {"JapanTransactionShareOnClick", &P::JapanTransactionShareOnClick},
        {"LovePageShareTransactionButton", &P::LovePageShareTransactionButton},
        {"FriendshipPageShareTransactionButton", &P::FriendshipPageShareTransactionButton},
        {"WeddingPageShareTransactionButton", &P::WeddingPageShareTransactionButton},
        {"ThemeChangerTransactionButton", &P::ThemeChangerTransactionButton},
        {"ThemeChangerTransactionButtonMoon", &P::ThemeChangerTransactionButtonMoon},
        {"MainFromThemeChangerTransactionButton", &P::MainFromThemeChangerTransactionButton},
        {"MoonFromThemeChangerTransactionButton", &P::MoonFromThemeChangerTransactionButton},
        {"ThemeChangerTransactionOnClick", &P::ThemeChangerTransactionOnClick},
        {"ThemeChangerClose", &P::ThemeChangerClose},
    };
    return table;
}

// Runs the connections in the order they were added, which settles who hears a result first. The
// list is walked nowhere else, so a connection added later is not made. Each entry must hold a
// callable, because calling an empty std::function throws.
void PagesController::SetUp() {
    for (const auto& connect : _compatibilityConnections) {
        connect();
    }
}

void PagesController::InitializeMainPage() {
    _stateMachine->Initialize(_mainPage);
}

void PagesController::Start() {
    engine::Scene* scene = GetScene();
    // Hidden directly, not closed: closing would run the states' own steps.
    if (scene != nullptr) {
        // Collected first and hidden afterwards, so no element is switched while Visit is still
        // walking the tree. This must come before the opening page is chosen below, or that page
        // could be hidden again.
        std::vector<engine::Element*> pages;
        scene->Root().Visit([&pages](engine::Element& element) {
            if (element.GetComponent<PageState>() != nullptr && element.ShownSelf()) {
                pages.push_back(&element);
            }
        });
        for (engine::Element* page : pages) {
            page->SetShown(false);
        }
    }
    // The onboarding page is shown directly, without telling the state machine; StartMenuPage
    // calls InitializeMainPage when it is done. If no start page is set, even a first-time user
    // goes to the main page.
    if (_dataManager->IsFirstLoad() && _startPage != nullptr) {
        _startPage->SetShown(true);
    } else {
        InitializeMainPage();
    }
    if (_valentineDayController != nullptr) {
        _valentineDayController->PlayMenuParticles();
    }
    if (scene != nullptr) {
        scene->SetTargetFrameRate(TargetFrameRate);
    }
}

// Does nothing without a seasonal controller, which lets the handlers call it without a check of
// their own.
void PagesController::CloseParticles() {
    if (_valentineDayController != nullptr) {
        _valentineDayController->StopCompParticles();
        _valentineDayController->StopMenuParticles();
        _valentineDayController->StopShareParticles();
    }
}

// The handler name serves only the log line, which tells which button lacked its page. It is
// copied into a std::string because a string_view cannot be joined to a literal with +.
bool PagesController::Has(PageState* target, std::string_view handler) const {
    if (target == nullptr) {
        engine::LogLine("selvanor: " + std::string(handler) + ": its page is not in this scene");
        return false;
    }
    return true;
}

// The target is checked before the machine is touched, so a missing page leaves the current state
// as it was. ChangeState must come first, because OpenCloseStates takes no target and works from
// the states the machine then holds.
bool PagesController::PlainTransition(PageState* target, std::string_view handler) {
    if (!Has(target, handler)) {
        return false;
    }
    _stateMachine->ChangeState(target);
    _stateMachine->OpenCloseStates();
    return true;
}

void PagesController::MainTransactionButton() {
    CloseParticles();
    PlainTransition(_mainPage, "MainTransactionButton");
}

void PagesController::ClosedCompatibilityResultButton() {
    CloseParticles();
    PlainTransition(_mainPage, "ClosedCompatibilityResultButton");
}

void PagesController::MoonTransactionButton() {
    CloseParticles();
    PlainTransition(_moonPhasePage, "MoonTransactionButton");
}

void PagesController::JapanTransactionOnClick() {
    CloseParticles();
    // Logged before the target is checked, so the press is counted whether or not the page opens.
    _amplitudeManager->LogEvent(AmplitudeEnum::Japan_Open);
    PlainTransition(_japanPageState, "JapanTransactionOnClick");
}

void PagesController::SettingsTransactionButton() {
    CloseParticles();
    PlainTransition(_settingsPage, "SettingsTransactionButton");
}

void PagesController::CompatibleChooseTransactionButton() {
    CloseParticles();
    PlainTransition(_compChoosePage, "CompatibleChooseTransactionButton");
}

// Only starts the video; the page change happens later, in CompatibilityAdsCallback. Without a
// video service the press ends here, with no event and no transition. The lambda holds this
// controller's pointer, so the controller must still exist when the video ends.
void PagesController::CompatibleResultTransactionButton() {
    CloseParticles();
    if (!_showRewardVideo) {
        engine::LogLine(
            "selvanor: CompatibleResultTransactionButton: no ads service in this scene");
        return;
    }
    _showRewardVideo([this](bool adsWatched) { CompatibilityAdsCallback(adsWatched); });
}

void PagesController::CompatibilityAdsCallback(bool adsWatched) {
    // Counts each finished call of the video, watched or not. The signs and the result page below
    // need a watched one.
    _amplitudeManager->LogEvent(AmplitudeEnum::Compatibility_check);
    if (!adsWatched) {
        return;
    }
    // With no choice function set, the defaults apply: a male first person and Aries for both.
    const CompatibilityChoice choice =
        _compatibilityChoice ? _compatibilityChoice() : CompatibilityChoice{};
    // The event wants the man's sign first, while the page stores first and second person. If the
    // first person is not male and has Aries, Aries becomes the woman's sign and the second
    // person's sign the man's.
    const bool firstIsMan = choice.FirstZodiacSex == SexEnum::Male;
    const ZodiacEnum man = firstIsMan ? choice.FirstZodiac : choice.SecondZodiac;
    const ZodiacEnum woman = firstIsMan ? choice.SecondZodiac : choice.FirstZodiac;
    _amplitudeManager->LogCompatibilitySigns(man, woman);
    CompResultTran();
}

// Needs no CloseParticles, since CompatibleResultTransactionButton stopped them before the video
// began.
void PagesController::CompResultTran() {
    PlainTransition(_compResultPage, "CompResultTran");
}

void PagesController::CrossClosedButton() {
    CloseParticles();
    // Checked before ReturnStates, so without a previous page the machine keeps its state. The
    // particles have been stopped by then in either case.
    if (_stateMachine->PreviousPageState == nullptr) {
        engine::LogLine("selvanor: CrossClosedButton: no page to go back to");
        return;
    }
    _stateMachine->ReturnStates();
    _stateMachine->OpenCloseStates();
}

void PagesController::MainPageShareTransactionButton() {
    CloseParticles();
    PlainTransition(_mainPageShare, "MainPageShareTransactionButton");
}

void PagesController::MoonPageShareTransactionButton() {
    CloseParticles();
    // The share event carries the user's stored birthday and the page shared from. The main and
    // Japan share handlers send no such event.
    _amplitudeManager->LogShare(_dataManager->UserBirthday(), PageEnum::Moon);
    PlainTransition(_moonPageShare, "MoonPageShareTransactionButton");
}

void PagesController::JapanTransactionShareOnClick() {
    CloseParticles();
    PlainTransition(_japanSharePageState, "JapanTransactionShareOnClick");
}

// The three compatibility share handlers stop the particles after the page has opened; the love
// share layout starts its own hearts at the end of that frame.
void PagesController::LovePageShareTransactionButton() {
    _amplitudeManager->LogShare(_dataManager->UserBirthday(), PageEnum::CompatibleLove);
    PlainTransition(_loveSharePageState, "LovePageShareTransactionButton");
    CloseParticles();
}

void PagesController::FriendshipPageShareTransactionButton() {
    _amplitudeManager->LogShare(_dataManager->UserBirthday(), PageEnum::CompatibleFriendship);
    PlainTransition(_friendshipPageState, "FriendshipPageShareTransactionButton");
    CloseParticles();
}

void PagesController::WeddingPageShareTransactionButton() {
    _amplitudeManager->LogShare(_dataManager->UserBirthday(), PageEnum::CompatibleMarrige);
    PlainTransition(_weddingPageState, "WeddingPageShareTransactionButton");
    CloseParticles();
}

// The popup goes through OpenOverState instead of PlainTransition, so it must be taken down with
// CloseOverState, as MainFromThemeChangerTransactionButton does.
void PagesController::ThemeChangerTransactionButton() {
    CloseParticles();
    _amplitudeManager->LogEvent(AmplitudeEnum::Theme_Popup);
    if (Has(_themeChangerStateMain, "ThemeChangerTransactionButton")) {
        _stateMachine->OpenOverState(_themeChangerStateMain);
    }
}

void PagesController::ThemeChangerTransactionButtonMoon() {
    CloseParticles();
    _amplitudeManager->LogEvent(AmplitudeEnum::Theme_Popup);
    if (Has(_themeChangerStateMoon, "ThemeChangerTransactionButtonMoon")) {
        _stateMachine->OpenOverState(_themeChangerStateMoon);
    }
}

// The popup is closed before the main page is initialized. A missing popup skips only the closing;
// the main page is still opened.
void PagesController::MainFromThemeChangerTransactionButton() {
    if (Has(_themeChangerStateMain, "MainFromThemeChangerTransactionButton")) {
        _stateMachine->CloseOverState(_themeChangerStateMain);
    }
    _stateMachine->Initialize(_mainPage);
}

// The two checks are independent: without the popup the moon page still opens, and without the
// moon page the popup still closes. Each missing page logs its own line under the same handler
// name.
void PagesController::MoonFromThemeChangerTransactionButton() {
    CloseParticles();
    if (Has(_themeChangerStateMoon, "MoonFromThemeChangerTransactionButton")) {
        _stateMachine->CloseOverState(_themeChangerStateMoon);
    }
    if (Has(_moonPhasePage, "MoonFromThemeChangerTransactionButton")) {
        _stateMachine->Initialize(_moonPhasePage);
    }
}

// Enters the same popup as ThemeChangerTransactionButton, but as the current state. It calls
// OpenCurrentState rather than OpenCloseStates, so it does not ask the machine to close the page
// being left.
void PagesController::ThemeChangerTransactionOnClick() {
    CloseParticles();
    _amplitudeManager->LogEvent(AmplitudeEnum::Theme_Popup);
    if (Has(_themeChangerStateMain, "ThemeChangerTransactionOnClick")) {
        _stateMachine->ChangeState(_themeChangerStateMain);
        _stateMachine->OpenCurrentState();
    }
}

// The way back from a popup entered as a state. ReturnStates must run first, because the next two
// calls act on the previous and current states as it leaves them.
void PagesController::ThemeChangerClose() {
    CloseParticles();
    _stateMachine->ReturnStates();
    _stateMachine->ClosePreviosState();
    _stateMachine->OpenCurrentState();
}

} // namespace selvanor

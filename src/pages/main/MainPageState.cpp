/*
 * Finds the page on its own element and, after the base opening, passes control to
 * SetPagePreferences.
 */
#include "pages/main/MainPageState.h"

#include "engine/Log.h"
#include "pages/main/MainPage.h"
#include "theme/ValentineDayController.h"

namespace selvanor {

void MainPageState::SetUp() {
    _mainPage = GetComponent<MainPage>();
}

void MainPageState::Open() {
    if (_valentineDayController != nullptr) {
        _valentineDayController->PlayMenuParticles();
    }
    PageState::Open();
    // Covers an opening before SetUp has found the page; if there is still none, only a log line
    // follows.
    if (_mainPage == nullptr) {
        _mainPage = GetComponent<MainPage>();
    }
    if (_mainPage == nullptr) {
        engine::LogLine("selvanor: the main page state has no main page on its element");
        return;
    }
    _mainPage->SetPagePreferences();
}

} // namespace selvanor

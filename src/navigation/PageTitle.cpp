/*
 * Builds the window title from the application's name and the current page's, and sets it on the
 * scene when the page or the language has changed.
 */
#include "navigation/PageTitle.h"

#include "engine/Element.h"
#include "engine/Scene.h"
#include "navigation/PageState.h"
#include "navigation/PageStateMachine.h"
#include "services/LocalizationService.h"

namespace selvanor {

std::string PageTitle::TitleFor(const PageState* state) const {
    std::string title = _localization->Translate("app.name").value_or("Selvanor");
    if (state != nullptr) {
        // The key uses the root element's name; without a translation the title stays the
        // application's name alone.
        if (auto page = _localization->Translate("title." + state->Page().Name())) {
            title += " — " + *page;
        }
    }
    return title;
}

void PageTitle::Refresh() {
    const PageState* state = _stateMachine->CurrentPageState;
    // Until WasStarted() is true, the title is set even if nothing changed.
    if (state == _shownState && _localization->CurrentLanguage() == _shownLanguage &&
        WasStarted()) {
        return;
    }
    _shownState = state;
    _shownLanguage = _localization->CurrentLanguage();
    if (engine::Scene* scene = GetScene()) {
        scene->SetTitle(TitleFor(state));
    }
}

} // namespace selvanor

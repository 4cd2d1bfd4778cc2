#include "navigation/PagesController.h"

#include "core/DataManager.h"
#include "engine/Scene.h"
#include "navigation/PageState.h"
#include "navigation/PageStateMachine.h"
#include "pages/main/MainPageState.h"

#include <vector>

namespace selvanor {

void PagesController::InitializeMainPage() {
    _stateMachine->Initialize(_mainPage);
}

void PagesController::Start() {
    engine::Scene* scene = GetScene();
    // Hidden directly, not closed: closing would run the states' own steps.
    if (scene != nullptr) {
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
    if (_dataManager->IsFirstLoad()) {
        _startPage->SetShown(true);
    } else {
        InitializeMainPage();
    }
    if (scene != nullptr) {
        scene->SetTargetFrameRate(TargetFrameRate);
    }
}

} // namespace selvanor

#pragma once
// The scene-wide navigation controller. At start it hides every page and opens either the
// onboarding page (for a user who has not completed it) or the main page, and asks for 60
// frames per second. Its start step must run after the profile is loaded: the scene gives it a
// later start order than the profile load.

#include "engine/Component.h"

namespace engine {
class Element;
}

namespace selvanor {

class DataManager;
class MainPageState;
class PageStateMachine;

class PagesController : public engine::Component {
public:
    static constexpr int TargetFrameRate = 60;

    PagesController(MainPageState& mainPage, engine::Element& startPage,
                    PageStateMachine& stateMachine, const DataManager& dataManager)
        : _mainPage(&mainPage), _startPage(&startPage), _stateMachine(&stateMachine),
          _dataManager(&dataManager) {}

    // Opens the main page as the current state.
    void InitializeMainPage();

protected:
    void Start() override;

private:
    MainPageState* _mainPage;
    engine::Element* _startPage;
    PageStateMachine* _stateMachine;
    const DataManager* _dataManager;
};

} // namespace selvanor

#pragma once
// The result page's state: opening starts the seasonal hearts, then shows the page.

#include "navigation/PageState.h"

namespace selvanor {

class ValentineDayController;

class CompatibleResultPageState : public PageState {
public:
    explicit CompatibleResultPageState(ValentineDayController* valentineDayController)
        : _valentineDayController(valentineDayController) {}

    // The seasonal mode, when the scene has it (set once the scene is assembled).
    void SetValentineDayController(ValentineDayController* controller) {
        _valentineDayController = controller;
    }

    void Open() override;
    void Close() override { PageState::Close(); }

private:
    ValentineDayController* _valentineDayController;
};

} // namespace selvanor

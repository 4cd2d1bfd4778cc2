#pragma once
// The main page's state: starts the menu hearts, shows the page, then has it show the user's
// sign with today selected.

#include "navigation/PageState.h"

namespace selvanor {

class MainPage;
class ValentineDayController;

class MainPageState : public PageState {
public:
    void Open() override;
    void Close() override { PageState::Close(); }
    // The seasonal mode, whose menu hearts start with every opening; may stay unset.
    void SetValentineDayController(ValentineDayController* controller) {
        _valentineDayController = controller;
    }

protected:
    // The page component sits on the same element.
    void SetUp() override;

private:
    MainPage* _mainPage = nullptr;
    ValentineDayController* _valentineDayController = nullptr;
};

} // namespace selvanor

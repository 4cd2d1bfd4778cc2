#pragma once
// The Japanese page's state: each opening starts the menu hearts, shows the page and has it show
// the user's sign for today.

#include "navigation/PageState.h"

namespace selvanor {

class JapanPage;
class ValentineDayController;

class JapanPageState : public PageState {
public:
    JapanPageState(JapanPage& japanPage, ValentineDayController* valentineDayController)
        : _japanPage(&japanPage), _valentineDayController(valentineDayController) {}

    void Open() override;
    void Close() override { PageState::Close(); }

private:
    JapanPage* _japanPage;
    ValentineDayController* _valentineDayController;
};

} // namespace selvanor

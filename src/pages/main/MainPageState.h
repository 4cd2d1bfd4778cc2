#pragma once
// The main page's state: shows the page, then has it show the user's sign with today selected.

#include "navigation/PageState.h"

namespace selvanor {

class MainPage;

class MainPageState : public PageState {
public:
    void Open() override;
    void Close() override { PageState::Close(); }

protected:
    // The page component sits on the same element.
    void SetUp() override;

private:
    MainPage* _mainPage = nullptr;
};

} // namespace selvanor

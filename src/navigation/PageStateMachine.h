#pragma once
// Remembers the current and the previous page state and offers the primitive steps from which
// every page change is built. It decides nothing itself: the order in which callers combine the
// steps gives navigation its behaviour. A plain transition is ChangeState(target) followed by
// OpenCloseStates(), so the new page opens while the old one is still shown and only then does the
// old one close.
//
// A step that would open or close an empty state is a fault of the calling sequence; it is logged
// and skipped instead of crashing the app.

#include "engine/Component.h"

namespace selvanor {

class PageState;

class PageStateMachine : public engine::Component {
public:
    PageState* CurrentPageState = nullptr;
    PageState* PreviousPageState = nullptr;

    // Makes the state current and opens it; closes nothing, not even the state that was current.
    void Initialize(PageState* newPageState);
    // previous <- current, current <- the new state; opens and closes nothing.
    void ChangeState(PageState* newpageState);
    // Swaps current and previous; opens and closes nothing.
    void ReturnStates();
    void OpenCurrentState();
    void ClosePreviosState();
    // Opens the current state, then closes the previous one.
    void OpenCloseStates();
    // A page shown over the current one; the machine's memory is untouched.
    void OpenOverState(PageState* newPageState);
    void CloseOverState(PageState* newPageState);

private:
    static void OpenState(PageState* state, const char* step);
    static void CloseState(PageState* state, const char* step);
};

} // namespace selvanor

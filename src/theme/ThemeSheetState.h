#pragma once
// The page state of a theme chooser sheet. The sheet opens either over a page (that page stays
// current and the sheet's close control returns to it) or as the current page itself (from the
// settings; closing then goes back to the page beneath). Each way has its own close control, and
// opening shows the one that fits.

#include "navigation/PageState.h"

namespace engine {
class Element;
}

namespace selvanor {

class PageStateMachine;

class ThemeSheetState : public ThemeChangerState {
public:
    ThemeSheetState(const PageStateMachine& stateMachine, engine::Element* closeOver,
                    engine::Element* closeCurrent)
        : _stateMachine(&stateMachine), _closeOver(closeOver), _closeCurrent(closeCurrent) {}

    void Open() override;

private:
    const PageStateMachine* _stateMachine;
    engine::Element* _closeOver;
    engine::Element* _closeCurrent;
};

} // namespace selvanor

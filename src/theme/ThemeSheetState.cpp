/*
 * Picks the close control before the base class opens the sheet, by whether the state machine
 * already holds this state as current.
 */
#include "theme/ThemeSheetState.h"

#include "engine/Element.h"
#include "navigation/PageStateMachine.h"

namespace selvanor {

void ThemeSheetState::Open() {
    const bool current = _stateMachine->CurrentPageState == this;
    if (_closeOver != nullptr) {
        _closeOver->SetShown(!current);
    }
    if (_closeCurrent != nullptr) {
        _closeCurrent->SetShown(current);
    }
    ThemeChangerState::Open();
}

} // namespace selvanor

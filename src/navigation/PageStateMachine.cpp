/*
 * Keeps two pointers, current and previous, and opens or closes the pages they name. ChangeState
 * and ReturnStates only move the pointers; the other public steps act on pages through two helpers
 * that handle an empty state. Pointers must therefore be moved before OpenCloseStates.
 */
#include "navigation/PageStateMachine.h"

#include "engine/Log.h"
#include "navigation/PageState.h"

#include <string>
#include <utility>

namespace selvanor {

// The step's name goes into the log line, so it shows which call had no state.
void PageStateMachine::OpenState(PageState* state, const char* step) {
    if (state == nullptr) {
        engine::LogLine(std::string("selvanor: page change: ") + step + " has no state to open");
        return;
    }
    state->Open();
}

void PageStateMachine::CloseState(PageState* state, const char* step) {
    if (state == nullptr) {
        engine::LogLine(std::string("selvanor: page change: ") + step + " has no state to close");
        return;
    }
    state->Close();
}

void PageStateMachine::Initialize(PageState* newPageState) {
    CurrentPageState = newPageState;
    OpenState(CurrentPageState, "Initialize");
}

void PageStateMachine::ChangeState(PageState* newpageState) {
    // Saved before it is overwritten; only one step back is remembered.
    PreviousPageState = CurrentPageState;
    CurrentPageState = newpageState;
}

void PageStateMachine::ReturnStates() {
    // A following OpenCloseStates reopens the earlier page and closes the one being left.
    std::swap(CurrentPageState, PreviousPageState);
}

void PageStateMachine::OpenCurrentState() {
    OpenState(CurrentPageState, "OpenCurrentState");
}

void PageStateMachine::ClosePreviosState() {
    CloseState(PreviousPageState, "ClosePreviosState");
}

void PageStateMachine::OpenCloseStates() {
    OpenState(CurrentPageState, "OpenCloseStates");
    CloseState(PreviousPageState, "OpenCloseStates");
}

void PageStateMachine::OpenOverState(PageState* newPageState) {
    OpenState(newPageState, "OpenOverState");
}

void PageStateMachine::CloseOverState(PageState* newPageState) {
    CloseState(newPageState, "CloseOverState");
}

} // namespace selvanor

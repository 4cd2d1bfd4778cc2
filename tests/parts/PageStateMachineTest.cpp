/*
 * Checks how the machine moves between pages in two separate steps: ChangeState and ReturnStates
 * move the current and previous pointers, and OpenCloseStates then opens the current page and
 * closes the previous one. Recording states write each step into one shared journal, so the tests
 * can compare order as well as the pointers and the pages' visibility. Over states are opened and
 * closed on top without entering the pointers.
 */
#include "navigation/PageStateMachine.h"

#include "engine/Element.h"
#include "navigation/PageState.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using selvanor::PageState;
using selvanor::PageStateMachine;

// A page state that records its steps in a shared journal.
class RecordingState : public PageState {
public:
    // Keeps a reference to the journal, which therefore has to outlive the state.
    RecordingState(std::string name, std::vector<std::string>& journal)
        : _name(std::move(name)), _journal(journal) {}
    void Open() override {
        // Written before the base call, so the journal shows the order in which steps begin.
        _journal.push_back("open " + _name);
        PageState::Open();
    }
    void Close() override {
        _journal.push_back("close " + _name);
        PageState::Close();
    }

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

class PageStateMachineTest : public ::testing::Test {
protected:
    RecordingState& MakePage(const std::string& name, bool shown) {
        auto& page = root.AddChild(name);
        // Visibility is set before the state is attached, so it causes no journal entry.
        page.SetShown(shown);
        return page.AddComponent<RecordingState>(name, journal);
    }

    // The order of these members matters, as they are initialized from top to bottom: MakePage
    // uses both the journal and the root, so the pages must come after them.
    std::vector<std::string> journal;
    engine::Element root{"Root"};
    PageStateMachine& machine = root.AddComponent<PageStateMachine>();
    RecordingState& a = MakePage("A", true);
    RecordingState& b = MakePage("B", false);
    RecordingState& t = MakePage("T", false);
};

TEST_F(PageStateMachineTest, PlainTransitionOpensTheTargetBeforeClosingTheOldPage) {
    machine.Initialize(&a);
    journal.clear();
    machine.ChangeState(&b);
    machine.OpenCloseStates();
    EXPECT_EQ(journal, (std::vector<std::string>{"open B", "close A"}));
    EXPECT_EQ(machine.CurrentPageState, &b);
    EXPECT_EQ(machine.PreviousPageState, &a);
    EXPECT_TRUE(b.Page().ShownSelf());
    EXPECT_FALSE(a.Page().ShownSelf());
}

// Going back swaps the two pointers: current B with previous A becomes current A with previous B.
// A second return therefore leads forward to B again; there is no longer history.
TEST_F(PageStateMachineTest, GoingBackReopensTheLeftPageAndASecondStepReturnsAgain) {
    machine.Initialize(&a);
    machine.ChangeState(&b);
    machine.OpenCloseStates();
    journal.clear();

    machine.ReturnStates();
    machine.OpenCloseStates();
    EXPECT_EQ(journal, (std::vector<std::string>{"open A", "close B"}));
    EXPECT_EQ(machine.CurrentPageState, &a);
    EXPECT_EQ(machine.PreviousPageState, &b);
    EXPECT_FALSE(b.Page().ShownSelf());

    machine.ReturnStates();
    machine.OpenCloseStates();
    EXPECT_EQ(machine.CurrentPageState, &b);
    EXPECT_TRUE(b.Page().ShownSelf());
    EXPECT_FALSE(a.Page().ShownSelf());
}

TEST_F(PageStateMachineTest, OverStateLeavesMemoryAndThePageBeneathAlone) {
    machine.Initialize(&a);
    machine.ChangeState(&b);
    machine.OpenCloseStates();
    machine.OpenOverState(&t);
    EXPECT_EQ(machine.CurrentPageState, &b);
    EXPECT_EQ(machine.PreviousPageState, &a);
    EXPECT_TRUE(b.Page().ShownSelf());
    EXPECT_TRUE(t.Page().ShownSelf());
    machine.CloseOverState(&t);
    EXPECT_FALSE(t.Page().ShownSelf());
    EXPECT_TRUE(b.Page().ShownSelf());
}

TEST_F(PageStateMachineTest, InitializeOpensAgainAndClosesNothing) {
    machine.Initialize(&a);
    machine.Initialize(&a); // already shown: refreshes
    EXPECT_EQ(journal, (std::vector<std::string>{"open A", "open A"}));
    EXPECT_EQ(machine.PreviousPageState, nullptr);

    // A does not become the previous page either, so Initialize leaves nothing to go back to.
    machine.Initialize(&b); // a shown state is not closed
    EXPECT_TRUE(a.Page().ShownSelf());
    EXPECT_TRUE(b.Page().ShownSelf());
    EXPECT_EQ(machine.CurrentPageState, &b);
    EXPECT_EQ(machine.PreviousPageState, nullptr);
}

// The second ChangeState moves A to previous, and the return swaps the pair. The empty journal
// proves that no page was opened or closed on the way.
TEST_F(PageStateMachineTest, ChangeAndReturnOnlyMoveMemory) {
    machine.ChangeState(&a);
    machine.ChangeState(&b);
    machine.ReturnStates();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.CurrentPageState, &a);
    EXPECT_EQ(machine.PreviousPageState, &b);
}

TEST_F(PageStateMachineTest, StepsOnAnEmptyStateAreSkippedNotFatal) {
    machine.OpenCurrentState();
    machine.ClosePreviosState();
    machine.ChangeState(&b);
    machine.OpenCloseStates(); // previous is still empty: B opens, nothing closes
    machine.OpenOverState(nullptr);
    machine.CloseOverState(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"open B"}));
    EXPECT_TRUE(b.Page().ShownSelf());
}

} // namespace

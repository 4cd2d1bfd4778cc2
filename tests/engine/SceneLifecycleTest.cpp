/*
 * Checks the order in which a scene calls its components' lifecycle steps, and how showing, hiding
 * and adding elements affects them. A test builds a tree of elements with probes that write each
 * step into a log, calls Assemble, which brings set-up and the shown steps, and then runs frames,
 * which bring starts and updates. It then compares log entries or counters. Later tests cover
 * component lookup and the order and paths of child elements.
 */
#include "engine/Component.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Element;
using engine::Scene;

// Writes every lifecycle step into a shared log as "<name>:<step>".
class Probe : public engine::Component {
public:
    // The log is held by reference and must outlive the probe, which is why the tests declare it
    // before the scene.
    Probe(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    int updates = 0;
    int fixedUpdates = 0;
    // Optional hooks that run after the step has written its own entry, so whatever they trigger
    // appears later in the log.
    std::function<void()> onStart, onShown;

protected:
    void SetUp() override { _log.push_back(_name + ":setup"); }
    void Start() override {
        _log.push_back(_name + ":start");
        if (onStart) {
            onStart();
        }
    }
    void OnShown() override {
        _log.push_back(_name + ":shown");
        if (onShown) {
            onShown();
        }
    }
    void OnHidden() override { _log.push_back(_name + ":hidden"); }
    void Update(float) override {
        ++updates;
        _log.push_back(_name + ":update");
    }
    // Fixed steps are counted but not logged, because their number per frame depends on the frame
    // length.
    void FixedUpdate(float) override { ++fixedUpdates; }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

// Keeps the entries of one step in their logged order. With "start", "profile:start" stays and
// "profile:setup" is dropped; the colon makes the whole step name match.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& step) {
    std::vector<std::string> out;
    for (const auto& line : log) {
        if (line.ends_with(":" + step)) {
            out.push_back(line);
        }
    }
    return out;
}

TEST(SceneLifecycle, SetUpRunsForEveryComponentBeforeAnyStartAndStartsFollowTheConfiguredOrder) {
    std::vector<std::string> log;
    Scene scene;
    Element& pages = scene.Root().AddChild("Pages");
    Element& hiddenPage = pages.AddChild("Hidden");
    hiddenPage.SetShown(false);
    auto& navigation = pages.AddComponent<Probe>(log, "navigation");
    auto& profile = pages.AddChild("Profile").AddComponent<Probe>(log, "profile");
    auto& seasonal = pages.AddChild("Seasonal").AddComponent<Probe>(log, "seasonal");
    hiddenPage.AddComponent<Probe>(log, "hidden");
    profile.SetStartOrder(-30);
    seasonal.SetStartOrder(-20);
    // Lower numbers start first. Navigation was added before the others but has the highest
    // number, so the expected order cannot come from the order of adding.
    navigation.SetStartOrder(100);

    scene.Assemble();
    // Set-up for all four (also the hidden one), then the shown steps; no start yet.
    EXPECT_EQ(Only(log, "setup").size(), 4u);
    EXPECT_TRUE(Only(log, "start").empty());
    const auto lastSetUp = std::find(log.begin(), log.end(), "hidden:setup");
    const auto firstShown = std::find_if(
        log.begin(), log.end(), [](const std::string& s) { return s.ends_with(":shown"); });
    // If the hidden probe had no set-up entry, the search would return end() and this comparison
    // would fail too.
    EXPECT_LT(lastSetUp, firstShown);

    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(Only(log, "start"),
              (std::vector<std::string>{"profile:start", "seasonal:start", "navigation:start"}));
    // Every start came before the first per-frame step.
    const auto lastStart = std::find(log.begin(), log.end(), "navigation:start");
    const auto firstUpdate = std::find_if(
        log.begin(), log.end(), [](const std::string& s) { return s.ends_with(":update"); });
    EXPECT_LT(lastStart, firstUpdate);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hidden:start"), 0);
}

TEST(SceneLifecycle, ShowingRunsTheShownStepAtOnceAndTheFirstStartOnlyAtTheNextFrame) {
    std::vector<std::string> log;
    Scene scene;
    Element& page = scene.Root().AddChild("Page");
    Element& child = page.AddChild("Child");
    auto& probe = child.AddComponent<Probe>(log, "child");
    // Hides the parent and leaves the child's own switch alone, so the test also shows that the
    // shown and hidden steps reach descendants.
    page.SetShown(false);
    scene.Assemble();
    scene.RunFrame(1.0 / 60);
    EXPECT_TRUE(Only(log, "shown").empty());

    page.SetShown(true);
    EXPECT_EQ(log.back(), "child:shown"); // inside the call that showed it
    EXPECT_FALSE(probe.WasStarted());

    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(Only(log, "start").size(), 1u);
    // The start and the first update both happen within this single frame.
    EXPECT_EQ(probe.updates, 1);

    // Shown again later: the shown step runs again, the first start never does.
    page.SetShown(false);
    EXPECT_EQ(log.back(), "child:hidden");
    page.SetShown(true);
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(Only(log, "shown").size(), 2u);
    EXPECT_EQ(Only(log, "start").size(), 1u);
}

TEST(SceneLifecycle, ComponentsShownDuringAStartAlsoStartBeforeTheirFirstUpdate) {
    std::vector<std::string> log;
    Scene scene;
    Element& page = scene.Root().AddChild("Page");
    auto& late = page.AddChild("Main").AddComponent<Probe>(log, "main");
    // Hidden before Assemble, so when the frame begins the controller is the only component
    // waiting to start.
    page.Find("Main")->SetShown(false);
    auto& controller = scene.Root().AddChild("Controller").AddComponent<Probe>(log, "controller");
    // Makes a second component due for its start while the starts are already being run. It must
    // be picked up in the same frame, or it would be updated without having started.
    controller.onStart = [&] { page.Find("Main")->SetShown(true); };
    scene.Assemble();
    scene.RunFrame(1.0 / 60);
    EXPECT_TRUE(late.WasStarted());
    EXPECT_EQ(late.updates, 1);
}

TEST(SceneLifecycle, HiddenElementsDoNoPerFrameOrFixedWork) {
    std::vector<std::string> log;
    Scene scene;
    Element& page = scene.Root().AddChild("Page");
    auto& probe = page.AddChild("Deep").AddChild("Deeper").AddComponent<Probe>(log, "deep");
    scene.Assemble();
    scene.RunFrame(0.1);
    // Taken after one visible frame as the baseline; the counters must stay at these values while
    // the page is hidden.
    const int updates = probe.updates, fixed = probe.fixedUpdates;
    page.SetShown(false);
    // Shown() depends on the ancestors as well, whereas ShownSelf() reports the element's own
    // switch, which hiding the page leaves on.
    EXPECT_FALSE(page.Find("Deep/Deeper")->Shown());
    EXPECT_TRUE(page.Find("Deep/Deeper")->ShownSelf());
    for (int i = 0; i < 5; ++i) {
        scene.RunFrame(0.1);
    }
    EXPECT_EQ(probe.updates, updates);
    EXPECT_EQ(probe.fixedUpdates, fixed);
    // A switched-off component does nothing either, even on a shown element.
    page.SetShown(true);
    // The element is visible again here, so only the component's own switch can be holding the
    // update back.
    probe.SetEnabled(false);
    scene.RunFrame(0.1);
    EXPECT_EQ(probe.updates, updates);
}

TEST(SceneLifecycle, FixedStepRunsAsOftenAsElapsedTimeAsksWhateverTheFrameRate) {
    // Fifty steps in one second make a step 0.02 s long. A 0.1 s frame therefore has to run five
    // of them, while at 144 frames per second only about every third frame runs one.
    struct Case {
        double frameSeconds;
        int frames;
        int expectedFixedSteps;
    };
    // One second of frames at 60, 30 and 144 frames per second, and a slow 10 fps: 50 steps each.
    for (const Case& c : {Case{1.0 / 60, 60, 50}, Case{1.0 / 30, 30, 50}, Case{1.0 / 144, 144, 50},
                          Case{0.1, 10, 50}}) {
        std::vector<std::string> log;
        Scene scene;
        auto& probe = scene.Root().AddChild("A").AddComponent<Probe>(log, "a");
        scene.Assemble();
        for (int i = 0; i < c.frames; ++i) {
            scene.RunFrame(c.frameSeconds);
        }
        // One step of tolerance, because the summed frame times can end just below a step boundary
        // through rounding.
        EXPECT_NEAR(probe.fixedUpdates, c.expectedFixedSteps, 1) << c.frameSeconds;
    }
}

TEST(SceneLifecycle, FindShownListsOnlyActiveComponentsOfTheKind) {
    std::vector<std::string> log;
    Scene scene;
    auto& a = scene.Root().AddChild("A").AddComponent<Probe>(log, "a");
    Element& b = scene.Root().AddChild("B");
    b.AddComponent<Probe>(log, "b");
    auto& c = scene.Root().AddChild("C").AddComponent<Probe>(log, "c");
    b.SetShown(false);
    scene.Assemble();
    // B's component is itself enabled but is left out because its element is hidden.
    EXPECT_EQ(scene.FindShown<Probe>(), (std::vector<Probe*>{&a, &c}));
    EXPECT_EQ(scene.FindFirst<Probe>(), &a);
    EXPECT_EQ(a.GetComponent<Probe>(), &a);
}

TEST(SceneLifecycle, FindFirstSeesComponentsAddedAfterAMissAndKeepsTheFirstOne) {
    struct Marker : engine::Component {};
    std::vector<std::string> log;
    Scene scene;
    scene.Root().AddChild("A").AddComponent<Probe>(log, "a");
    // A lookup without a result must not be remembered as final, or the marker added next would
    // never be found.
    EXPECT_EQ(scene.FindFirst<Marker>(), nullptr);
    auto& first = scene.Root().AddChild("B").AddComponent<Marker>();
    EXPECT_EQ(scene.FindFirst<Marker>(), &first) << "added after the miss";
    scene.Assemble();
    Element& later = scene.Root().AddChild("C");
    later.AddComponent<Marker>();
    // The second marker is added after Assemble, and a newcomer must not displace the earlier
    // result.
    EXPECT_EQ(scene.FindFirst<Marker>(), &first) << "still the first one";
    EXPECT_NE(scene.FindFirst<Probe>(), nullptr);
}

TEST(SceneHierarchy, MovingToFirstSiblingReordersAndPathsNameTheChain) {
    Scene scene;
    Element& list = scene.Root().AddChild("List");
    list.AddChild("Love");
    list.AddChild("Friendship");
    Element& wedding = list.AddChild("Wedding");
    // Moves Wedding from index 2 to index 0 while the other two keep their relative order. The
    // reference still names the same element afterwards.
    wedding.SetAsFirstSibling();
    ASSERT_EQ(list.ChildCount(), 3u);
    EXPECT_EQ(list.Child(0).Name(), "Wedding");
    EXPECT_EQ(list.Child(1).Name(), "Love");
    EXPECT_EQ(list.Child(2).Name(), "Friendship");
    // The path leaves out the scene's root, and FindElement accepts the same form, so the two can
    // be used as a round trip.
    EXPECT_EQ(wedding.Path(), "List/Wedding");
    EXPECT_EQ(scene.FindElement("List/Wedding"), &wedding);
    EXPECT_EQ(scene.FindElement("List/Nothing"), nullptr);
}

} // namespace

/*
 * Checks when coroutine routines run relative to scene frames. Components start routines, which
 * suspend on an end-of-frame, next-frame or seconds wait, and RunFrame resumes them when their
 * wait is over. The tests read the outcome from a shared log, from a captured picture and from the
 * scene's count of live routines. A routine belongs to the component that started it, and hiding
 * that component's element ends it.
 */
#include "FakeRenderer.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Routine;
using engine::Scene;

class Host : public engine::Component {
public:
    // Must be set before a routine starts, since EndOfFrameThenLog already writes to it inside the
    // StartRoutine call.
    std::vector<std::string>* log = nullptr;

    // The name is taken by value because a coroutine keeps its own copy of such parameters. A
    // reference to the caller's temporary string would dangle after the first suspension.
    Routine EndOfFrameThenLog(std::string name) {
        log->push_back(name + ":begin");
        co_await engine::WaitForEndOfFrame{};
        log->push_back(name + ":end");
    }
    // Waits before each entry, so nothing is logged by the starting call: a count of 2 gives
    // entries 0 and 1 in the next two frames.
    Routine Ticker(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::WaitNextFrame{};
            log->push_back(name + ":" + std::to_string(i));
        }
    }
    Routine After(double seconds, std::string name) {
        co_await engine::WaitForSeconds(seconds);
        log->push_back(name);
    }
};

// The log is declared before the scene and so outlives the components that point to it. Both hosts
// share it, which makes the order between different owners visible.
struct Fixture {
    std::vector<std::string> log;
    Scene scene;
    Host* host;
    Host* other;
    Fixture() {
        host = &scene.Root().AddChild("Host").AddComponent<Host>();
        other = &scene.Root().AddChild("Other").AddComponent<Host>();
        host->log = other->log = &log;
        scene.Assemble();
    }
};

TEST(Routines, FirstStepRunsInsideTheCallAndEndOfFrameWaitsResumeInTheOrderTheyBegan) {
    Fixture f;
    f.scene.RunFrame(1.0 / 60);
    f.host->StartRoutine(f.host->EndOfFrameThenLog("a"));
    EXPECT_EQ(f.log, (std::vector<std::string>{"a:begin"}));
    f.other->StartRoutine(f.other->EndOfFrameThenLog("b"));
    f.host->StartRoutine(f.host->EndOfFrameThenLog("c"));
    f.scene.RunFrame(1.0 / 60);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a:begin", "b:begin", "c:begin", "a:end", "b:end",
                                               "c:end"}));
    EXPECT_EQ(f.scene.Routines().Count(), 0u);
}

// Captures the frame at its end, as the share capture does.
class Capturer : public engine::Component {
public:
    engine::Image* marker = nullptr;
    engine::RgbImage shot;
    // The marker is shown in the first step, which runs inside StartRoutine, so the following
    // frame draws it. It is hidden only after the capture, so the picture still contains it.
    Routine CaptureAtEndOfFrame() {
        marker->GetElement().SetShown(true);
        co_await engine::WaitForEndOfFrame{};
        shot = GetScene()->CaptureScreen();
        marker->GetElement().SetShown(false);
    }
};

TEST(Routines, ACaptureAtTheEndOfTheFrameSeesEverythingDrawnAndTheMarkerIsGoneNextFrame) {
    enginetest::FakeRenderer renderer(40, 80);
    Scene scene;
    scene.SetScreenSize(40, 80);
    scene.SetRenderer(&renderer);
    engine::Element& label = scene.Root().AddChild("Label");
    label.SetAnchors({0, 0}, {0, 0});
    label.SetPivot({0, 0});
    label.SetSizeDelta({10, 10});
    auto& image = label.AddComponent<engine::Image>();
    image.SetColor({1, 0, 0, 1});
    label.SetShown(false);
    auto& capturer = scene.Root().AddChild("Capture").AddComponent<Capturer>();
    capturer.marker = &image;
    scene.Assemble();
    scene.RunFrame(1.0 / 60);
    const float unitsToPixels = scene.RootCanvas().ScaleFactor();
    ASSERT_GT(unitsToPixels, 0.0f);

    capturer.StartRoutine(capturer.CaptureAtEndOfFrame());
    scene.RunFrame(1.0 / 60);
    ASSERT_EQ(capturer.shot.width, 40);
    ASSERT_EQ(capturer.shot.height, 80);
    // The marker sits at the bottom-left corner: renderer row 79 is the bottom row.
    const auto* p = capturer.shot.Pixel(0, 79);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_FALSE(label.Shown());
    scene.RunFrame(1.0 / 60);
    // Black is what the renderer shows at that pixel once the marker is no longer drawn.
    EXPECT_EQ(renderer.At(0, 79), (std::vector<int>{0, 0, 0}));
}

TEST(Routines, HidingTheOwnerStopsItsRoutinesAndShowingAgainDoesNotResumeThem) {
    Fixture f;
    f.host->StartRoutine(f.host->Ticker("t", 10));
    f.host->StartRoutine(f.host->After(0.05, "late"));
    f.host->StartRoutine(f.host->EndOfFrameThenLog("eof"));
    f.scene.RunFrame(1.0 / 60);
    f.scene.RunFrame(1.0 / 60);
    // The next-frame wait resumes before the end-of-frame wait, so "t:0" precedes "eof:end". The
    // 0.05 s wait needs three frames of 1/60 s, and only two have run, so "late" is absent.
    EXPECT_EQ(f.log, (std::vector<std::string>{"eof:begin", "t:0", "eof:end", "t:1"}));
    f.host->GetElement().SetShown(false);
    // The routines are gone as soon as SetShown returns, without another frame.
    EXPECT_EQ(f.scene.Routines().CountOwnedBy(f.host), 0u);
    f.host->GetElement().SetShown(true);
    for (int i = 0; i < 10; ++i) {
        f.scene.RunFrame(1.0 / 60);
    }
    // Ten more frames are ample for both the ticker and the 0.05 s wait to log something if either
    // had survived.
    EXPECT_EQ(f.log.size(), 4u);
    // A hidden component cannot start new ones either.
    f.host->GetElement().SetShown(false);
    // An id of 0 means that no routine was started.
    EXPECT_EQ(f.host->StartRoutine(f.host->Ticker("x", 1)), 0u);
}

TEST(Routines, SecondWaitsResumeAtTheFirstFrameWhoseTimeHasPassed) {
    Fixture f;
    f.host->StartRoutine(f.host->After(0.1, "done"));
    int frames = 0;
    // The limit of 100 frames turns a wait that never ends into a failed test instead of a hang.
    while (f.log.empty() && frames < 100) {
        f.scene.RunFrame(1.0 / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 6); // 6 / 60 s is the first frame time at or after 0.1 s
    ASSERT_TRUE(f.scene.Routines().Count() == 0u);
    // A routine waiting for seconds lets the loop sleep but tells it when to wake.
    f.host->StartRoutine(f.host->After(2.0, "later"));
    EXPECT_FALSE(f.scene.Routines().WantsNextFrame());
    ASSERT_TRUE(f.scene.NextWakeTime().has_value());
    EXPECT_NEAR(*f.scene.NextWakeTime(), f.scene.Time() + 2.0, 1e-9);
}

TEST(Routines, AnErrorInsideARoutineStopsOnlyThatRoutine) {
    struct Thrower : engine::Component {
        // Throws after the first wait, so the error surfaces while RunFrame resumes the routine
        // and not in the StartRoutine call.
        Routine Boom() {
            co_await engine::WaitNextFrame{};
            throw std::runtime_error("boom");
        }
    };
    Fixture f;
    auto& thrower = f.scene.Root().AddChild("T").AddComponent<Thrower>();
    thrower.StartRoutine(thrower.Boom());
    f.host->StartRoutine(f.host->Ticker("t", 2));
    // Both routines are due in this frame. The exception must neither escape RunFrame nor keep the
    // ticker from its turn, and the failed routine must also leave the count.
    f.scene.RunFrame(1.0 / 60);
    f.scene.RunFrame(1.0 / 60);
    EXPECT_EQ(f.log, (std::vector<std::string>{"t:0", "t:1"}));
    EXPECT_EQ(f.scene.Routines().Count(), 0u);
}

} // namespace

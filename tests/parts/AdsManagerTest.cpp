/*
 * Checks how ad requests are answered, shown, waited for and retried, and which failure message
 * the panel puts up. Each test builds a rig, drives it by running frames on the scene's clock and
 * by raising the fake service's events by hand, then compares the recorded calls, answers and
 * analytics events. Nothing waits on real time: a five-second wait is 300 frames of 1/60 s. Set-up
 * gives the components a first frame before the fake service completes its initialisation, so a
 * test body starts with that exchange already done.
 */
#include "services/AdsManager.h"

#include "FakeAdService.h"
#include "SceneFixture.h"
#include "engine/NetworkReachability.h"
#include "services/FailedPanel.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace selvanor::parts_test {
namespace {

// The ads service with its failure panel, over a fake ad network, in a scene of its own.
struct AdsRig {
    // `reachable` is the network's state during set-up; a test may change it later through
    // network.Reachable. The default limit of 5 s is the one the waiting tests count on.
    explicit AdsRig(bool reachable = true, float waitingLimit = 5.0f)
        : network(reachable), service(scene) {
        engine::Element& root = scene.Root();
        panel = &root.AddChild("FailedPanel");
        panel->SetShown(false);
        text = &panel->AddChild("Text").AddComponent<engine::Text>();
        okButton = &panel->AddChild("OkButton");
        okButton->AddComponent<engine::Button>();
        failed = &root.AddComponent<FailedPanel>(FailedPanel::Elements{panel, text, okButton},
                                                 FailedPanel::Messages{}, amplitude);
        // The translator puts the key inside the text, so a check on the displayed text also
        // proves which key was looked up.
        failed->SetTranslator([](std::string_view key) -> std::optional<std::string> {
            return "text of " + std::string(key);
        });
        ads = &root.AddComponent<AdsManager>(service, network, *failed,
                                             AdsManager::Settings{waitingLimit, "9c0f7a15"});
        scene.Assemble();
        Frame();
        // Called for an unreachable rig too, where the service's call list must still stay empty.
        service.CompleteInit();
    }
    void Frame() { scene.RunFrame(1.0 / 60.0); }
    // Runs frames until `seconds` of scene time have passed.
    void RunFor(double seconds) {
        const double until = scene.Time() + seconds;
        // Time is a sum of rounded steps and may end a hair below `until`; the slack keeps that
        // from costing an extra frame. RunFor(0.9) is meant to be 54 frames.
        while (scene.Time() < until - 1e-9) {
            Frame();
        }
    }
    int Events(AmplitudeEnum e) const {
        int n = 0;
        for (auto recorded : sink.Events) {
            n += recorded == e ? 1 : 0;
        }
        return n;
    }
    // Starts a rewarded flow whose answers are collected.
    void Request() {
        ads->ShowRewardVideo([this](bool watched) { answers.push_back(watched); });
    }

    engine::Scene scene;
    RecordingSink sink;
    AmplitudeManager amplitude{&sink};
    engine::FixedReachability network;
    FakeAdService service;
    engine::Element* panel = nullptr;
    engine::Text* text = nullptr;
    engine::Element* okButton = nullptr;
    FailedPanel* failed = nullptr;
    AdsManager* ads = nullptr;
    // One entry per callback, in order, so comparing the whole vector also catches a caller
    // answered twice.
    std::vector<bool> answers;
};

TEST(AdsManagerStart, ReachableStartsTheServiceAndLoadsBothAdsAfterItsAnswer) {
    AdsRig rig;
    EXPECT_TRUE(rig.ads->IsStarted());
    EXPECT_EQ(rig.ads->AppKey(), "9c0f7a15");
    // The whole list is compared, so an extra, missing or reordered call fails: four set-up steps,
    // then both loads, then the subscription.
    EXPECT_EQ(rig.service.Calls,
              (std::vector<std::string>{"main-thread", "dispatcher", "build first", "validate",
                                        "load rewarded", "load interstitial", "subscribe"}));
}

TEST(AdsManagerStart, UnreachableAtSetUpLeavesTheServiceAloneForTheRun) {
    AdsRig rig(false);
    rig.network.Reachable = true; // the network comes back later: no second attempt
    rig.RunFor(3.0);
    EXPECT_FALSE(rig.ads->IsStarted());
    EXPECT_TRUE(rig.service.Calls.empty());
    // Callers are still answered false whenever no ad shows.
    std::optional<bool> interstitial;
    // The optional tells "not answered" from "answered false", and no frame runs before the check,
    // so the answer has to come inside the call.
    rig.ads->ShowInterstitialAd([&](bool shown) { interstitial = shown; });
    EXPECT_EQ(interstitial, false);
    rig.Request();
    // The network is back, so this request waits for an ad instead of failing as offline; 6.5 s is
    // past the 5 s limit.
    rig.RunFor(6.5);
    EXPECT_EQ(rig.answers, std::vector<bool>{false});
    EXPECT_EQ(rig.service.Count("show rewarded"), 0);
}

TEST(AdsManagerRewarded, OfflineShowsTheNetworkMessageAndAnswersFalseOnce) {
    AdsRig rig;
    rig.network.Reachable = false;
    const auto loadsBefore = rig.service.Count("load rewarded");
    rig.Request();
    rig.RunFor(2.0);
    EXPECT_EQ(rig.answers, std::vector<bool>{false});
    EXPECT_TRUE(rig.failed->IsShown());
    EXPECT_EQ(rig.text->GetText(), "text of ads.failed.badNetwork");
    EXPECT_TRUE(rig.okButton->ShownSelf());
    EXPECT_EQ(rig.Events(AmplitudeEnum::No_Network_Connection), 1);
    EXPECT_EQ(rig.service.Count("show rewarded"), 0);
    EXPECT_EQ(rig.service.Count("load rewarded"), loadsBefore);
}

TEST(AdsManagerRewarded, ReadyShowsAtOnceAndAnswersTrueOnceWhenWatchedAndClosed) {
    AdsRig rig;
    rig.Request();
    // No frame has run since the request, so a ready ad is shown inside the call itself.
    EXPECT_EQ(rig.service.Count("show rewarded"), 1);
    EXPECT_FALSE(rig.failed->IsShown());
    rig.service.Events.RewardedCompleted();
    EXPECT_TRUE(rig.answers.empty()) << "the answer waits for the close";
    rig.service.Events.RewardedClosed();
    EXPECT_EQ(rig.answers, std::vector<bool>{true});
    // A stray second close, or a failure after it, never answers the caller again.
    rig.service.Events.RewardedClosed();
    rig.service.Events.RewardedFailedToShow("late");
    EXPECT_EQ(rig.answers, std::vector<bool>{true});
}

TEST(AdsManagerRewarded, ClosedBeforeTheEndIsNotWatched) {
    AdsRig rig;
    rig.Request();
    rig.service.Events.RewardedClosed();
    EXPECT_EQ(rig.answers, std::vector<bool>{false});
    // The watched flag of an earlier show does not carry over to the next one.
    rig.service.Load(engine::AdType::Rewarded);
    rig.Request();
    rig.service.Events.RewardedCompleted();
    rig.service.Events.RewardedClosed();
    rig.service.Load(engine::AdType::Rewarded);
    rig.Request();
    // This show follows a watched one, so a flag left over from that show would turn the last
    // answer into true.
    rig.service.Events.RewardedClosed();
    EXPECT_EQ(rig.answers, (std::vector<bool>{false, true, false}));
}

TEST(AdsManagerRewarded, FailedToShowAnswersFalseAndRequestsANewAd) {
    AdsRig rig;
    rig.Request();
    // Counted after the request, so the one extra load below can be put down to the failed show.
    const int loads = rig.service.Count("load rewarded");
    rig.service.Events.RewardedFailedToShow("no fill");
    EXPECT_EQ(rig.answers, std::vector<bool>{false});
    EXPECT_EQ(rig.service.Count("load rewarded"), loads + 1);
    EXPECT_FALSE(rig.failed->IsShown()) << "no message for a failed show";
}

TEST(AdsManagerRewarded, ReadyAfterTwoAndAHalfSecondsShowsAtTheFourthTest) {
    AdsRig rig;
    rig.service.RewardedDelay = 2.5; // from the load, made when the service started
    // Drops the tests made before this point, so the list starts with this request.
    rig.service.RewardedReadyTests.clear();
    const double asked = rig.scene.Time();
    rig.Request();
    EXPECT_TRUE(rig.failed->IsShown());
    EXPECT_EQ(rig.text->GetText(), "text of ads.failed.pending");
    EXPECT_FALSE(rig.okButton->ShownSelf());
    // Six seconds also runs past the 5 s limit. Had the waiting gone on after the show, giving up
    // would have added a second event and a false answer, which the checks below rule out.
    rig.RunFor(6.0);
    ASSERT_EQ(rig.service.Count("show rewarded"), 1);
    // One test when asked, then the waiting routine's: shown at its fourth.
    ASSERT_EQ(rig.service.RewardedReadyTests.size(), 5u);
    // Tests one second apart fall at about 0, 1, 2 and 3 s in the waiting routine, and 3 is the
    // first of them past 2.5. The tolerance of 0.1 s is six frames.
    const double shownAt = rig.service.RewardedReadyTests.back() - asked;
    EXPECT_NEAR(shownAt, 3.0, 0.1);
    EXPECT_FALSE(rig.failed->IsShown());
    EXPECT_EQ(rig.Events(AmplitudeEnum::No_Reward_Ads_available), 1);
    EXPECT_TRUE(rig.answers.empty());
    rig.service.Events.RewardedCompleted();
    rig.service.Events.RewardedClosed();
    EXPECT_EQ(rig.answers, std::vector<bool>{true});
}

TEST(AdsManagerRewarded, NeverReadyWaitsFiveSecondsThenGivesUp) {
    AdsRig rig;
    rig.service.RewardedDelay.reset();
    rig.Request();
    rig.RunFor(4.9);
    EXPECT_TRUE(rig.failed->IsShown());
    EXPECT_EQ(rig.text->GetText(), "text of ads.failed.pending");
    EXPECT_FALSE(rig.okButton->ShownSelf());
    EXPECT_TRUE(rig.answers.empty());
    // 4.9 + 0.3 = 5.2 s, just over the limit, so the change of message is pinned between the two
    // checks.
    rig.RunFor(0.3);
    EXPECT_EQ(rig.text->GetText(), "text of ads.failed.notAvailableReward");
    EXPECT_TRUE(rig.okButton->ShownSelf());
    EXPECT_EQ(rig.answers, std::vector<bool>{false});
    // One event came with the pending message and one with the final message; both kinds report
    // the same event.
    EXPECT_EQ(rig.Events(AmplitudeEnum::No_Reward_Ads_available), 2);
    rig.RunFor(3.0);
    EXPECT_EQ(rig.answers, std::vector<bool>{false});
    EXPECT_EQ(rig.service.Count("show rewarded"), 0);
    // The confirm button closes the panel.
    rig.failed->CloseFailedPanelOnClick();
    EXPECT_FALSE(rig.failed->IsShown());
}

TEST(AdsManagerRewarded, ZeroWaitingLimitGivesUpAtOnceWithoutTestingAgain) {
    AdsRig rig(true, 0.0f);
    rig.service.RewardedDelay.reset();
    rig.service.RewardedReadyTests.clear();
    // Everything checked below happens inside this call. The pending message is set and then
    // replaced, so two events are recorded although one text remains.
    rig.Request();
    EXPECT_EQ(rig.answers, std::vector<bool>{false});
    EXPECT_EQ(rig.text->GetText(), "text of ads.failed.notAvailableReward");
    EXPECT_EQ(rig.Events(AmplitudeEnum::No_Reward_Ads_available), 2);
    EXPECT_EQ(rig.service.RewardedReadyTests.size(), 1u) << "only the test when asked";
}

TEST(AdsManagerRewarded, ANewRequestWhileWaitingAnswersOnlyTheNewCaller) {
    AdsRig rig;
    rig.service.RewardedDelay.reset();
    std::vector<bool> first;
    rig.ads->ShowRewardVideo([&](bool w) { first.push_back(w); });
    rig.RunFor(2.0);
    // With no delay the ad already loaded counts as ready, so the second request shows it at once.
    rig.service.RewardedDelay = 0.0;
    rig.Request();
    EXPECT_EQ(rig.service.Count("show rewarded"), 1);
    EXPECT_FALSE(rig.failed->IsShown());
    rig.service.Events.RewardedCompleted();
    rig.service.Events.RewardedClosed();
    // The first caller had 3 s of its limit left; six more seconds prove that its wait was dropped
    // and is not merely late.
    rig.RunFor(6.0);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(rig.answers, std::vector<bool>{true});
}

TEST(AdsManagerRewarded, EventsWithoutAHeldCallbackDoNothing) {
    AdsRig rig;
    const int loads = rig.service.Count("load rewarded");
    rig.service.Events.RewardedCompleted();
    rig.service.Events.RewardedClosed();
    rig.service.Events.RewardedFailedToShow("nothing was shown");
    EXPECT_TRUE(rig.answers.empty());
    EXPECT_FALSE(rig.failed->IsShown());
    // A failed show still asks for a fresh ad.
    EXPECT_EQ(rig.service.Count("load rewarded"), loads + 1);
    // A completion without a caller does not make the next show count as watched.
    rig.Request();
    rig.service.Events.RewardedClosed();
    EXPECT_EQ(rig.answers, std::vector<bool>{false});
}

TEST(AdsManagerInterstitial, ShowsWhenReadyAndAnswersAtOnce) {
    struct Case {
        const char* name;
        bool reachable;
        bool ready;
        bool expected;
    };
    for (const Case& c : {Case{"ready", true, true, true}, Case{"not ready", true, false, false},
                          Case{"offline", false, true, false}}) {
        SCOPED_TRACE(c.name);
        AdsRig rig;
        // Without a delay value the ad does not become ready. The offline case keeps a ready ad,
        // so its false answer comes from the network alone.
        if (!c.ready) {
            rig.service.InterstitialDelay.reset();
        }
        rig.network.Reachable = c.reachable;
        std::vector<bool> got;
        rig.ads->ShowInterstitialAd([&](bool shown) { got.push_back(shown); });
        EXPECT_EQ(got, std::vector<bool>{c.expected});
        EXPECT_EQ(rig.service.Count("show interstitial"), c.expected ? 1 : 0);
        EXPECT_FALSE(rig.failed->IsShown());
    }
}

TEST(AdsManagerInterstitial, UpkeepReloadsOnCloseAndRetriesFailedLoadsEverySecond) {
    AdsRig rig;
    const int loads = rig.service.Count("load interstitial");
    rig.service.Events.InterstitialClosed();
    EXPECT_EQ(rig.service.Count("load interstitial"), loads + 1);

    rig.service.Events.InterstitialLoadFailed("no fill");
    rig.RunFor(0.9);
    EXPECT_EQ(rig.service.Count("load interstitial"), loads + 1);
    rig.RunFor(0.2);
    EXPECT_EQ(rig.service.Count("load interstitial"), loads + 2);
    // Five more failures, each given 1.1 s, must bring five more loads, and 2 + 5 = 7. A pause
    // that grew well beyond a second, or a cap below six retries in a row, would fall short.
    for (int failure = 0; failure < 5; ++failure) {
        rig.service.Events.InterstitialLoadFailed("no fill");
        rig.RunFor(1.1);
    }
    EXPECT_EQ(rig.service.Count("load interstitial"), loads + 7);
}

TEST(FailedPanel, MessagesButtonsAndEvents) {
    struct Case {
        ExceptionEnum kind;
        const char* key;
        bool okShown;
        std::optional<AmplitudeEnum> event;
    };
    // The cases share one panel and their order counts: the unknown kind leaves the button alone,
    // so it finds it hidden by AdsPending just before.
    const Case cases[] = {
        {ExceptionEnum::BadNetwork, "ads.failed.badNetwork", true,
         AmplitudeEnum::No_Network_Connection},
        {ExceptionEnum::NotAvailableReward, "ads.failed.notAvailableReward", true,
         AmplitudeEnum::No_Reward_Ads_available},
        {ExceptionEnum::AdsPending, "ads.failed.pending", false,
         AmplitudeEnum::No_Reward_Ads_available},
        // Any other value: the network text, the button as it was, no event.
        {static_cast<ExceptionEnum>(9), "ads.failed.badNetwork", false, std::nullopt},
    };
    AdsRig rig(false);
    rig.okButton->SetShown(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clearing the sink and closing the panel first ties the events and the open panel to this
        // one message.
        rig.sink.Clear();
        rig.failed->CloseFailedPanelOnClick();
        rig.failed->SetFailMessage(c.kind);
        EXPECT_TRUE(rig.failed->IsShown());
        EXPECT_EQ(rig.text->GetText(), std::string("text of ") + c.key);
        EXPECT_EQ(rig.text->CaptionKey(), c.key);
        EXPECT_EQ(rig.okButton->ShownSelf(), c.okShown);
        if (c.event) {
            EXPECT_EQ(rig.sink.Events, std::vector<AmplitudeEnum>{*c.event});
        } else {
            EXPECT_TRUE(rig.sink.Events.empty());
        }
    }
}

} // namespace
} // namespace selvanor::parts_test

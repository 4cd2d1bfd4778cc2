/*
 * The tests cover two counters kept in the preferences: taps, which lead to an interstitial, and
 * presses, which lead to a review request. They meet in IsAllowToShow, which an interstitial
 * request clears and the review side reads on its next press. PacingRun wires the real managers to
 * fake services, and building a second one over the same folder plays the part of an app restart.
 * The last test drives the tap counter through real swipes on the scene fixture instead.
 */
#include "FakeAdService.h"
#include "SceneFixture.h"
#include "core/PreferenceStore.h"
#include "engine/NetworkReachability.h"
#include "engine/StoreReview.h"
#include "services/AdsController.h"
#include "services/AdsManager.h"
#include "services/AppReviewManager.h"
#include "services/FailedPanel.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace selvanor::parts_test {
namespace {

// A store review whose information requests the test completes.
class FakeReviewService : public engine::StoreReviewService {
public:
    class Client : public engine::ReviewClient {
    public:
        // The client only points back to the service, which gathers the requests and launches of
        // every client and must outlive their use.
        explicit Client(FakeReviewService& owner) : _owner(&owner) {}
        void RequestReviewFlow(InfoListener listener) override {
            _owner->Pending.push_back(std::move(listener));
        }
        void LaunchReviewFlow(const engine::ReviewFlowInfo& info) override {
            _owner->Launched.push_back(info.id);
        }

    private:
        FakeReviewService* _owner;
    };
    std::unique_ptr<engine::ReviewClient> CreateClient() override {
        ++Clients;
        return std::make_unique<Client>(*this);
    }
    // Completes the oldest request.
    void Complete(int errorCode) {
        // The listener is taken out of the list before it runs, so one that makes a new request at
        // once does not disturb the list. A request must be pending, as front() on an empty vector
        // is undefined.
        auto listener = std::move(Pending.front());
        Pending.erase(Pending.begin());
        // Code 0 hands over information with id 42, by which a launch can be recognised; any other
        // code comes with no information.
        listener(errorCode == 0 ? std::optional<engine::ReviewFlowInfo>(engine::ReviewFlowInfo{42})
                                : std::nullopt,
                 errorCode);
    }
    int Clients = 0;
    std::vector<engine::ReviewClient::InfoListener> Pending;
    std::vector<unsigned> Launched;
};

// One run of the app's pacing over a data folder that outlives it.
struct PacingRun {
    explicit PacingRun(const std::filesystem::path& folder, int numOfShowingAds = 7)
        : preferences(
              folder, [] { return At(2027, 1, 1); }, &log),
          service(scene) {
        // The components are built in the order they need each other: the ads manager takes the
        // failed panel, and the pacing takes both the ads and the review manager.
        engine::Element& root = scene.Root();
        engine::Element& panel = root.AddChild("FailedPanel");
        panel.SetShown(false);
        failed = &root.AddComponent<FailedPanel>(FailedPanel::Elements{&panel, nullptr, nullptr},
                                                 FailedPanel::Messages{}, amplitude);
        ads = &root.AddComponent<AdsManager>(service, network, *failed, AdsManager::Settings{});
        review = &root.AddComponent<AppReviewManager>(amplitude, preferences, reviews);
        pacing = &root.AddComponent<AdsController>(*ads, amplitude, *review, preferences,
                                                   numOfShowingAds);
        scene.Assemble();
        scene.RunFrame(1.0 / 60.0);
        // The ad service finishes starting only after the scene is assembled and has run a frame,
        // so the components are in place by then.
        service.CompleteInit();
    }
    int Interstitials() const { return service.Count("show interstitial"); }
    int Events(AmplitudeEnum e) const {
        int n = 0;
        for (auto recorded : sink.Events) {
            n += recorded == e ? 1 : 0;
        }
        return n;
    }
    void Taps(int count) {
        for (int i = 0; i < count; ++i) {
            pacing->AddNumOfClicksOnClick();
        }
    }
    void Presses(int count) {
        for (int i = 0; i < count; ++i) {
            review->AddCountOfTouchesOnClick();
        }
    }
    // -1 stands for a key that was never written, which a stored count of 0 could not show.
    std::int32_t Stored(const char* key) const { return preferences.GetInt(key, -1); }

    // Members are built in this order and destroyed in reverse: the log precedes the preferences,
    // the sink the amplitude manager, and the scene the ad service, each of which is handed the
    // earlier one. The plain pointers at the end refer to components held by the scene.
    engine::Scene scene;
    std::ostringstream log;
    PreferenceStore preferences;
    RecordingSink sink;
    AmplitudeManager amplitude{&sink};
    engine::FixedReachability network{true};
    FakeAdService service;
    FakeReviewService reviews;
    FailedPanel* failed = nullptr;
    AdsManager* ads = nullptr;
    AppReviewManager* review = nullptr;
    AdsController* pacing = nullptr;
};

TEST(AdPacing, TheSeventhTapRequestsAnInterstitialAndHoldsTheReviewBack) {
    test_support::TempDir folder;
    PacingRun run(folder.Path());
    run.Taps(6);
    EXPECT_EQ(run.Interstitials(), 0);
    EXPECT_EQ(run.Stored("numOfClicks"), 6);
    EXPECT_TRUE(run.review->IsAllowToShow);
    run.Taps(1);
    EXPECT_EQ(run.Interstitials(), 1);
    EXPECT_EQ(run.Events(AmplitudeEnum::Ads_interstitial_show), 1);
    EXPECT_FALSE(run.review->IsAllowToShow);
    // In memory the count restarts at once, while the store keeps 7 until the next tap writes 1
    // over it.
    EXPECT_EQ(run.pacing->NumOfClicks(), 0);
    EXPECT_EQ(run.Stored("numOfClicks"), 7) << "the reset is not written";
    run.service.Events.InterstitialClosed(); // the user closes it; the next one is requested
    run.Taps(1);
    EXPECT_EQ(run.Stored("numOfClicks"), 1);
    run.Taps(6);
    EXPECT_EQ(run.Interstitials(), 2) << "taps 7 and 14";
}

TEST(AdPacing, ARequestWithoutAReadyAdIsLostButStillRecordedAndCountingRestarts) {
    test_support::TempDir folder;
    PacingRun run(folder.Path());
    run.service.InterstitialDelay.reset();
    run.Taps(7);
    EXPECT_EQ(run.Interstitials(), 0);
    // The event marks the request, not an ad on screen, so it is recorded although nothing was
    // shown.
    EXPECT_EQ(run.Events(AmplitudeEnum::Ads_interstitial_show), 1);
    EXPECT_EQ(run.pacing->NumOfClicks(), 0);
    EXPECT_FALSE(run.failed->IsShown()) << "no message for an interstitial";
}

TEST(AdPacing, TheCountSurvivesARestart) {
    struct Case {
        const char* name;
        int tapsBefore; // in the first run
        int tapsToRequest;
    };
    // After seven taps the store still holds 7, so a restart at that point makes the very next tap
    // request again. Two further taps overwrite it with 1 and 2, which leaves 5 of the 7 to go.
    for (const Case& c : {Case{"six taps", 6, 1}, Case{"right after a request", 7, 1},
                          Case{"after a request and two taps", 9, 5}}) {
        SCOPED_TRACE(c.name);
        test_support::TempDir folder;
        {
            // The inner scope ends the first run before the second one reads the folder.
            PacingRun first(folder.Path());
            first.Taps(c.tapsBefore);
        }
        PacingRun second(folder.Path());
        second.Taps(c.tapsToRequest - 1);
        EXPECT_EQ(second.Interstitials(), 0);
        second.Taps(1);
        EXPECT_EQ(second.Interstitials(), 1);
    }
}

TEST(AdPacing, AThresholdOfOneRequestsAtEveryTap) {
    test_support::TempDir folder;
    PacingRun run(folder.Path(), 1);
    for (int tap = 0; tap < 3; ++tap) {
        run.Taps(1);
        run.service.Events.InterstitialClosed();
    }
    EXPECT_EQ(run.Interstitials(), 3);
    // Each tap counts from 0 to 1, is stored and resets the count in memory, so the store never
    // gets beyond 1.
    EXPECT_EQ(run.Stored("numOfClicks"), 1);
}

TEST(ReviewPrompt, TheTwentyFirstPressRequestsTheReviewOnceAndJumpsPastTheThreshold) {
    test_support::TempDir folder;
    PacingRun run(folder.Path());
    for (int press = 1; press <= 20; ++press) {
        run.Presses(1);
        // The count is written with each press and not only at the end, and the 20th press must
        // still create no client.
        ASSERT_EQ(run.Stored("countOfTouches"), press);
        ASSERT_EQ(run.reviews.Clients, 0);
    }
    run.Presses(1);
    EXPECT_EQ(run.Stored("countOfTouches"), 221);
    EXPECT_EQ(run.review->CountOfTouches(), 221);
    EXPECT_EQ(run.reviews.Clients, 1);
    ASSERT_EQ(run.reviews.Pending.size(), 1u);
    EXPECT_TRUE(run.sink.Events.empty()) << "nothing recorded before the information arrives";
    run.reviews.Complete(0);
    EXPECT_EQ(run.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Rate_App_Show});
    EXPECT_EQ(run.reviews.Launched, std::vector<unsigned>{42});

    // At 221 further presses leave the count alone, and that is what keeps the request from being
    // made twice.
    run.Presses(30);
    EXPECT_EQ(run.Stored("countOfTouches"), 221);
    EXPECT_EQ(run.reviews.Clients, 1);
    // Even after a restart.
    PacingRun again(folder.Path());
    again.Presses(5);
    EXPECT_EQ(again.reviews.Clients, 0);
    EXPECT_EQ(again.Stored("countOfTouches"), 221);
}

TEST(ReviewPrompt, AFailedInformationRequestShowsAndRecordsNothing) {
    test_support::TempDir folder;
    PacingRun run(folder.Path());
    run.Presses(21);
    run.reviews.Complete(-2);
    EXPECT_TRUE(run.sink.Events.empty());
    EXPECT_TRUE(run.reviews.Launched.empty());
    run.Presses(3);
    // The count had already jumped when the request was made, so a failure does not bring the
    // prompt back.
    EXPECT_EQ(run.reviews.Clients, 1) << "not tried again";
}

TEST(ReviewPrompt, ARestartAfterFifteenPressesContinuesFromFifteen) {
    test_support::TempDir folder;
    {
        PacingRun first(folder.Path());
        first.Presses(15);
    }
    PacingRun second(folder.Path());
    second.Presses(5);
    EXPECT_EQ(second.reviews.Clients, 0);
    second.Presses(1);
    EXPECT_EQ(second.reviews.Clients, 1);
}

TEST(ReviewPrompt, AnInterstitialRequestStepsAFullCountBackByThree) {
    test_support::TempDir folder;
    PacingRun run(folder.Path());
    run.Presses(20);
    run.Taps(7); // the interstitial request clears IsAllowToShow
    ASSERT_FALSE(run.review->IsAllowToShow);
    // With the count at 20 and the flag cleared, this press does not count up to 21. It steps back
    // to 20 - 3 = 17 and sets the flag again, so the prompt is put off by a few presses.
    run.Presses(1);
    EXPECT_EQ(run.review->CountOfTouches(), 17);
    EXPECT_EQ(run.Stored("countOfTouches"), 20) << "the step back is not written";
    EXPECT_TRUE(run.review->IsAllowToShow);
    // 17 + 3 = 20 is still below the request; the fourth press makes 21 with the flag set and goes
    // through.
    run.Presses(3);
    EXPECT_EQ(run.reviews.Clients, 0);
    run.Presses(1);
    EXPECT_EQ(run.reviews.Clients, 1);
    EXPECT_EQ(run.Stored("countOfTouches"), 221);
}

TEST(ReviewPrompt, BelowTwentyAHeldBackPressCountsNormally) {
    test_support::TempDir folder;
    PacingRun run(folder.Path());
    run.Presses(10);
    run.review->IsAllowToShow = false;
    run.Presses(1);
    EXPECT_EQ(run.Stored("countOfTouches"), 11);
    // The flag is only used up at the full count; here it stays cleared and will still hold back
    // the press that comes at 20.
    EXPECT_FALSE(run.review->IsAllowToShow);
}

} // namespace
} // namespace selvanor::parts_test

namespace selvanor::parts_test {
namespace {

// Both cases make six counted swipes ending on today, then a seventh in either direction. The text
// on show at the request tells which came first: towards tomorrow the day has already changed to
// January 2, towards yesterday it is still January 1.
TEST(AdPacing, SwipesThatChangeTheDayCountInTheirOwnOrder) {
    struct Case {
        const char* name;
        bool seventhTowardsTomorrow;
        // The forecast on show when the seventh swipe asks for the interstitial.
        std::string textAtRequest;
    };
    for (const Case& c : {Case{"towards tomorrow: the day first", true,
                               ForecastTag(ZodiacEnum::Pisces, MonthsEnum::January, 2)},
                          Case{"towards yesterday: the tap first", false,
                               ForecastTag(ZodiacEnum::Pisces, MonthsEnum::January, 1)}}) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        f.Frame();
        PreferenceStore preferences(f.folder.Path(), [] { return At(2027, 1, 1); });
        FakeAdService service(f.scene);
        engine::FixedReachability network(true);
        engine::Element& holder = f.scene.Root().AddChild("AdsServices");
        auto& failed = holder.AddComponent<FailedPanel>(FailedPanel::Elements{},
                                                        FailedPanel::Messages{}, f.amplitude);
        auto& ads =
            holder.AddComponent<AdsManager>(service, network, failed, AdsManager::Settings{});
        FakeReviewService reviews;
        auto& review = holder.AddComponent<AppReviewManager>(f.amplitude, preferences, reviews);
        auto& pacing = holder.AddComponent<AdsController>(ads, f.amplitude, review, preferences);
        // From here on the switcher reports its day changes to the pacing, so swipes count as
        // taps.
        f.switcher->SetAdsController(&pacing);
        f.Frame();
        service.CompleteInit();
        std::optional<std::string> textAtRequest;
        // Reads the text at the very moment the ad is shown; after the swipe both orders would
        // look alike. It stays empty as long as no ad was shown.
        service.OnShow = [&](engine::AdType) { textAtRequest = f.description->GetText(); };

        // Today -> tomorrow (1), a swipe past tomorrow (nothing), -> today (2), -> yesterday (3),
        // a swipe before yesterday (nothing), a short one and a vertical one (nothing),
        // -> today (4), -> tomorrow (5), -> today (6).
        f.SwipeLeft();
        f.SwipeLeft();
        f.SwipeRight();
        f.SwipeRight();
        f.SwipeRight();
        // 20 is too short to count as a swipe, and the next one goes 60 across but 200 along, so
        // it is taken as vertical.
        f.SwipeLeft(20.0f);
        f.SwipeBy(-60.0f, 200.0f);
        f.SwipeLeft();
        f.SwipeLeft();
        f.SwipeRight();
        // Ten gestures were made and four changed no day, which leaves six taps, one short of the
        // request.
        EXPECT_EQ(preferences.GetInt("numOfClicks"), 6);
        EXPECT_FALSE(textAtRequest);
        if (c.seventhTowardsTomorrow) {
            f.SwipeLeft();
        } else {
            f.SwipeRight();
        }
        ASSERT_TRUE(textAtRequest);
        EXPECT_EQ(*textAtRequest, c.textAtRequest);
        // The seventh tap is stored before the count resets in memory, so 7 remains here in both
        // cases.
        EXPECT_EQ(preferences.GetInt("numOfClicks"), 7);
    }
}

} // namespace
} // namespace selvanor::parts_test

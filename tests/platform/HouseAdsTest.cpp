/*
 * Drives the house ads and the in-app review dialog frame by frame on small scenes. A HouseAds
 * builds the page elements, gives them to the service, subscribes to its events and starts
 * building the manager; a test then moves scene time on and reads the recorded events, log lines
 * and showing changes. Review does the same for the dialog, with a network switch and a browser
 * that records addresses. Events and request answers come in a later frame, so a test must run one
 * before it reads them, while pages and the dialog open and close within the call.
 */
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/NetworkReachability.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UrlOpener.h"
#include "platform/HouseAdsService.h"
#include "platform/InAppReviewService.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::AdType;
using platform::AdsMode;
using platform::HouseAdsService;

// The house-ad service on a scene of its own, with its pages and a log of its events.
struct HouseAds {
    // Builds the tree first, then the service, then runs one frame before asking for the manager.
    // The answer to BuildManager is still outstanding when the constructor returns, so a test runs
    // one more frame to get "initialized" before it loads anything.
    explicit HouseAds(AdsMode mode) {
        engine::Element& root = scene.Root();
        engine::Element& ads = root.AddChild("Ads");
        interstitial = &ads.AddChild("Interstitial");
        // The turn-taking test expects the offers in this same order.
        for (const char* offer : {"OfferMoon", "OfferCompatibility", "OfferThemes"}) {
            interstitial->AddChild(offer);
        }
        // The badge is a sibling of the offers; its name lacks their prefix, so OfferShown passes
        // over it.
        interstitial->AddChild("Badge");
        rewarded = &ads.AddChild("Rewarded");
        countdownGroup = &rewarded->AddChild("Countdown");
        seconds = &countdownGroup->AddChild("Seconds").AddComponent<engine::Text>();
        ring = &countdownGroup->AddChild("Ring").AddComponent<engine::Image>();
        watched = &rewarded->AddChild("Watched");
        // Both pages start hidden, so a page found shown later was opened by the service.
        interstitial->SetShown(false);
        rewarded->SetShown(false);
        // This callback and those below hold this, so a HouseAds has to stay at the address where
        // it was built.
        service = &ads.AddComponent<HouseAdsService>(
            mode, [this](const std::string& line) { log.push_back(line); });
        service->SetPages({interstitial, rewarded, seconds, ring, countdownGroup, watched});
        service->SetShowingChanged([this](bool on) { showing.push_back(on); });
        // No handler here records an interstitial that fails to show; that failure is visible only
        // in the log.
        engine::AdMediationEvents e;
        e.InterstitialLoadFailed = [this](const std::string&) { events.push_back("load failed"); };
        e.InterstitialClosed = [this] { events.push_back("interstitial closed"); };
        e.RewardedCompleted = [this] { events.push_back("completed"); };
        e.RewardedFailedToShow = [this](const std::string&) { events.push_back("show failed"); };
        e.RewardedClosed = [this] { events.push_back("rewarded closed"); };
        service->Subscribe(e);
        scene.Assemble();
        Frame();
        service->BuildManager(HouseAdsService::ManagerId, [this](bool ok, const std::string&) {
            events.push_back(ok ? "initialized" : "init failed");
        });
    }
    void Frame() { scene.RunFrame(1.0 / 60.0); }
    // Runs whole frames until the span has passed, so a span that is no multiple of 1/60 s
    // overshoots by less than a frame. The 1e-9 absorbs rounding in the summed steps: RunFor(1.0)
    // is meant to be 60 frames, and a sum a hair below 1.0 would otherwise add a 61st.
    void RunFor(double span) {
        const double until = scene.Time() + span;
        while (scene.Time() < until - 1e-9) {
            Frame();
        }
    }
    // Returns the first offer whose own flag is on, whether or not the page around it is shown,
    // and an empty string when there is none. Searching backwards from position 0 can match only
    // at the start of the name, which makes it a prefix test.
    std::string OfferShown() const {
        for (const auto& child : interstitial->Children()) {
            if (child->ShownSelf() && child->Name().rfind("Offer", 0) == 0) {
                return child->Name();
            }
        }
        return "";
    }

    // Owns the whole tree; the element, component and service pointers below point into it and are
    // valid only as long as it lives.
    engine::Scene scene;
    engine::Element* interstitial = nullptr;
    engine::Element* rewarded = nullptr;
    engine::Element* countdownGroup = nullptr;
    engine::Text* seconds = nullptr;
    engine::Image* ring = nullptr;
    engine::Element* watched = nullptr;
    HouseAdsService* service = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> log;
    // Each value the service passed to its showing callback, in order, so one ad opened and closed
    // reads true, false.
    std::vector<bool> showing;
};

// A text that does not parse is recorded as a failure, and the default mode is returned so that
// the empty result is never dereferenced.
AdsMode Mode(const char* text) {
    auto mode = AdsMode::Parse(text);
    EXPECT_TRUE(mode) << text;
    return mode ? *mode : AdsMode{};
}

TEST(HouseAds, EventsArriveInALaterFrameNeverInsideTheCall) {
    HouseAds ads(Mode("ready"));
    EXPECT_TRUE(ads.events.empty());
    ads.Frame();
    EXPECT_EQ(ads.events, std::vector<std::string>{"initialized"});
    ads.service->Load(AdType::Rewarded);
    // In mode "ready" an ad takes one second to load.
    ads.RunFor(1.0);
    ads.service->Show(AdType::Rewarded);
    ads.service->CloseAdOnClick();
    // Show and close both happened since the last frame, yet the list still holds only
    // "initialized"; the close event waits for the next frame.
    EXPECT_EQ(ads.events.size(), 1u);
    ads.Frame();
    EXPECT_EQ(ads.events.back(), "rewarded closed");
}

TEST(HouseAds, ReadinessFollowsTheMode) {
    struct Case {
        const char* mode;
        std::optional<double> readyAfter; // seconds after the load request; nullopt: never
    };
    // The number after "slow:" is the delay in seconds. Mode "fail-show" loads just like "ready",
    // because its failure comes only at the show.
    for (const Case& c : {Case{"ready", 1.0}, Case{"slow:2.5", 2.5}, Case{"slow:0", 0.0},
                          Case{"fail-show", 1.0}, Case{"none", std::nullopt}}) {
        SCOPED_TRACE(c.mode);
        HouseAds ads(Mode(c.mode));
        ads.Frame();
        ads.service->Load(AdType::Rewarded);
        ads.service->Load(AdType::Interstitial);
        if (c.readyAfter) {
            // Checks both sides of the moment: for 2.5 the ad is not ready at 2.4 s and is ready
            // at 2.55 s. A delay of 0 has no earlier side, so that check is skipped.
            if (*c.readyAfter > 0.1) {
                ads.RunFor(*c.readyAfter - 0.1);
                EXPECT_FALSE(ads.service->IsReady(AdType::Rewarded));
            }
            ads.RunFor(0.15);
            EXPECT_TRUE(ads.service->IsReady(AdType::Rewarded));
            EXPECT_TRUE(ads.service->IsReady(AdType::Interstitial));
        } else {
            // Ten seconds is four times the longest delay in the table, so a merely late load
            // would show up here.
            ads.RunFor(10.0);
            EXPECT_FALSE(ads.service->IsReady(AdType::Rewarded));
            EXPECT_FALSE(ads.service->IsReady(AdType::Interstitial));
        }
    }
}

TEST(HouseAds, NothingLoadsBeforeTheManagerIsBuilt) {
    engine::Scene scene;
    auto& service = scene.Root().AddComponent<HouseAdsService>(Mode("ready"));
    scene.Assemble();
    service.Load(AdType::Rewarded);
    // BuildManager was never called. One frame of two seconds would outlast the one-second load if
    // the request had been accepted, and the count of 0 shows that it was not even recorded.
    scene.RunFrame(2.0);
    EXPECT_FALSE(service.IsReady(AdType::Rewarded));
    EXPECT_EQ(service.LoadRequests(AdType::Rewarded), 0);
}

TEST(HouseAds, WithoutFillAnInterstitialLoadFailsAfterASecond) {
    HouseAds ads(Mode("none"));
    ads.Frame();
    ads.service->Load(AdType::Interstitial);
    // The failure is bracketed: nothing yet at 0.9 s, there by 1.1 s.
    ads.RunFor(0.9);
    EXPECT_EQ(ads.events, std::vector<std::string>{"initialized"});
    ads.RunFor(0.2);
    EXPECT_EQ(ads.events, (std::vector<std::string>{"initialized", "load failed"}));
}

TEST(HouseAds, TheRewardedVideoCountsDownFiveSecondsAndIsWatchedOnlyToItsEnd) {
    struct Case {
        const char* name;
        double closeAfter;
        std::vector<std::string> events;
    };
    // The last two cases lie on either side of the five-second end; only the one past it earns
    // "completed", and that comes before the close.
    for (const Case& c : {Case{"closed early", 2.2, {"rewarded closed"}},
                          Case{"closed just before the end", 4.9, {"rewarded closed"}},
                          Case{"watched", 5.3, {"completed", "rewarded closed"}}}) {
        SCOPED_TRACE(c.name);
        HouseAds ads(Mode("ready"));
        ads.Frame();
        ads.service->Load(AdType::Rewarded);
        ads.RunFor(1.1);
        // Drops "initialized", so the list compared below holds only what this show caused.
        ads.events.clear();
        ads.service->Show(AdType::Rewarded);
        // Read without running a frame: Show opens the page and sets the countdown within the
        // call.
        EXPECT_TRUE(ads.rewarded->ShownSelf());
        EXPECT_EQ(ads.seconds->GetText(), "5");
        EXPECT_FLOAT_EQ(ads.ring->FillAmount(), 1.0f);
        EXPECT_FALSE(ads.service->IsReady(AdType::Rewarded)) << "the ad is used up";
        // With 2.05 s gone, 2.95 s remain and the text reads 3, so seconds are rounded up. The
        // ring follows that whole number, 3 / 5 = 0.6, and not the exact share of 0.59.
        ads.RunFor(2.05);
        EXPECT_EQ(ads.seconds->GetText(), "3");
        EXPECT_FLOAT_EQ(ads.ring->FillAmount(), 0.6f);
        // The time already run is taken off, so closeAfter counts from the show.
        ads.RunFor(c.closeAfter - 2.05);
        const bool done = c.closeAfter >= 5.0;
        EXPECT_EQ(ads.watched->ShownSelf(), done);
        EXPECT_EQ(ads.countdownGroup->ShownSelf(), !done);
        ads.service->CloseAdOnClick();
        EXPECT_FALSE(ads.rewarded->ShownSelf());
        // Long enough for the close event and the one-second load of the next video. It also
        // carries the early cases past five seconds, where a countdown still running after its
        // close would add a "completed".
        ads.RunFor(6.0);
        EXPECT_EQ(ads.events, c.events);
        EXPECT_EQ(ads.showing, (std::vector<bool>{true, false}));
        // The service loads the next video itself, so a second unlock in the run finds one.
        EXPECT_EQ(ads.service->LoadRequests(AdType::Rewarded), 2);
        EXPECT_TRUE(ads.service->IsReady(AdType::Rewarded));
    }
}

TEST(HouseAds, InterstitialsTakeTurnsAdvertisingTheAppsPages) {
    HouseAds ads(Mode("ready"));
    ads.Frame();
    std::vector<std::string> offers;
    // Four rounds over three offers, so the last one shows the turn going back to the first.
    for (int i = 0; i < 4; ++i) {
        ads.service->Load(AdType::Interstitial);
        ads.RunFor(1.1);
        ads.service->Show(AdType::Interstitial);
        ASSERT_TRUE(ads.service->IsShowing(AdType::Interstitial));
        offers.push_back(ads.OfferShown());
        EXPECT_TRUE(ads.interstitial->Find("Badge")->ShownSelf());
        ads.service->CloseAdOnClick();
        // Lets the close event arrive, which the count at the end relies on.
        ads.Frame();
    }
    EXPECT_EQ(offers, (std::vector<std::string>{"OfferMoon", "OfferCompatibility", "OfferThemes",
                                                "OfferMoon"}));
    EXPECT_EQ(std::count(ads.events.begin(), ads.events.end(), "interstitial closed"), 4);
}

TEST(HouseAds, AFailedShowIsAnEventAndALogLineAndShowsNothing) {
    struct Case {
        const char* mode;
        bool loaded;
        const char* says;
    };
    // The two ways to fail: an ad is loaded but the mode refuses to show it, or the mode would
    // show it but nothing was ever loaded.
    for (const Case& c :
         {Case{"fail-show", true, "mode fail-show"}, Case{"ready", false, "no ad is ready"}}) {
        SCOPED_TRACE(c.mode);
        HouseAds ads(Mode(c.mode));
        ads.Frame();
        if (c.loaded) {
            ads.service->Load(AdType::Rewarded);
            ads.service->Load(AdType::Interstitial);
            ads.RunFor(1.1);
        }
        ads.events.clear();
        ads.service->Show(AdType::Rewarded);
        ads.service->Show(AdType::Interstitial);
        ads.Frame();
        EXPECT_FALSE(ads.rewarded->ShownSelf());
        EXPECT_FALSE(ads.interstitial->ShownSelf());
        // Two shows failed but only the rewarded one has a recording handler, so there is one
        // event against two log lines. The first line belongs to the rewarded ad, which was shown
        // first.
        EXPECT_EQ(ads.events, std::vector<std::string>{"show failed"});
        ASSERT_EQ(ads.log.size(), 2u);
        EXPECT_NE(ads.log[0].find(c.says), std::string::npos) << ads.log[0];
        EXPECT_TRUE(ads.showing.empty());
    }
}

// A close click with no ad open must not produce a close event, even a second later.
TEST(HouseAds, ACloseWithNothingShownDoesNothing) {
    HouseAds ads(Mode("ready"));
    ads.Frame();
    ads.events.clear();
    ads.service->CloseAdOnClick();
    ads.RunFor(1.0);
    EXPECT_TRUE(ads.events.empty());
}

// The review dialog's stand-in with a recording browser.
struct Review {
    // Builds a hidden dialog with five star texts, passed to the service in order from the first
    // star to the fifth, and runs one frame so that a test starts on an assembled scene.
    Review() : service(nullptr) {
        engine::Element& root = scene.Root();
        dialog = &root.AddChild("ReviewDialog");
        dialog->SetShown(false);
        std::vector<engine::Text*> stars;
        for (int i = 0; i < 5; ++i) {
            stars.push_back(
                &dialog->AddChild("Star" + std::to_string(i + 1)).AddComponent<engine::Text>());
        }
        service = &root.AddComponent<platform::InAppReviewService>(
            network, browser, "https://store.example.org/apps/selvanor",
            [this](const std::string& line) { log.push_back(line); });
        service->SetDialog({dialog, stars});
        scene.Assemble();
        scene.RunFrame(1.0 / 60.0);
    }
    engine::Scene scene;
    engine::FixedReachability network{true};
    engine::RecordingUrlOpener browser;
    engine::Element* dialog = nullptr;
    platform::InAppReviewService* service;
    std::vector<std::string> log;
};

TEST(InAppReview, TheInformationArrivesInALaterFrameAndFailsOffline) {
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "online" : "offline");
        Review review;
        // Set after the service was built and still obeyed, so the service reads this very object
        // when asked and the network must live as long as it does.
        review.network.Reachable = reachable;
        auto client = review.service->CreateClient();
        std::vector<int> errors;
        std::optional<engine::ReviewFlowInfo> info;
        // The errors are collected in a list so that their number also proves the callback ran
        // exactly once, and not before the next frame.
        client->RequestReviewFlow([&](std::optional<engine::ReviewFlowInfo> got, int error) {
            errors.push_back(error);
            info = got;
        });
        EXPECT_TRUE(errors.empty());
        review.scene.RunFrame(1.0 / 60.0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], reachable ? 0 : platform::InAppReviewService::NetworkError);
        EXPECT_EQ(info.has_value(), reachable);
        // Asking for the information opens nothing; the dialog comes only with LaunchReviewFlow.
        EXPECT_FALSE(review.service->IsDialogShown());
    }
}

TEST(InAppReview, TheDialogRatesInTheBrowserOrCloses) {
    Review review;
    auto client = review.service->CreateClient();
    // The information is made by hand, so a launch does not depend on an earlier request.
    client->LaunchReviewFlow({1});
    EXPECT_TRUE(review.service->IsDialogShown());
    review.service->SetStars(4);
    EXPECT_EQ(review.service->Stars(), 4);
    // Too many stars are cut to the five there are.
    review.service->SetStars(9);
    EXPECT_EQ(review.service->Stars(), 5);
    review.service->NotNowOnClick();
    EXPECT_FALSE(review.service->IsDialogShown());
    EXPECT_TRUE(review.browser.Opened.empty());

    client->LaunchReviewFlow({2});
    EXPECT_EQ(review.service->Stars(), 0) << "a new dialog starts without stars";
    // Rating with no star chosen still opens the store page. The single address below also proves
    // that the earlier "not now" opened none.
    review.service->RateOnClick();
    EXPECT_FALSE(review.service->IsDialogShown());
    EXPECT_EQ(review.browser.Opened,
              std::vector<std::string>{"https://store.example.org/apps/selvanor"});
}

TEST(InAppReview, AStorePageThatIsNoHttpsAddressIsRefusedWithALine) {
    engine::Scene scene;
    engine::FixedReachability network(true);
    engine::RecordingUrlOpener browser;
    std::vector<std::string> log;
    auto& service = scene.Root().AddComponent<platform::InAppReviewService>(
        network, browser, "file:///etc/passwd",
        [&](const std::string& line) { log.push_back(line); });
    // No dialog was set and the scene was not assembled, so the address check needs neither. The
    // log is read only after this click, so the test does not tell whether the line came at
    // construction or now.
    service.RateOnClick();
    EXPECT_TRUE(browser.Opened.empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("only https:"), std::string::npos) << log[0];
}

} // namespace

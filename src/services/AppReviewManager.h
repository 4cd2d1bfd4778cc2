#pragma once
// Asks the store's in-app review for its dialog once, when the counted presses go above 20 in
// total; the count survives restarts and is then pushed 200 past the threshold, so it never
// triggers again. A press while IsAllowToShow is false (an interstitial was just requested) at a
// count of 20 or more steps the count back by 3 instead, so the review does not follow an ad at
// once.

#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class ReviewClient;
class StoreReviewService;
} // namespace engine

namespace selvanor {

class AmplitudeManager;
class PreferenceStore;

class AppReviewManager : public engine::Component {
public:
    static constexpr std::int32_t Threshold = 20;
    static constexpr std::int32_t Jump = 200;
    static constexpr std::int32_t HoldBack = 3;

    AppReviewManager(AmplitudeManager& amplitudeManager, PreferenceStore& preferences,
                     engine::StoreReviewService& reviewService);
    ~AppReviewManager() override;

    bool IsAllowToShow = true;

    void AddCountOfTouchesOnClick();
    std::int32_t CountOfTouches() const { return _countOfTouches; }

protected:
    void Start() override;

private:
    void LaunchReview();

    AmplitudeManager* _amplitudeManager;
    PreferenceStore* _preferences;
    engine::StoreReviewService* _reviewService;
    std::unique_ptr<engine::ReviewClient> _reviewClient;
    std::int32_t _countOfTouches = 0;
    std::string _countOfTouchesStr = "countOfTouches";
};

} // namespace selvanor

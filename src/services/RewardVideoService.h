#pragma once
// The rewarded-video flow as the parts that unlock content see it: the caller hands over a
// callback and learns, once, whether the user watched the video to its end.

#include <functional>

namespace selvanor {

class RewardVideoService {
public:
    virtual ~RewardVideoService() = default;
    virtual void ShowRewardVideo(std::function<void(bool)> onEndVideo) = 0;
};

} // namespace selvanor

#pragma once
// The in-app store review: a client first fetches the review-flow information (completed later,
// on the interface thread, with an error code), then launches the review dialog with it.

#include <functional>
#include <memory>
#include <optional>

namespace engine {

// What the store hands back for one review flow.
struct ReviewFlowInfo {
    unsigned id = 0;
};

class ReviewClient {
public:
    // 0 means no error.
    using InfoListener = std::function<void(std::optional<ReviewFlowInfo> info, int errorCode)>;

    virtual ~ReviewClient() = default;
    virtual void RequestReviewFlow(InfoListener listener) = 0;
    // Whether the dialog really shows is the store's decision; nothing comes back.
    virtual void LaunchReviewFlow(const ReviewFlowInfo& info) = 0;
};

class StoreReviewService {
public:
    virtual ~StoreReviewService() = default;
    virtual std::unique_ptr<ReviewClient> CreateClient() = 0;
};

} // namespace engine

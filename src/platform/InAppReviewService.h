#pragma once
// The desktop's in-app review. There is no store on a desktop: the review-information request
// completes in a later frame (with an error when the network is unreachable), and launching the
// flow shows the app's own dialog, "Rate the app" with five stars, whose rate button opens the
// app's store page in the browser and whose other button closes it.
//
// Put the component on an element that stays shown: the completions are its routines.

#include "engine/Component.h"
#include "engine/StoreReview.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Element;
class NetworkReachability;
class Text;
class UrlOpener;
} // namespace engine

namespace platform {

class InAppReviewService : public engine::Component, public engine::StoreReviewService {
public:
    // The error code of a request made while the network is unreachable.
    static constexpr int NetworkError = -2;
    static constexpr int StarCount = 5;

    struct Dialog {
        engine::Element* root = nullptr;
        // The five star labels, left to right; a chosen star is painted `chosenColor`.
        std::vector<engine::Text*> stars;
    };
    using LogFunction = std::function<void(const std::string& line)>;

    InAppReviewService(const engine::NetworkReachability& network, engine::UrlOpener& urlOpener,
                       std::string storePageUrl, LogFunction log = nullptr);

    void SetDialog(Dialog dialog) { _dialog = std::move(dialog); }

    std::unique_ptr<engine::ReviewClient> CreateClient() override;

    // The dialog's controls.
    void SetStars(int stars);
    void RateOnClick();
    void NotNowOnClick();

    bool IsDialogShown() const;
    int Stars() const { return _stars; }

private:
    class Client;
    friend class Client;
    void Request(std::function<void(std::optional<engine::ReviewFlowInfo>, int)> listener);
    void Launch(const engine::ReviewFlowInfo& info);
    engine::Routine Complete(std::function<void(std::optional<engine::ReviewFlowInfo>, int)> l);
    void Log(const std::string& line) const;

    const engine::NetworkReachability* _network;
    engine::UrlOpener* _urlOpener;
    std::string _storePageUrl;
    LogFunction _log;
    Dialog _dialog;
    unsigned _nextInfo = 1;
    int _stars = 0;
};

} // namespace platform

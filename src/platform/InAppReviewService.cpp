/*
 * Acts out a store's review flow with a dialog inside the app. A client only forwards to the
 * service that made it: a request is answered by a routine in a later frame, and a launch clears
 * the stars and shows the dialog. The dialog's controls act on the service directly, and rating
 * opens the store page without passing the star count on.
 */
#include "platform/InAppReviewService.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/NetworkReachability.h"
#include "engine/Text.h"
#include "engine/UrlOpener.h"

namespace platform {
namespace {

constexpr engine::Color ChosenStar{1.0f, 0.78f, 0.2f, 1.0f};
constexpr engine::Color OpenStar{0.62f, 0.6f, 0.7f, 1.0f};

} // namespace

// Holds a plain pointer to the service, so the service must outlive the clients it hands out.
class InAppReviewService::Client : public engine::ReviewClient {
public:
    explicit Client(InAppReviewService& service) : _service(&service) {}
    void RequestReviewFlow(InfoListener listener) override {
        _service->Request(std::move(listener));
    }
    void LaunchReviewFlow(const engine::ReviewFlowInfo& info) override { _service->Launch(info); }

private:
    InAppReviewService* _service;
};

InAppReviewService::InAppReviewService(const engine::NetworkReachability& network,
                                       engine::UrlOpener& urlOpener, std::string storePageUrl,
                                       LogFunction log)
    : _network(&network), _urlOpener(&urlOpener), _storePageUrl(std::move(storePageUrl)),
      _log(std::move(log)) {}

void InAppReviewService::Log(const std::string& line) const {
    if (_log) {
        _log(line);
    } else {
        engine::LogLine(line);
    }
}

std::unique_ptr<engine::ReviewClient> InAppReviewService::CreateClient() {
    return std::make_unique<Client>(*this);
}

engine::Routine InAppReviewService::Complete(
    std::function<void(std::optional<engine::ReviewFlowInfo>, int)> listener) {
    // Waiting first keeps the listener from being called inside the request itself; the network is
    // then checked at the time of the answer.
    co_await engine::WaitNextFrame{};
    if (!_network->IsReachable()) {
        listener(std::nullopt, NetworkError);
        co_return;
    }
    listener(engine::ReviewFlowInfo{_nextInfo++}, 0);
}

void InAppReviewService::Request(
    std::function<void(std::optional<engine::ReviewFlowInfo>, int)> listener) {
    if (listener) {
        StartRoutine(Complete(std::move(listener)));
    }
}

void InAppReviewService::Launch(const engine::ReviewFlowInfo&) {
    if (_dialog.root == nullptr) {
        Log("selvanor: review: the scene has no review dialog; nothing is shown");
        return;
    }
    // Cleared before showing, so a rating left from an earlier launch does not appear.
    SetStars(0);
    _dialog.root->SetShown(true);
}

void InAppReviewService::SetStars(int stars) {
    // Counts out of range are clamped: -1 becomes 0 and 7 becomes 5. With 3, labels 0 to 2 get the
    // chosen color, 3 and 4 the open one.
    _stars = stars < 0 ? 0 : (stars > StarCount ? StarCount : stars);
    for (std::size_t i = 0; i < _dialog.stars.size(); ++i) {
        if (_dialog.stars[i] != nullptr) {
            _dialog.stars[i]->SetColor(static_cast<int>(i) < _stars ? ChosenStar : OpenStar);
        }
    }
}

void InAppReviewService::RateOnClick() {
    NotNowOnClick();
    // Reviews are written on the store page; the desktop has no store of its own.
    if (auto opened = _urlOpener->OpenUrl(_storePageUrl); !opened) {
        Log("selvanor: review: " + opened.ErrorMessage());
    }
}

void InAppReviewService::NotNowOnClick() {
    if (_dialog.root != nullptr) {
        _dialog.root->SetShown(false);
    }
}

bool InAppReviewService::IsDialogShown() const {
    return _dialog.root != nullptr && _dialog.root->ShownSelf();
}

} // namespace platform

#pragma once
// A panel whose button leads to the app's store page in the system browser. When it shows is
// the scene's business.

#include "engine/Component.h"

#include <string>

namespace engine {
class UrlOpener;
}

namespace selvanor {

class FailedUpdatePanel : public engine::Component {
public:
    FailedUpdatePanel(engine::UrlOpener& urlOpener, std::string storePageUrl)
        : _urlOpener(&urlOpener), _storePageUrl(std::move(storePageUrl)) {}

    // A failure to open is one diagnostic line; the panel stays.
    void OpenStoreOnClick();

private:
    engine::UrlOpener* _urlOpener;
    std::string _storePageUrl;
};

} // namespace selvanor

/*
 * Passes the configured store page address to the URL opener and logs why an opening failed.
 */
#include "services/FailedUpdatePanel.h"

#include "engine/Log.h"
#include "engine/UrlOpener.h"

namespace selvanor {

void FailedUpdatePanel::OpenStoreOnClick() {
    if (auto opened = _urlOpener->OpenUrl(_storePageUrl); !opened) {
        engine::LogLine("selvanor: " + opened.ErrorMessage());
    }
}

} // namespace selvanor

/*
 * Runs the base opening before OpenPage fills the page; without a controller the particles are
 * skipped.
 */
#include "pages/japan/JapanPageState.h"

#include "pages/japan/JapanPage.h"
#include "theme/ValentineDayController.h"

namespace selvanor {

void JapanPageState::Open() {
    if (_valentineDayController != nullptr) {
        _valentineDayController->PlayMenuParticles();
    }
    PageState::Open();
    _japanPage->OpenPage();
}

} // namespace selvanor

/*
 * Starts the seasonal particles when a controller is set, then lets the base class open.
 */
#include "pages/compatibility_result/CompatibleResultPageState.h"

#include "theme/ValentineDayController.h"

namespace selvanor {

void CompatibleResultPageState::Open() {
    if (_valentineDayController != nullptr) {
        _valentineDayController->PlayCompParticles();
    }
    PageState::Open();
}

} // namespace selvanor

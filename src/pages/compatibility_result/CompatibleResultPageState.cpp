#include "pages/compatibility_result/CompatibleResultPageState.h"

namespace selvanor {

void CompatibleResultPageState::Open() {
    PageState::Open();
}

} // namespace selvanor

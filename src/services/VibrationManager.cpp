/*
 * Asks the haptics device for one pulse while vibration is on, and turns an exception from it into
 * a log line.
 */
#include "services/VibrationManager.h"

#include "engine/Haptics.h"
#include "engine/Log.h"

#include <exception>
#include <string>

namespace selvanor {

void VibrationManager::StartVibration() {
    if (!_isVibroOn) {
        return;
    }
    try {
        _haptics->Pulse();
    } catch (const std::exception& e) {
        engine::LogLine(std::string("selvanor: haptic pulse failed: ") + e.what());
    } catch (...) {
        engine::LogLine("selvanor: haptic pulse failed");
    }
}

} // namespace selvanor

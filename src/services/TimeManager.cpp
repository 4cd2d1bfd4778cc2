#include "services/TimeManager.h"

#include "core/DataManager.h"
#include "core/SaveStore.h"
#include "services/PushNotificationManager.h"

#include <ctime>
#include <iostream>

namespace selvanor {

void TimeManager::SetupUsualHoroscopeNotification() {
    // The components of the delay as a time span: whole days are not carried into the hours.
    const std::int64_t span = _usualHoroscopeReloadTime;
    const int hours = static_cast<int>(span / 3'600'000 % 24);
    const int minutes = static_cast<int>(span / 60'000 % 60);
    const int seconds = static_cast<int>(span / 1'000 % 60);
    _pushNotificationManager->SetupUsualHoroscopeNotification(hours, minutes, seconds);

    _usualHoroscopeMilliseconds = _utcNow();
    std::string error;
    if (!_store->SaveInt64(_usualHoroscopeIdentifier, _usualHoroscopeMilliseconds, error)) {
        Log() << "selvanor: the reminder's moment could not be stored: " << error << '\n';
    }
}

void TimeManager::CheckUsualHoroscope() {
    if (_usualHoroscopeMilliseconds != 0) {
        SetupUsualHoroscopeNotification();
    }
}

void TimeManager::Start() {
    if (!_store->Exists(_usualHoroscopeIdentifier)) {
        return;
    }
    std::string error;
    if (auto stored = _store->LoadInt64(_usualHoroscopeIdentifier, error)) {
        _usualHoroscopeMilliseconds = *stored;
        if (_usualHoroscopeMilliseconds != 0) {
            SetupUsualHoroscopeNotification();
        }
        return;
    }
    // Only a scheduling writes the value, so a damaged one still says that a reminder was
    // scheduled before: keep the damaged file aside and schedule afresh.
    Log() << "selvanor: the stored reminder moment cannot be read (" << error
          << "); a new reminder is scheduled\n";
    std::string asideError;
    const auto stamp = FileStamp(engine::DateTime::FromUnixMilliseconds(_utcNow()));
    if (!_store->SetAside(_usualHoroscopeIdentifier, stamp, asideError)) {
        Log() << "selvanor: the damaged reminder moment stays in place: " << asideError << '\n';
        return;
    }
    SetupUsualHoroscopeNotification();
}

std::ostream& TimeManager::Log() const {
    return _log != nullptr ? *_log : std::cerr;
}

std::int64_t LocalToUtcMilliseconds(const engine::DateTime& local) {
    std::tm parts{};
    parts.tm_year = local.Year() - 1900;
    parts.tm_mon = local.Month() - 1;
    parts.tm_mday = local.Day();
    parts.tm_hour = local.Hour();
    parts.tm_min = local.Minute();
    parts.tm_sec = local.Second();
    parts.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&parts);
    if (seconds == static_cast<std::time_t>(-1)) {
        // Outside what the C library can convert: treat the local time as UTC.
        return local.ToUnixMilliseconds();
    }
    return static_cast<std::int64_t>(seconds) * 1000 + local.SubSecondTicks() / 10'000;
}

} // namespace selvanor

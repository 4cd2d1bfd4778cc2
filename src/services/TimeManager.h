#pragma once
// Decides when the daily reminder is scheduled: once onboarding has scheduled the first one,
// every start replaces it with a fresh one the configured delay ahead. The moment of the last
// scheduling is kept in the save store; being there at all is what marks "scheduled before".

#include "engine/Component.h"
#include "engine/DateTime.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace selvanor {

class PushNotificationManager;
class SaveStore;

class TimeManager : public engine::Component {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    using UtcClock = std::function<std::int64_t()>;

    // `log` receives the diagnostic lines (stderr when null).
    TimeManager(PushNotificationManager& pushNotificationManager, const SaveStore& store,
                UtcClock utcNow, std::ostream* log = nullptr)
        : _pushNotificationManager(&pushNotificationManager), _store(&store),
          _utcNow(std::move(utcNow)), _log(log) {}

    // The delay, a scene setting.
    void SetUsualHoroscopeReloadTime(std::int64_t milliseconds) {
        _usualHoroscopeReloadTime = milliseconds;
    }
    std::int64_t UsualHoroscopeMilliseconds() const { return _usualHoroscopeMilliseconds; }

    // Schedules a reminder with the configured delay and remembers the moment.
    void SetupUsualHoroscopeNotification();
    // Reschedules when a reminder has been scheduled before.
    void CheckUsualHoroscope();

    static constexpr std::int64_t DefaultReloadTime = 86000000;

protected:
    void Start() override;

private:
    std::ostream& Log() const;

    PushNotificationManager* _pushNotificationManager;
    std::int64_t _usualHoroscopeReloadTime = DefaultReloadTime;
    std::int64_t _usualHoroscopeMilliseconds = 0;
    const std::string _usualHoroscopeIdentifier = "UsualHoroscopeTime";
    const SaveStore* _store;
    UtcClock _utcNow;
    std::ostream* _log;
};

// The UTC moment of a local date-time, by the machine's time-zone rules.
std::int64_t LocalToUtcMilliseconds(const engine::DateTime& local);

} // namespace selvanor

/*
 * Supplies local time from the system, from a start moment plus monotonic time, or from summed
 * frame steps, each turned into ticks of 100 ns.
 */
#include "engine/Clock.h"

#include <cmath>
#include <ctime>

namespace engine {

DateTime SystemClock::Now() const {
    return LocalNow();
}

DateTime SystemClock::LocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // If to_time_t rounds up, this is negative; it is raised to 0 below because FromParts refuses
    // negative ticks.
    const auto fraction =
        duration_cast<nanoseconds>(now - system_clock::from_time_t(seconds)).count() / 100;
    // A leap second can report 60, which FromParts would refuse, hence the cap at 59.
    auto value =
        DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, std::min(local.tm_sec, 59), fraction < 0 ? 0 : fraction);
    return value ? *value : DateTime{};
}

StartedClock::StartedClock(DateTime start)
    : _start(start), _origin(std::chrono::steady_clock::now()) {}

DateTime StartedClock::Now() const {
    const auto elapsed = std::chrono::steady_clock::now() - _origin;
    return _start.AddTicks(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() /
                           100);
}

void ManualClock::Advance(double seconds) {
    _elapsed += seconds;
    _now = _base.AddTicks(
        static_cast<std::int64_t>(std::llround(_elapsed * DateTime::TicksPerSecond)));
}

void ManualClock::Set(DateTime now) {
    _base = now;
    _now = now;
    // Without this reset the next Advance would add the old elapsed time to the new base.
    _elapsed = 0.0;
}

} // namespace engine

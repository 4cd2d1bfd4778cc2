#pragma once
// The local wall clock, as an injectable interface owned by the scene. Components ask the scene's
// clock for "now"; the app chooses the real clock, a clock started at a given moment, or (for
// reproducible scripted runs) a clock that only moves when the frame loop advances it.

#include "engine/DateTime.h"

#include <chrono>
#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // The device's local date-time now.
    virtual DateTime Now() const = 0;
    // Called by the frame loop with the frame's time step. Clocks that follow real time ignore it.
    virtual void Advance(double seconds) {}
};

// The system's local time.
class SystemClock : public Clock {
public:
    DateTime Now() const override;
    static DateTime LocalNow();
};

// Starts at a given moment and then runs with real (monotonic) time: the `--now` override.
class StartedClock : public Clock {
public:
    explicit StartedClock(DateTime start);
    DateTime Now() const override;

private:
    DateTime _start;
    std::chrono::steady_clock::time_point _origin;
};

// Moves only when advanced: scripted headless runs advance it by exactly the frame step, so the
// same script always sees the same times.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime start) : _base(start), _now(start) {}
    DateTime Now() const override { return _now; }
    // Elapsed time is summed in seconds and converted once, so 60 steps of 1/60 s make exactly
    // one second and no rounding drift builds up over a long run.
    void Advance(double seconds) override;
    void Set(DateTime now);

private:
    DateTime _base;
    DateTime _now;
    double _elapsed = 0.0;
};

} // namespace engine

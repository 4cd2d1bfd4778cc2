#pragma once
// Runs the suspended deferred routines of a scene (see Routine.h). Owned by the scene; components
// reach it through Component::StartRoutine.

#include "engine/Routine.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
public:
    using RoutineId = std::uint64_t;

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Takes a routine that has run up to its first wait. A finished routine is dropped; 0 then.
    RoutineId Start(Routine routine, const Component* owner);
    void Stop(RoutineId id);
    void StopOwner(const Component* owner);

    // The frame loop's routine step: resumes next-frame waits and elapsed second waits, in the
    // order the routines began waiting. `now` is the scene time in seconds.
    void RunFrameStep(std::uint64_t frame, double now);
    // Resumes, in order, every routine that waited for the end of this frame before the call.
    void RunEndOfFrame(std::uint64_t frame);

    // Whether a routine waits for the next frame or a frame's end (the loop cannot sleep then).
    bool WantsNextFrame() const;
    // The earliest scene time at which a seconds wait is due.
    std::optional<double> NextDueTime() const;
    std::size_t Count() const { return _entries.size(); }
    std::size_t CountOwnedBy(const Component* owner) const;

    // Scene time used to date second waits that begin now.
    void SetTime(double now) { _now = now; }
    void SetFrame(std::uint64_t frame) { _frame = frame; }

private:
    struct Entry {
        RoutineId id;
        Routine::Handle handle;
        const Component* owner;
        RoutineWait::Kind kind;
        double due;
        std::uint64_t frame; // frame in which the wait began
        std::uint64_t order; // when the wait began, for resume order
        bool cancelled = false;
        bool running = false;
    };
    void Arm(Entry& e);
    void Resume(RoutineId id);
    Entry* Find(RoutineId id);
    void Collect();

    std::vector<Entry> _entries;
    RoutineId _nextId = 1;
    std::uint64_t _nextOrder = 1;
    double _now = 0.0;
    std::uint64_t _frame = 0;
};

} // namespace engine

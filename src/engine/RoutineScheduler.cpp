/*
 * Keeps suspended coroutines and resumes them when their wait is over. Start takes over a
 * routine's handle, Arm records what it waits for, and the two Run methods resume those that are
 * due in the order their waits began. Stopping only marks entries; Collect destroys them, along
 * with finished ones, once they are not running. The time and frame must be current before a
 * routine starts, because Arm dates its wait by them.
 */
#include "engine/RoutineScheduler.h"

#include "engine/Log.h"

#include <algorithm>
#include <string>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    // Entries hold plain handles with no destructor of their own, so the coroutine frames are
    // freed here.
    for (Entry& e : _entries) {
        e.handle.destroy();
    }
}

// Reads the wait that the awaiter left in the promise, so the routine must be suspended at a wait.
// A fresh order number on each wait sends it behind those already waiting.
void RoutineScheduler::Arm(Entry& e) {
    const RoutineWait wait = e.handle.promise().wait;
    e.kind = wait.kind;
    e.due = _now + wait.seconds;
    e.frame = _frame;
    e.order = _nextOrder++;
}

RoutineScheduler::RoutineId RoutineScheduler::Start(Routine routine, const Component* owner) {
    if (routine.Done()) {
        // Ids start at 1, so 0 never names a routine.
        return 0;
    }
    Entry e{_nextId++, routine.Release(), owner, RoutineWait::Kind::None, 0.0, 0, 0};
    Arm(e);
    _entries.push_back(e);
    return e.id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    return it == _entries.end() ? nullptr : &*it;
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Entry* e = Find(id)) {
        e->cancelled = true;
    }
    Collect();
}

void RoutineScheduler::StopOwner(const Component* owner) {
    for (Entry& e : _entries) {
        if (e.owner == owner) {
            e.cancelled = true;
        }
    }
    Collect();
}

std::size_t RoutineScheduler::CountOwnedBy(const Component* owner) const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(),
                      [&](const Entry& e) { return e.owner == owner && !e.cancelled; }));
}

void RoutineScheduler::Collect() {
    // A routine that is running cannot be destroyed under its own feet; it goes once it waits.
    std::erase_if(_entries, [](Entry& e) {
        if (e.running) {
            return false;
        }
        if (e.cancelled || e.handle.done()) {
            e.handle.destroy();
            return true;
        }
        return false;
    });
}

void RoutineScheduler::Resume(RoutineId id) {
    Entry* e = Find(id);
    if (e == nullptr || e->cancelled) {
        return;
    }
    // While this is set, Collect leaves the entry alone even if the routine stops itself or its
    // owner, so the Find after resuming still succeeds.
    e->running = true;
    Routine::Handle handle = e->handle;
    handle.resume();
    e = Find(id); // the vector may have grown meanwhile
    e->running = false;
    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& ex) {
            LogLine(std::string("routine stopped by an error: ") + ex.what());
        } catch (...) {
            LogLine("routine stopped by an unknown error");
        }
        e->cancelled = true;
    } else if (!handle.done()) {
        Arm(*e);
    }
}

void RoutineScheduler::RunFrameStep(std::uint64_t frame, double now) {
    _frame = frame;
    _now = now;
    std::vector<std::pair<std::uint64_t, RoutineId>> due;
    for (const Entry& e : _entries) {
        // A wait begun in frame 5 is passed over in the step of frame 5 and can end in frame 6 at
        // the earliest, even a wait of zero seconds.
        if (e.cancelled || e.frame >= frame) {
            continue;
        }
        // The small tolerance absorbs rounding: a 0.5 second wait begun at 2.0 is due at 2.5 and
        // must not miss that frame by a hair.
        if (e.kind == RoutineWait::Kind::NextFrame ||
            (e.kind == RoutineWait::Kind::Seconds && now + 1e-9 >= e.due)) {
            due.emplace_back(e.order, e.id);
        }
    }
    std::sort(due.begin(), due.end());
    for (const auto& [order, id] : due) {
        // Resuming can add entries or cancel others, so the loop goes by collected ids, and Resume
        // looks each one up again.
        Resume(id);
    }
    Collect();
}

void RoutineScheduler::RunEndOfFrame(std::uint64_t frame) {
    _frame = frame;
    // The list is fixed before anything resumes: a routine that waits for the end of a frame again
    // runs at the next call, not in this one.
    std::vector<std::pair<std::uint64_t, RoutineId>> due;
    for (const Entry& e : _entries) {
        if (!e.cancelled && e.kind == RoutineWait::Kind::EndOfFrame) {
            due.emplace_back(e.order, e.id);
        }
    }
    std::sort(due.begin(), due.end());
    const std::uint64_t boundary = _nextOrder;
    for (const auto& [order, id] : due) {
        if (order < boundary) {
            Resume(id);
        }
    }
    Collect();
}

bool RoutineScheduler::WantsNextFrame() const {
    return std::any_of(_entries.begin(), _entries.end(), [](const Entry& e) {
        return !e.cancelled &&
               (e.kind == RoutineWait::Kind::NextFrame || e.kind == RoutineWait::Kind::EndOfFrame);
    });
}

// Gives nullopt when no live routine waits for seconds; other kinds of wait are covered by
// WantsNextFrame.
std::optional<double> RoutineScheduler::NextDueTime() const {
    std::optional<double> best;
    for (const Entry& e : _entries) {
        if (!e.cancelled && e.kind == RoutineWait::Kind::Seconds && (!best || e.due < *best)) {
            best = e.due;
        }
    }
    return best;
}

} // namespace engine

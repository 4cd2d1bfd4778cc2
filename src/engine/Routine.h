#pragma once
// Deferred routines as C++20 coroutines. A routine is a function returning `Routine` that uses
// co_await on one of the waits below:
//
//     engine::Routine Blink(Element& e) {
//         e.SetShown(true);
//         co_await engine::WaitForEndOfFrame{};  // after this frame has been drawn
//         e.SetShown(false);
//     }
//     ...
//     StartRoutine(Blink(label));  // from a component: the component owns the routine
//
// The body runs at once, inside the call, up to its first wait; StartRoutine then hands the
// suspended routine to the scene's scheduler. A routine stops (is destroyed at its wait) when its
// owning component's element is hidden; showing the element again does not resume it.

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, EndOfFrame, Seconds, NextFrame };
    Kind kind = Kind::None;
    double seconds = 0.0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !_handle || _handle.done(); }
    // Gives up ownership (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

namespace detail {
template <RoutineWait::Kind K> struct WaitAwaiter {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {K, seconds}; }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes after the current frame has been drawn. Routines waiting for the same frame's end
// resume in the order in which they began waiting.
struct WaitForEndOfFrame : detail::WaitAwaiter<RoutineWait::Kind::EndOfFrame> {};

// Resumes in the routine step of the next frame.
struct WaitNextFrame : detail::WaitAwaiter<RoutineWait::Kind::NextFrame> {};

// Resumes in the routine step of the first frame at which the given time has passed.
struct WaitForSeconds : detail::WaitAwaiter<RoutineWait::Kind::Seconds> {
    explicit WaitForSeconds(double s) { seconds = s; }
};

} // namespace engine

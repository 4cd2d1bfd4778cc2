#pragma once
// A list of callbacks raised together; handlers run in the order they were added. Single-threaded
// by design: everything runs on the interface thread.

#include <functional>
#include <utility>
#include <vector>

namespace selvanor {

template <class... Args> class MulticastAction {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) {
        if (handler) {
            _handlers.push_back(std::move(handler));
        }
    }
    MulticastAction& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    bool HasHandlers() const { return !_handlers.empty(); }
    std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

    // Iterates over a copy, so a handler that adds another does not disturb this raise.
    void Invoke(Args... args) const {
        const auto handlers = _handlers;
        for (const auto& handler : handlers) {
            handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<Handler> _handlers;
};

} // namespace selvanor

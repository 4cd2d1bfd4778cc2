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
    // Names one added handler, for removing it again; 0 names none.
    using Token = std::size_t;

    Token Add(Handler handler) {
        if (!handler) {
            return 0;
        }
        _handlers.push_back({_nextToken, std::move(handler)});
        return _nextToken++;
    }
    MulticastAction& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    // Removes the handler added under `token`; an unknown or spent token does nothing.
    void Remove(Token token) {
        std::erase_if(_handlers, [token](const Entry& e) { return e.token == token; });
    }
    bool HasHandlers() const { return !_handlers.empty(); }
    std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

    // Iterates over a copy, so a handler that adds or removes another does not disturb this raise.
    void Invoke(Args... args) const {
        const auto handlers = _handlers;
        for (const auto& entry : handlers) {
            entry.handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    Token _nextToken = 1;
};

} // namespace selvanor

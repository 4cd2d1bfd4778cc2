#pragma once
// Handlers by name, for the names that layouts author on buttons and scroll views. A handler
// either takes no argument or takes the button's authored argument (a theme number, a page
// name) as text. Registering a name twice is refused, so two features cannot silently take the
// same name; the refusal names the name.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Element;

class HandlerRegistry {
public:
    using Plain = std::function<void()>;
    using WithArg = std::function<void(const std::string& arg)>;

    struct Entry {
        Plain plain;     // set for handlers without an argument
        WithArg withArg; // set for handlers that take the button's argument
    };

    // Both return false (and record a problem line) when the name is already registered or the
    // handler is empty.
    bool Add(std::string name, Plain handler);
    bool AddWithArg(std::string name, WithArg handler);

    const Entry* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    // Lines about refused registrations, in the order they happened.
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    bool Insert(std::string name, Entry entry);

    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _problems;
};

// Connects the authored handler names of every button (click, in the authored order, each with
// the button's argument) and scroll view (begin and end of drag) below `root`. Returns one line
// per name that cannot be bound, naming the element: an unknown name, or a handler that needs an
// argument on a button that has none.
std::vector<std::string> BindHandlers(Element& root, const HandlerRegistry& handlers);

} // namespace engine

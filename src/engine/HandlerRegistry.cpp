/*
 * Keeps callable handlers by name and connects them to the buttons and scroll views that name
 * them. Registrations pass through Insert, which refuses an empty handler or a repeated name and
 * notes why. BindHandlers then walks the element tree, looks up each authored name with Find and
 * adds a listener; a name that fails adds a problem line and the walk goes on. Registration has to
 * come first, because a name missing at the time of the walk is reported as unknown.
 */
#include "engine/HandlerRegistry.h"

#include "engine/Button.h"
#include "engine/Element.h"
#include "engine/ScrollRect.h"

namespace engine {

bool HandlerRegistry::Insert(std::string name, Entry entry) {
    if (!entry.plain && !entry.withArg) {
        _problems.push_back("handler \"" + name + "\" is empty");
        return false;
    }
    // The first registration wins: a repeat leaves the stored entry untouched.
    if (_entries.find(name) != _entries.end()) {
        _problems.push_back("handler \"" + name + "\" is registered twice");
        return false;
    }
    _entries.emplace(std::move(name), std::move(entry));
    return true;
}

bool HandlerRegistry::Add(std::string name, Plain handler) {
    return Insert(std::move(name), Entry{std::move(handler), {}});
}

bool HandlerRegistry::AddWithArg(std::string name, WithArg handler) {
    return Insert(std::move(name), Entry{{}, std::move(handler)});
}

// The pointer stays valid while more names are added, because map nodes do not move and no entry
// is ever removed.
const HandlerRegistry::Entry* HandlerRegistry::Find(std::string_view name) const {
    const auto it = _entries.find(name);
    return it == _entries.end() ? nullptr : &it->second;
}

std::vector<std::string> HandlerRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : _entries) {
        out.push_back(name);
    }
    return out;
}

std::vector<std::string> BindHandlers(Element& root, const HandlerRegistry& handlers) {
    std::vector<std::string> problems;
    auto unknown = [&](const std::string& name, Element& e) {
        problems.push_back(e.Path() + ": unknown handler \"" + name + "\"");
    };
    // An empty function means failure, with its line already recorded. Insert refuses entries with
    // neither form set, so an entry without a plain handler is one that takes an argument.
    auto plain = [&](const std::string& name, Element& e) -> std::function<void()> {
        const auto* entry = handlers.Find(name);
        if (entry == nullptr) {
            unknown(name, e);
            return {};
        }
        if (!entry->plain) {
            problems.push_back(e.Path() + ": handler \"" + name + "\" needs an argument");
            return {};
        }
        return entry->plain;
    };
    root.Visit([&](Element& e) {
        for (const auto& c : e.Components()) {
            if (auto* button = dynamic_cast<Button*>(c.get())) {
                for (const auto& name : button->HandlerNames()) {
                    const auto* entry = handlers.Find(name);
                    if (entry == nullptr) {
                        unknown(name, e);
                    } else if (entry->withArg) {
                        if (!button->HandlerArg()) {
                            problems.push_back(e.Path() + ": handler \"" + name +
                                               "\" needs an argument (\"arg\")");
                            // Only this name is skipped; the button's other names still bind.
                            continue;
                        }
                        // Handler and argument are copied into the listener, so it needs neither
                        // the registry nor the button's authored argument afterwards.
                        button->AddListener(
                            [h = entry->withArg, arg = *button->HandlerArg()] { h(arg); });
                    } else {
                        // A plain handler binds even on a button with an argument, which it then
                        // never sees.
                        button->AddListener(entry->plain);
                    }
                }
            } else if (auto* scroll = dynamic_cast<ScrollRect*>(c.get())) {
                for (const auto& name : scroll->BeginDragHandlerNames) {
                    if (auto h = plain(name, e)) {
                        scroll->AddBeginDragListener(std::move(h));
                    }
                }
                for (const auto& name : scroll->EndDragHandlerNames) {
                    if (auto h = plain(name, e)) {
                        scroll->AddEndDragListener(std::move(h));
                    }
                }
            }
        }
    });
    return problems;
}

} // namespace engine

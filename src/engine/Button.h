#pragma once
// A clickable area: the element's rectangle. A touch that begins and ends on it without turning
// into a drag clicks it, while it is interactable. Listeners run in the order added.

#include "engine/Component.h"
#include "engine/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Button : public Component {
public:
    using Listener = std::function<void()>;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    void AddListener(Listener listener);
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    // Runs the listeners when active and interactable (the touch path calls this).
    void Click();
    // Whether a screen point (pixels, y up) is on the button's rectangle.
    bool HitTest(Vec2 screenPoint) const;

    // Handler names authored in a layout file, bound later by name (see LayoutLoader.h).
    const std::vector<std::string>& HandlerNames() const { return _handlerNames; }
    void AddHandlerName(std::string name) { _handlerNames.push_back(std::move(name)); }

private:
    bool _interactable = true;
    std::vector<Listener> _listeners;
    std::vector<std::string> _handlerNames;
};

} // namespace engine

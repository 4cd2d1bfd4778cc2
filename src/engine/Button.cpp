#include "engine/Button.h"

#include "engine/Element.h"

namespace engine {

void Button::AddListener(Listener listener) {
    if (listener) {
        _listeners.push_back(std::move(listener));
    }
}

void Button::Click() {
    if (!IsActive() || !_interactable) {
        return;
    }
    const auto listeners = _listeners; // a listener may add or remove others
    for (const auto& l : listeners) {
        l();
    }
}

bool Button::HitTest(Vec2 screenPoint) const {
    return GetElement().WorldRect().Contains(screenPoint);
}

} // namespace engine

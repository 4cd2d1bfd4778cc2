/*
 * Derives one state from the interactable, pressed and hovered flags and paints it as a tint. The
 * flag setters repaint only on a real change. Hiding clears pressed and hovered without painting,
 * and the next OnShown repaints.
 */
#include "engine/Button.h"

#include "engine/Element.h"
#include "engine/Graphic.h"

namespace engine {

const char* ButtonStateName(ButtonState state) {
    switch (state) {
    case ButtonState::Hover:
        return "hover";
    case ButtonState::Pressed:
        return "pressed";
    case ButtonState::Disabled:
        return "disabled";
    case ButtonState::Normal:
        break;
    }
    return "normal";
}

void Button::SetInteractable(bool on) {
    if (on != _interactable) {
        _interactable = on;
        if (!on) {
            // Drops a press in progress, so switching the button on again does not bring back the
            // pressed look.
            _pressed = false;
        }
        ApplyLook();
    }
}

// The order of the tests is the priority: disabled wins over pressed, and pressed over hover.
ButtonState Button::State() const {
    if (!_interactable) {
        return ButtonState::Disabled;
    }
    if (_pressed) {
        return ButtonState::Pressed;
    }
    return _hovered ? ButtonState::Hover : ButtonState::Normal;
}

void Button::SetPressed(bool on) {
    if (on != _pressed) {
        _pressed = on;
        ApplyLook();
    }
}

void Button::SetHovered(bool on) {
    if (on != _hovered) {
        _hovered = on;
        ApplyLook();
    }
}

void Button::SetLooks(ButtonLooks looks) {
    _looks = looks;
    ApplyLook();
}

void Button::ApplyLook() {
    // Looks may be set before the button is attached; OnShown paints them later.
    if (!HasElement()) {
        return;
    }
    Color tint = Color::White();
    switch (State()) {
    case ButtonState::Hover:
        tint = _looks.hover;
        break;
    case ButtonState::Pressed:
        tint = _looks.pressed;
        break;
    case ButtonState::Disabled:
        tint = _looks.disabled;
        break;
    case ButtonState::Normal:
        break;
    }
    // The element's own graphics and those of its children, down to the next button (a button
    // inside a button shows its own state).
    auto paint = [&](auto& self, Element& e) -> void {
        for (const auto& c : e.Components()) {
            if (auto* g = dynamic_cast<Graphic*>(c.get())) {
                g->SetTint(tint);
            }
        }
        for (const auto& child : e.Children()) {
            if (child->GetComponent<Button>() == nullptr) {
                self(self, *child);
            }
        }
    };
    // A lambda cannot name itself, so it receives itself as the first argument.
    paint(paint, GetElement());
}

void Button::AddListener(Listener listener) {
    if (listener) {
        _listeners.push_back(std::move(listener));
    }
}

void Button::Click() {
    if (!IsActive() || !_interactable) {
        return;
    }
    // One added during a click first runs at the next click; one removed still runs in this one.
    const auto listeners = _listeners; // a listener may add or remove others
    for (const auto& l : listeners) {
        l();
    }
}

bool Button::HitTest(Vec2 screenPoint) const {
    return GetElement().WorldRect().Contains(screenPoint);
}

} // namespace engine

#pragma once
// A clickable area: the element's rectangle. A touch that begins and ends on it without turning
// into a drag clicks it, while it is interactable. Listeners run in the order added.
//
// The button shows its state the way a toolkit's button does: the graphics of its element and
// of its children are tinted while the mouse hovers over it, while it is pressed and while it
// is not interactable. The tint goes on top of the graphics' own colours (see Graphic::SetTint),
// so themes and fades keep working.
//
// A button may also answer keys (key names as SDL spells them: "Escape", "Page Up"): a key press
// clicks the topmost shown, interactable button that lists it (see Scene::PressKey).

#include "engine/Component.h"
#include "engine/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ButtonState { Normal, Hover, Pressed, Disabled };

const char* ButtonStateName(ButtonState state);

// The tints of the states other than Normal.
struct ButtonLooks {
    Color hover{0.9f, 0.9f, 0.9f, 1.0f};
    Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabled{1.0f, 1.0f, 1.0f, 0.4f};
};

class Button : public Component {
public:
    using Listener = std::function<void()>;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    ButtonState State() const;
    // Set by the scene's touch and hover handling.
    void SetPressed(bool on);
    void SetHovered(bool on);
    void SetLooks(ButtonLooks looks);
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
    // The argument every bound handler receives (a theme number, say); empty when none.
    const std::optional<std::string>& HandlerArg() const { return _handlerArg; }
    void SetHandlerArg(std::optional<std::string> arg) { _handlerArg = std::move(arg); }
    // Whether the authored argument was a whole number (so a dump writes it as one).
    bool HandlerArgIsNumber() const { return _handlerArgIsNumber; }
    void SetHandlerArgIsNumber(bool on) { _handlerArgIsNumber = on; }

    const std::vector<std::string>& Keys() const { return _keys; }
    void AddKey(std::string name) { _keys.push_back(std::move(name)); }

protected:
    void OnShown() override { ApplyLook(); }
    void OnHidden() override {
        _pressed = false;
        _hovered = false;
    }

private:
    void ApplyLook();

    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    ButtonLooks _looks;
    std::vector<Listener> _listeners;
    std::vector<std::string> _handlerNames;
    std::optional<std::string> _handlerArg;
    bool _handlerArgIsNumber = false;
    std::vector<std::string> _keys;
};

} // namespace engine

#pragma once
// The device's touch list, rebuilt once per frame from raw pointer events. The mouse's left
// button is touch 0; real finger events arrive with their own ids. Positions are screen pixels
// with the origin at the bottom-left corner (see Geometry.h), so a finger moving left gives a
// positive start x minus end x.
//
// Keys and typed text queue the same way: a key is named as SDL names it ("Left", "Escape",
// "Page Up"), typed text is UTF-8. Both take effect at the next BeginFrame, where the scene
// hands them to the focused text field or to the key bindings (see Scene::PressKey).

#include "engine/Geometry.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;      // screen pixels, y up
    Vec2 deltaPosition; // since the previous frame
};

class Input {
public:
    // Raw events from the platform (screen pixels, y up). They take effect at the next BeginFrame.
    void PointerDown(std::int64_t id, Vec2 position);
    void PointerMove(std::int64_t id, Vec2 position);
    void PointerUp(std::int64_t id, Vec2 position);
    void PointerCancel(std::int64_t id);
    // Where the mouse hovers with no button down (screen pixels, y up); nullopt when it has left
    // the window. Takes effect at once: hovering only changes looks.
    void Hover(std::optional<Vec2> position) {
        _hover = position;
        ++_hoverVersion;
    }
    const std::optional<Vec2>& HoverPosition() const { return _hover; }
    std::uint64_t HoverVersion() const { return _hoverVersion; }
    void KeyDown(std::string name) { _keyQueue.push_back(std::move(name)); }
    void TextInput(std::string text) { _textQueue.push_back(std::move(text)); }
    // The mouse wheel turned over a point (screen pixels, y up): notches as the desktop counts
    // them, positive away from the user.
    struct WheelTurn {
        Vec2 position;
        float notches = 0.0f;
    };
    void Wheel(Vec2 position, float notches) { _wheelQueue.push_back({position, notches}); }
    const std::vector<WheelTurn>& WheelTurns() const { return _wheel; }

    // Turns the queued events into this frame's touch list. Each touch changes phase at most once
    // per frame, so a press and release that arrive together are seen as Began, then Ended on the
    // next frame.
    void BeginFrame();

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& Touches() const { return _touches; }
    // Keys pressed and text typed since the previous frame, in arrival order.
    const std::vector<std::string>& KeysDown() const { return _keys; }
    const std::vector<std::string>& TextTyped() const { return _text; }
    // Whether anything is queued or any touch is down: the frame loop keeps running meanwhile.
    bool Busy() const {
        return !_queue.empty() || !_touches.empty() || !_keyQueue.empty() || !_textQueue.empty() ||
               !_wheelQueue.empty();
    }

private:
    enum class Kind { Down, Move, Up, Cancel };
    struct Event {
        Kind kind;
        std::int64_t id;
        Vec2 position;
    };
    Touch* Find(std::int64_t id);

    std::deque<Event> _queue;
    std::vector<Touch> _touches;
    std::optional<Vec2> _hover;
    std::uint64_t _hoverVersion = 0;
    std::vector<std::string> _keyQueue, _textQueue;
    std::vector<std::string> _keys, _text;
    std::vector<WheelTurn> _wheelQueue, _wheel;
};

} // namespace engine

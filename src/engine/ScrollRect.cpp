/*
 * Moves a content element up and down inside its viewport, by drag, by wheel and by itself once
 * released. Input handlers place the content directly, while Update measures the drag's speed each
 * frame and, after release, uses it to coast or to spring back. Both rest on OffsetFor, which
 * tells how far a given content position lies outside the ends. Only y is ever changed.
 */
#include "engine/ScrollRect.h"

#include "engine/Element.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Critically damped spring towards a target (the classic smooth-damp formula).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target; the value is then pinned there and the
    // velocity becomes 0, so the spring does not swing past.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

// Dragging past an end moves the content less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result grows with the overshoot but stays below the view size. With a view of 1000, an
    // overshoot of 100 gives about 52. The sign follows the overshoot.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

} // namespace

void ScrollRect::SetInertia(bool on) {
    _inertia = on;
    // During a drag the velocity is left alone; EndDrag clears it if inertia is still off.
    if (!on && !_dragging) {
        _velocity = {};
    }
}

void ScrollRect::SetVelocity(Vec2 velocity) {
    _velocity = velocity;
}

float ScrollRect::UnitsPerPixel() const {
    if (_content == nullptr || _content->Parent() == nullptr) {
        return 1.0f;
    }
    // World scale of the space the content is positioned in: at a scale of 2, one pixel is half a
    // unit. A missing parent or zero scale falls back to 1.
    const float scale = _content->Parent()->LossyScale().y;
    return scale != 0.0f ? 1.0f / scale : 1.0f;
}

// Tests a position without moving the content there, so callers can correct it first. For a view
// from 0 to 100 and content 300 high, a content bottom at -210 puts its top at 90 and gives +10, a
// bottom at 20 gives -20, and one at -50 gives 0.
float ScrollRect::OffsetFor(float contentY) const {
    if (_content == nullptr) {
        return 0.0f;
    }
    // Work in world pixels, then convert to content units.
    const Rect view = GetElement().WorldRect();
    Rect content = _content->WorldRect();
    const float shift = (contentY - _content->AnchoredPosition().y) / UnitsPerPixel();
    content.y += shift;
    float offset = 0.0f;
    // A short list sits at the top; a long one never leaves a gap below its end.
    if (content.height <= view.height || content.yMax() < view.yMax()) {
        offset = view.yMax() - content.yMax();
    } else if (content.y > view.y) {
        offset = view.y - content.y;
    }
    return offset * UnitsPerPixel();
}

float ScrollRect::OutOfBoundsOffset() const {
    return _content ? OffsetFor(_content->AnchoredPosition().y) : 0.0f;
}

bool ScrollRect::Moving() const {
    return !_dragging && (_velocity.y != 0.0f || std::abs(OutOfBoundsOffset()) > 0.001f);
}

void ScrollRect::BeginDrag(Vec2 screenPosition) {
    if (_content == nullptr) {
        return;
    }
    _dragging = true;
    // Touching a coasting list stops it.
    _velocity = {};
    _dragStartPointer = screenPosition;
    _dragStartContent = _content->AnchoredPosition();
    _previousPosition = _dragStartContent;
    // Iterates over a copy, since a listener that adds another could reallocate the original
    // vector mid-loop.
    const auto listeners = _beginDrag;
    for (const auto& l : listeners) {
        l();
    }
}

void ScrollRect::Drag(Vec2 screenPosition) {
    if (!_dragging || _content == nullptr) {
        return;
    }
    // Measured from where the drag began and not from the last event, so rounding does not build
    // up and returning the pointer returns the content.
    const float deltaUnits = (screenPosition.y - _dragStartPointer.y) * UnitsPerPixel();
    float y = _dragStartContent.y + deltaUnits;
    const float offset = OffsetFor(y);
    if (offset != 0.0f) {
        const float viewUnits = GetElement().Size().y;
        // y + offset is the end itself; the damped overshoot is then put back on top. Pulled 100
        // units too far in a view of 1000, the content shows about 52 past the end.
        y = y + offset - RubberDelta(offset, viewUnits);
    }
    _content->SetAnchoredY(y);
}

void ScrollRect::EndDrag(Vec2 screenPosition) {
    if (!_dragging) {
        return;
    }
    // Must come before _dragging is cleared, as Drag ignores calls outside a drag.
    Drag(screenPosition);
    _dragging = false;
    if (!_inertia) {
        _velocity = {};
    }
    const auto listeners = _endDrag;
    for (const auto& l : listeners) {
        l();
    }
}

void ScrollRect::Wheel(float notches) {
    if (_content == nullptr || _dragging || notches == 0.0f) {
        return;
    }
    if (!_wheel.empty()) {
        const auto listeners = _wheel;
        for (const auto& l : listeners) {
            l(notches);
        }
        return;
    }
    _velocity = {};
    const float y = _content->AnchoredPosition().y - notches * WheelStep;
    const float offset = OffsetFor(y);
    // Adding the whole offset stops the content exactly at the end, with no elastic overshoot.
    _content->SetAnchoredY(y + offset);
}

void ScrollRect::OnHidden() {
    // A later EndDrag then returns at once, so end listeners are not called for a drag cut short
    // by hiding.
    _dragging = false;
    _velocity = {};
}

void ScrollRect::Update(float dt) {
    if (_content == nullptr || dt <= 0.0f) {
        return;
    }
    Vec2 position = _content->AnchoredPosition();
    const float offset = OffsetFor(position.y);
    if (!_dragging && (offset != 0.0f || _velocity.y != 0.0f)) {
        // Being outside the ends takes priority over coasting and applies with inertia off too.
        // The coasting speed is handed to the spring, so the motion continues smoothly.
        if (offset != 0.0f) {
            float speed = _velocity.y;
            position.y = SmoothDamp(position.y, position.y + offset, speed, _elasticity, dt);
            if (std::abs(speed) < 1.0f) {
                speed = 0.0f;
            }
            _velocity.y = speed;
            if (std::abs(OffsetFor(position.y)) < 0.01f && speed == 0.0f) {
                position.y += OffsetFor(position.y); // settle exactly on the end
            }
        } else if (_inertia) {
            // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed
            // of 1000 is 135 after one second. Speeds under 1 unit per second count as stopped.
            _velocity.y *= std::pow(_decelerationRate, dt);
            if (std::abs(_velocity.y) < 1.0f) {
                _velocity.y = 0.0f;
            }
            position.y += _velocity.y * dt;
        } else {
            _velocity = {};
        }
        _content->SetAnchoredY(position.y);
    }
    if (_dragging && _inertia) {
        const float newVelocity = (position.y - _previousPosition.y) / dt;
        // Blends towards the latest speed, by about a sixth per frame at 60 frames per second, so
        // one uneven frame does not decide the release speed.
        _velocity.y = _velocity.y + (newVelocity - _velocity.y) * std::min(1.0f, dt * 10.0f);
    }
    _previousPosition = _content->AnchoredPosition();
}

} // namespace engine

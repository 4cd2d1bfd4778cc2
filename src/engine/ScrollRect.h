#pragma once
// A vertical scroll view. Its element is the viewport (it clips what its content draws); the
// content element moves up and down by drag. After release the content coasts with a velocity
// that decays (deceleration rate per second), and past either end it is pulled back elastically.
// Switching inertia off stops the coasting at once. Velocity is in content units (the layout
// units of the content's parent) per second, y up.

#include "engine/Component.h"
#include "engine/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ScrollRect : public Component {
public:
    using DragListener = std::function<void()>;

    Element* Content() const { return _content; }
    void SetContent(Element* content) { _content = content; }

    bool Inertia() const { return _inertia; }
    void SetInertia(bool on);
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // Time in seconds of the elastic pull back inside the ends.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }

    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity);
    bool Dragging() const { return _dragging; }

    // Raised when a drag on the view begins and ends.
    void AddBeginDragListener(DragListener l) { _beginDrag.push_back(std::move(l)); }
    void AddEndDragListener(DragListener l) { _endDrag.push_back(std::move(l)); }
    // Handler names authored in a layout file (see LayoutLoader.h).
    std::vector<std::string> BeginDragHandlerNames, EndDragHandlerNames;

    // The mouse wheel: `notches` as the desktop reports them, positive away from the user. With
    // wheel listeners they take the notches (a snapping list steps by panels); without, the
    // content moves WheelStep units per notch, a notch towards the user showing what lies below,
    // and stays within its ends.
    using WheelListener = std::function<void(float notches)>;
    void AddWheelListener(WheelListener l) { _wheel.push_back(std::move(l)); }
    void Wheel(float notches);
    float WheelStep = 60.0f;

    // The touch path calls these with screen positions (pixels, y up).
    void BeginDrag(Vec2 screenPosition);
    void Drag(Vec2 screenPosition);
    void EndDrag(Vec2 screenPosition);

    // How far (content units, y) the content must move to be back inside its ends; 0 inside.
    float OutOfBoundsOffset() const;
    // Whether the view is still moving by itself (coasting or being pulled back).
    bool Moving() const;

protected:
    void Update(float dt) override;
    void OnHidden() override;

private:
    float UnitsPerPixel() const;
    float OffsetFor(float contentY) const;

    Element* _content = nullptr;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _elasticity = 0.1f;
    Vec2 _velocity{};
    bool _dragging = false;
    Vec2 _dragStartPointer{};
    Vec2 _dragStartContent{};
    Vec2 _previousPosition{};
    std::vector<DragListener> _beginDrag, _endDrag;
    std::vector<WheelListener> _wheel;
};

} // namespace engine

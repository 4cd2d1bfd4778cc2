#pragma once
// A behaviour attached to an element. The scene calls its lifecycle steps:
//
//   SetUp()        once, when the scene is assembled (or when added to an assembled scene), before
//                  any Start; every component, shown or not.
//   OnShown()      whenever the component becomes active (its element shown in the hierarchy and
//                  the component enabled), at once, inside the call that showed it.
//   Start()        once, after the first OnShown, at the start of the next frame and before the
//                  first Update. Start order across components is explicit: lower StartOrder()
//                  first, equal orders in the order the components were added.
//   Update(dt)     every frame while active.
//   FixedUpdate(dt) at the fixed interval (0.02 s by default) while active, as often as elapsed
//                  time asks.
//   OnHidden()     whenever it stops being active. Its deferred routines stop at that moment.
//
// Components never own each other; the scene owns them through their elements.

#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"

#include <string>

namespace engine {

class Element;
class Scene;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Element& GetElement() const { return *_element; }
    bool HasElement() const { return _element != nullptr; }
    // The scene the element belongs to; nullptr while the element is not part of one.
    Scene* GetScene() const;

    // A switched-off component does no steps and (for widgets) draws nothing.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its element shown in the hierarchy.
    bool IsActive() const;

    // Another component of the same element, or nullptr.
    template <class T> T* GetComponent() const;

    // Hands a routine (already run up to its first wait) to the scene. A routine started while
    // this component is inactive, or outside an assembled scene, is dropped: 0 then.
    RoutineScheduler::RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineScheduler::RoutineId id);
    void StopAllRoutines();

    int StartOrder() const { return _startOrder; }
    void SetStartOrder(int order) { _startOrder = order; }

    bool WasStarted() const { return _started; }

    // Whether the component is still animating by itself in its steps (not through tweens or
    // routines, which the scene sees anyway), so the frame loop must not go idle yet.
    virtual bool Busy() const { return false; }

protected:
    virtual void SetUp() {}
    virtual void Start() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void Update(float deltaSeconds) {}
    virtual void FixedUpdate(float fixedDeltaSeconds) {}
    // The layout step, after the fixed steps and before drawing (layout groups use it).
    virtual void Layout() {}

    // Widgets call this when something they draw has changed.
    void RequestRedraw() const;

private:
    friend class Element;
    friend class Scene;

    Element* _element = nullptr;
    bool _enabled = true;
    bool _setUp = false;
    bool _started = false;
    bool _activeNotified = false; // OnShown ran and OnHidden has not yet
    int _startOrder = 0;
    std::uint64_t _sequence = 0; // registration order in the scene
};

} // namespace engine

#include "engine/Element.h"

namespace engine {
template <class T> T* Component::GetComponent() const {
    return _element->GetComponent<T>();
}
} // namespace engine

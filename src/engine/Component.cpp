/*
 * Links a component to its scene for activity changes, routines and redraws. The scene is looked
 * up through the element at each call, so without one these requests do nothing.
 */
#include "engine/Component.h"

#include "engine/Element.h"
#include "engine/Scene.h"

namespace engine {

Scene* Component::GetScene() const {
    return _element ? _element->GetScene() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Changed before the refresh, so IsActive already gives the new answer while the scene reacts.
    _enabled = enabled;
    if (Scene* scene = GetScene()) {
        scene->RefreshActivity(*this);
        scene->RequestRedraw();
    }
}

bool Component::IsActive() const {
    return _enabled && _element && _element->Shown();
}

RoutineScheduler::RoutineId Component::StartRoutine(Routine routine) {
    Scene* scene = GetScene();
    if (scene == nullptr || !IsActive()) {
        return 0; // dropping the routine destroys it
    }
    return scene->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineScheduler::RoutineId id) {
    if (Scene* scene = GetScene()) {
        scene->Routines().Stop(id);
    }
}

void Component::StopAllRoutines() {
    if (Scene* scene = GetScene()) {
        // StartRoutine registers routines with this component as owner, which is the key used
        // here.
        scene->Routines().StopOwner(this);
    }
}

void Component::RequestRedraw() const {
    if (Scene* scene = GetScene()) {
        scene->RequestRedraw();
    }
}

} // namespace engine

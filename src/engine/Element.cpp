/*
 * Keeps an owning tree of named nodes and works out their rectangles on demand. Positions, sizes
 * and scales are not cached: each query climbs through the parents to the root, so a setter stores
 * one value and asks for a redraw. The effective shown flag is the exception, pushed down the
 * subtree when it changes. Changes reach the scene through GetScene; in a tree without a scene
 * they are only stored.
 */
#include "engine/Element.h"

#include "engine/Component.h"
#include "engine/Scene.h"

#include <algorithm>

namespace engine {

Element::Element(std::string name) : _name(std::move(name)) {}

Element::~Element() = default;

Element& Element::AddChild(std::string name) {
    return AddChild(std::make_unique<Element>(std::move(name)));
}

// The child must not be null. The reference is taken first because the move empties the pointer,
// and the shown flags are refreshed before the scene hears of the subtree.
Element& Element::AddChild(std::unique_ptr<Element> child) {
    Element& ref = *child;
    child->_parent = this;
    _children.push_back(std::move(child));
    ref.UpdateShownInHierarchy(_shownInHierarchy);
    if (Scene* scene = GetScene()) {
        scene->Adopted(ref);
    }
    return ref;
}

int Element::SiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The index counts places after the removal: moving A in A, B, C, D to 2 leaves B, C, D and then
// gives B, C, A, D. Out-of-range values are clamped.
void Element::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    const int from = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == index) {
        return;
    }
    auto moved = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(moved));
    if (Scene* scene = GetScene()) {
        scene->InvalidateAll(); // drawing order changed
    }
}

// Empty parts are skipped, so "Panel//Title" equals "Panel/Title" and an empty path gives this
// element. Among equal names the first child wins, with no return to a later one if the rest of
// the path fails there.
Element* Element::Find(std::string_view path) const {
    const Element* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) {
            continue;
        }
        const Element* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == name) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Element*>(current);
}

std::string Element::Path() const {
    std::vector<const Element*> chain;
    // Stops before the element that holds the scene, so the root's own path is empty; without a
    // scene the topmost name is included.
    for (const Element* e = this; e != nullptr && e->_scene == nullptr; e = e->_parent) {
        chain.push_back(e);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->_name;
    }
    return path;
}

Scene* Element::GetScene() const {
    const Element* e = this;
    while (e->_parent != nullptr) {
        e = e->_parent;
    }
    return e->_scene;
}

void Element::SetShown(bool shown) {
    if (_shownSelf == shown) {
        return;
    }
    _shownSelf = shown;
    // The whole subtree must carry its new flags before the scene is told. Under a hidden parent
    // the result stays false.
    UpdateShownInHierarchy(_parent == nullptr ? true : _parent->_shownInHierarchy);
    if (Scene* scene = GetScene()) {
        scene->ActivityChanged(*this);
    }
}

void Element::UpdateShownInHierarchy(bool parentShown) {
    _shownInHierarchy = parentShown && _shownSelf;
    for (auto& child : _children) {
        child->UpdateShownInHierarchy(_shownInHierarchy);
    }
}

void Element::Attach(std::unique_ptr<Component> component) {
    // The owner is set before Register hands the component to the scene.
    component->_element = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    if (Scene* scene = GetScene()) {
        scene->Register(ref);
    }
}

void Element::Visit(const std::function<void(Element&)>& visitor) {
    visitor(*this);
    // Indexing, unlike iterators, survives a visitor that appends children; those are visited too.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->Visit(visitor);
    }
}

void Element::LayoutChanged() {
    if (Scene* scene = GetScene()) {
        scene->RequestRedraw();
    }
}

void Element::SetAnchorMin(Vec2 v) {
    if (!(v == _anchorMin)) {
        _anchorMin = v;
        LayoutChanged();
    }
}
void Element::SetAnchorMax(Vec2 v) {
    if (!(v == _anchorMax)) {
        _anchorMax = v;
        LayoutChanged();
    }
}
void Element::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void Element::SetPivot(Vec2 v) {
    if (!(v == _pivot)) {
        _pivot = v;
        LayoutChanged();
    }
}
void Element::SetAnchoredPosition(Vec2 v) {
    if (!(v == _anchoredPosition)) {
        _anchoredPosition = v;
        LayoutChanged();
    }
}
void Element::SetSizeDelta(Vec2 v) {
    if (!(v == _sizeDelta)) {
        _sizeDelta = v;
        LayoutChanged();
    }
}
void Element::SetLocalScale(Vec3 v) {
    if (!(v == _localScale)) {
        _localScale = v;
        LayoutChanged();
    }
}

// With anchors 0 and 1, a parent 400 wide and a delta of -20, the width is 380. Equal anchors span
// nothing, leaving the delta alone.
Vec2 Element::Size() const {
    if (_parent == nullptr) {
        return _sizeDelta;
    }
    const Vec2 parentSize = _parent->Size();
    return {(_anchorMax.x - _anchorMin.x) * parentSize.x + _sizeDelta.x,
            (_anchorMax.y - _anchorMin.y) * parentSize.y + _sizeDelta.y};
}

Rect Element::LocalRect() const {
    const Vec2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vec2 Element::LocalPosition() const {
    if (_parent == nullptr) {
        return _anchoredPosition;
    }
    const Rect parent = _parent->LocalRect();
    const float refX = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    const float refY = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    // The parent's rectangle starts at minus its pivot offset. For width 400, pivot 0.5, a
    // reference of 0.25 and an anchored x of 10: -200 + 100 + 10 = -90.
    return {parent.x + parent.width * refX + _anchoredPosition.x,
            parent.y + parent.height * refY + _anchoredPosition.y};
}

Vec3 Element::LossyScale() const {
    if (_parent == nullptr) {
        return _localScale;
    }
    const Vec3 p = _parent->LossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

Vec3 Element::WorldPosition() const {
    const Vec2 local = LocalPosition();
    if (_parent == nullptr) {
        return {local.x, local.y, 0.0f};
    }
    const Vec3 origin = _parent->WorldPosition();
    const Vec3 scale = _parent->LossyScale();
    // The offset is in the parent's units, so the parent's scale applies, not this element's own:
    // origin 300, scale 2 and local -90 give 120.
    return {origin.x + scale.x * local.x, origin.y + scale.y * local.y, 0.0f};
}

void Element::SetWorldPosition(Vec3 position) {
    if (_parent == nullptr) {
        SetAnchoredPosition({position.x, position.y});
        return;
    }
    const Vec3 origin = _parent->WorldPosition();
    const Vec3 scale = _parent->LossyScale();
    // Inverts WorldPosition. A zero scale cannot be divided by, so that axis takes local 0.
    const Vec2 local{scale.x != 0.0f ? (position.x - origin.x) / scale.x : 0.0f,
                     scale.y != 0.0f ? (position.y - origin.y) / scale.y : 0.0f};
    const Vec2 current = LocalPosition();
    // Adding the difference keeps the anchor reference out of the sum. In the example above, a
    // target of 140 gives local -80, so the anchored x goes from 10 to 20.
    SetAnchoredPosition(_anchoredPosition + (local - current));
}

Rect Element::WorldRect() const {
    const Vec3 origin = WorldPosition();
    const Vec3 scale = LossyScale();
    const Rect local = LocalRect();
    float x0 = origin.x + local.x * scale.x, x1 = origin.x + local.xMax() * scale.x;
    float y0 = origin.y + local.y * scale.y, y1 = origin.y + local.yMax() * scale.y;
    // A negative scale mirrors the edges; swapping them keeps width and height from turning
    // negative.
    if (x1 < x0) {
        std::swap(x0, x1);
    }
    if (y1 < y0) {
        std::swap(y0, y1);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Element::ScreenRect(int screenHeight) const {
    const Rect w = WorldRect();
    // The top edge becomes the y origin: on a screen 1000 high, y 100 with height 50 gives 850.
    return {w.x, static_cast<float>(screenHeight) - w.yMax(), w.width, w.height};
}

} // namespace engine

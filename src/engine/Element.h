#pragma once
// An element of the scene graph: a name, a shown flag, a parent and ordered children, a layout
// rectangle and components. Elements own their children and their components.
//
// Layout rectangle (as anchored user-interface layouts work): anchors are fractions of the parent's
// rectangle; the pivot is a fraction of the element's own rectangle; the anchored position is the
// pivot's offset from the anchor reference point (the point between the anchors chosen by the
// pivot); the size relative to anchors (SizeDelta) is added to the anchors' span. Units are layout
// units of the parent; world positions are screen pixels with y growing upwards.

#include "engine/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Scene;

class Element {
public:
    explicit Element(std::string name);
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    ~Element();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // --- hierarchy --------------------------------------------------------------------------
    Element* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<Element>>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    Element& Child(std::size_t index) const { return *_children.at(index); }
    Element& AddChild(std::string name);
    Element& AddChild(std::unique_ptr<Element> child);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves this element to the first place among its siblings (it is then drawn first and laid
    // out first by a layout group).
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by a path of names relative to this element ("Panel/Title"); nullptr if none.
    Element* Find(std::string_view path) const;
    // Names from the top element below the scene's root down to this one, joined with '/'.
    std::string Path() const;
    Scene* GetScene() const;

    // --- shown / hidden -------------------------------------------------------------------------
    bool ShownSelf() const { return _shownSelf; }
    // Shown itself and every ancestor shown.
    bool Shown() const { return _shownInHierarchy; }
    // Showing runs OnShown of every component that becomes active beneath, at once; hiding runs
    // OnHidden and stops their routines.
    void SetShown(bool shown);

    // --- components ----------------------------------------------------------------------------
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : _children) {
            if (T* t = child->GetComponentInChildren<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Visits this element and its descendants depth first, parents before children.
    void Visit(const std::function<void(Element&)>& visitor);

    // --- layout rectangle ----------------------------------------------------------------------
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec3 LocalScale() const { return _localScale; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredX(float x) { SetAnchoredPosition({x, _anchoredPosition.y}); }
    void SetAnchoredY(float y) { SetAnchoredPosition({_anchoredPosition.x, y}); }
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec3 v);

    // The size in layout units: anchors' span of the parent plus SizeDelta.
    Vec2 Size() const;
    // The local rectangle around the pivot: x = -pivot.x * width, y = -pivot.y * height.
    Rect LocalRect() const;
    // The pivot's position in the parent's local space (relative to the parent's pivot).
    Vec2 LocalPosition() const;
    // The pivot in screen pixels (y up); z is always 0.
    Vec3 WorldPosition() const;
    // Moves the element so that its pivot lands on the given world position.
    void SetWorldPosition(Vec3 position);
    // The product of the scales from the root down to this element.
    Vec3 LossyScale() const;
    // The rectangle in screen pixels, y up.
    Rect WorldRect() const;
    // The rectangle in renderer pixels (top-left origin) of a screen of the given height.
    Rect ScreenRect(int screenHeight) const;

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void UpdateShownInHierarchy(bool parentShown);
    void LayoutChanged();

    std::string _name;
    Element* _parent = nullptr;
    Scene* _scene = nullptr; // only set on the scene's root
    std::vector<std::unique_ptr<Element>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _shownSelf = true;
    bool _shownInHierarchy = true;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100.0f, 100.0f};
    Vec3 _localScale{1.0f, 1.0f, 1.0f};
};

} // namespace engine

/*
 * Keeps the list of components and drives it frame by frame: it turns input into clicks, drags and
 * focus, steps updates, routines and tweens, then repaints the parts of the screen that changed.
 * Register, Adopted and ActivityChanged lead a component through SetUp, OnShown and OnHidden;
 * RunStarts later gives it Start, and Update and FixedUpdate wait for that. Draw compares a fresh
 * list of draw items with _onScreen to find the areas to repaint. The element tree owns the
 * components, while _components, _focused, _hovered and the touch records hold plain pointers into
 * it.
 */
#include "engine/Scene.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/KeyBinding.h"
#include "engine/ParticleEffect.h"
#include "engine/ScrollRect.h"
#include "engine/TextField.h"

#include <algorithm>
#include <cmath>

namespace engine {

Scene::Scene(std::unique_ptr<Clock> clock)
    : _root(std::make_unique<Element>("Canvas")),
      _clock(clock ? std::move(clock) : std::make_unique<SystemClock>()) {
    _root->_scene = this;
    _root->SetPivot({0, 0});
    _root->SetAnchors({0, 0}, {0, 0});
    _canvas = &_root->AddComponent<Canvas>();
    // Comes last because it works through _canvas. Passing the default size back in derives the
    // scale factor and the root's size before a real screen size is known.
    SetScreenSize(_screenWidth, _screenHeight);
}

Scene::~Scene() = default;

void Scene::SetScreenSize(int width, int height) {
    // At least one pixel each way, so a minimized or zero-sized window still gives the canvas a
    // usable size.
    _screenWidth = std::max(1, width);
    _screenHeight = std::max(1, height);
    _canvas->SetScaleFactor(_canvas->ComputeScaleFactor(_screenWidth, _screenHeight));
    ApplyCanvas();
}

void Scene::ApplyCanvas() {
    const float s = _canvas->ScaleFactor();
    _root->SetLocalScale({s, s, 1.0f});
    // The size is in layout units, and the root's scale turns it back into pixels: 1080 pixels at
    // scale 2 give a root 540 units wide. The scale factor must not be zero here.
    _root->SetSizeDelta({_screenWidth / s, _screenHeight / s});
    _root->SetAnchoredPosition({0, 0});
    InvalidateAll();
}

void Scene::SetClock(std::unique_ptr<Clock> clock) {
    // A null clock is ignored and the current one stays, because GetClock and RunFrame dereference
    // _clock without a check.
    if (clock) {
        _clock = std::move(clock);
    }
}

void Scene::SetRenderer(Renderer* renderer) {
    _renderer = renderer;
    InvalidateAll();
}

bool Scene::IsComponentActive(const Component& c) {
    return c.IsActive();
}

// Before assembly a component is just queued for Assemble. Afterwards it is set up on the spot
// and, if active, shown; its Start still waits for the next RunStarts.
void Scene::Register(Component& component) {
    component._sequence = _nextSequence++;
    _components.push_back(&component);
    if (_assembled && !component._setUp) {
        component._setUp = true;
        component.SetUp();
        RefreshActivity(component);
    }
}

// Takes in a whole subtree in two passes: each new component is set up before ActivityChanged
// shows the active ones, so an OnShown can rely on its neighbours in the subtree. The pointers are
// gathered first, so a SetUp that alters the tree does not disturb the visit.
void Scene::Adopted(Element& subtree) {
    std::vector<Component*> added;
    subtree.Visit([&](Element& e) {
        for (const auto& c : e._components) {
            c->_sequence = _nextSequence++;
            _components.push_back(c.get());
            added.push_back(c.get());
        }
    });
    if (!_assembled) {
        return;
    }
    for (Component* c : added) {
        if (!c->_setUp) {
            c->_setUp = true;
            c->SetUp();
        }
    }
    ActivityChanged(subtree);
    RequestRedraw();
}

void Scene::Assemble() {
    if (_assembled) {
        return;
    }
    // Set before the loop, so that a component added during a SetUp takes the immediate path in
    // Register. The loop reads the size afresh each turn, meets that component later and skips it
    // by its _setUp flag.
    _assembled = true;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (!c->_setUp) {
            c->_setUp = true;
            c->SetUp();
        }
    }
    ActivityChanged(*_root);
}

// The layout step of the shown elements, in tree order. A hidden element hides its children
// too, so its subtree is skipped whole (the hidden pages are most of the tree). Index loops: a
// layout step may add children or components.
void Scene::LayoutShown(Element& e) {
    if (!e.Shown()) {
        return;
    }
    for (std::size_t i = 0; i < e._components.size(); ++i) {
        if (e._components[i]->IsActive()) {
            e._components[i]->Layout();
        }
    }
    for (std::size_t i = 0; i < e._children.size(); ++i) {
        LayoutShown(*e._children[i]);
    }
}

// Compares the present activity with the last one announced, so OnShown and OnHidden alternate and
// repeated calls do nothing. The flag flips before the callback, which keeps a nested call from
// announcing the same change twice.
void Scene::RefreshActivity(Component& c) {
    if (!_assembled || !c._setUp) {
        return;
    }
    const bool active = c.IsActive();
    if (active && !c._activeNotified) {
        c._activeNotified = true;
        c.OnShown();
    } else if (!active && c._activeNotified) {
        c._activeNotified = false;
        // Routines stop before OnHidden runs, so one that OnHidden itself starts is not stopped by
        // this call.
        _routines.StopOwner(&c);
        c.OnHidden();
    }
}

// Announces changes from the top down: an element's own components come before those of its
// children. The redraw is requested even if no component changed state.
void Scene::ActivityChanged(Element& subtree) {
    if (!_assembled) {
        return;
    }
    RequestRedraw();
    // Index loops: a shown step may add children or components.
    for (std::size_t i = 0; i < subtree._components.size(); ++i) {
        RefreshActivity(*subtree._components[i]);
    }
    for (std::size_t i = 0; i < subtree._children.size(); ++i) {
        ActivityChanged(*subtree._children[i]);
    }
}

void Scene::InvalidateAll() {
    // Both flags are needed: _redrawRequested makes RunFrame call Draw, and _fullRedraw makes Draw
    // ignore what _onScreen remembers.
    _fullRedraw = true;
    _redrawRequested = true;
}

void Scene::RunStarts() {
    // A Start may add or show further components, and the next round picks those up within the
    // same frame. The limit of 16 rounds ends a chain that keeps producing new ones; what is left
    // waits for the next frame, which NeedsFrame asks for.
    for (int round = 0; round < 16; ++round) {
        std::vector<Component*> pending;
        for (Component* c : _components) {
            if (c->_setUp && !c->_started && c->IsActive()) {
                pending.push_back(c);
            }
        }
        if (pending.empty()) {
            return;
        }
        // Lower start order goes first, then the order added. Components with orders 0, -5 and 0,
        // added in that sequence, start as second, first, third.
        std::stable_sort(
            pending.begin(), pending.end(), [](const Component* a, const Component* b) {
                return a->_startOrder != b->_startOrder ? a->_startOrder < b->_startOrder
                                                        : a->_sequence < b->_sequence;
            });
        for (Component* c : pending) {
            // Checked again because an earlier Start in this round may have hidden the component.
            // It then stays unstarted until it is active in a later round or frame.
            if (!c->_started && c->IsActive()) {
                c->_started = true;
                c->Start();
            }
        }
    }
}

Element* Scene::HitTest(Vec2 point) const {
    // The last shown element in drawing order whose rectangle holds the point and which carries
    // a raycast target (a graphic that takes touches, or a button), inside every clipping view.
    Element* hit = nullptr;
    std::function<void(Element&)> visit = [&](Element& e) {
        if (!e.Shown()) {
            return;
        }
        const bool inside = e.WorldRect().Contains(point);
        // A point outside a scroll view rules out its whole subtree. For other elements the
        // children are still visited, since they may reach beyond their parent's rectangle.
        if (e.GetComponent<ScrollRect>() != nullptr && !inside) {
            return; // clipped away
        }
        if (inside) {
            for (const auto& c : e.Components()) {
                if (!c->IsActive()) {
                    continue;
                }
                auto* g = dynamic_cast<Graphic*>(c.get());
                if ((g != nullptr && g->RaycastTarget()) || dynamic_cast<Button*>(c.get()) ||
                    dynamic_cast<ScrollRect*>(c.get()) || dynamic_cast<TextField*>(c.get())) {
                    // Later matches overwrite earlier ones, so a child beats its parent and a
                    // later sibling beats an earlier one.
                    hit = &e;
                    break;
                }
            }
        }
        for (const auto& child : e.Children()) {
            visit(*child);
        }
    };
    visit(*_root);
    return hit;
}

float Scene::DragThresholdPixels() const {
    const float scale = _canvas != nullptr ? _canvas->ScaleFactor() : 1.0f;
    // With 8 units and a scale of 1.5 the threshold is 12 pixels. A scale that is not positive
    // counts as 1, so the threshold does not collapse to zero.
    return DragThresholdUnits * (scale > 0.0f ? scale : 1.0f);
}

void Scene::ProcessPointers() {
    const float threshold = DragThresholdPixels();
    for (const Touch& t : _input.Touches()) {
        Pointer& p = _pointers[t.fingerId];
        switch (t.phase) {
        case TouchPhase::Began: {
            // Finger ids can be reused, so a new touch starts from a blank record instead of
            // inheriting the last gesture.
            p = Pointer{};
            p.start = t.position;
            {
                Element* hit = HitTest(t.position);
                TextField* field = hit != nullptr ? hit->GetComponent<TextField>() : nullptr;
                _focused = field != nullptr && field->IsActive() ? field : nullptr;
            }
            // Climbs from the hit element and keeps the nearest usable button and the nearest
            // active scroll view. The climb ends at that scroll view, so a button that encloses it
            // is not pressed by touches inside it.
            for (Element* e = HitTest(t.position); e != nullptr; e = e->Parent()) {
                if (p.press == nullptr && p.scroll == nullptr) {
                    if (auto* b = e->GetComponent<Button>();
                        b && b->IsActive() && b->Interactable()) {
                        p.press = b;
                    }
                }
                if (auto* s = e->GetComponent<ScrollRect>(); s && s->IsActive()) {
                    p.scroll = s;
                    break;
                }
            }
            if (p.press != nullptr) {
                p.press->SetPressed(true);
            }
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // Measured from where the touch began, not from its last position, so slow movement
            // adds up. At a threshold of 8 pixels, an offset of (6, 8) is 10 long and counts as a
            // drag.
            const Vec2 d = t.position - p.start;
            const bool beyond = std::hypot(d.x, d.y) >= threshold;
            if (beyond && p.press != nullptr) {
                // One gesture does one thing: a press that travels is a swipe or a drag now.
                p.press->SetPressed(false);
                p.press = nullptr;
            }
            if (!p.dragging && p.scroll != nullptr && beyond) {
                p.dragging = true;
                if (p.scroll->IsActive()) {
                    // The drag begins at the original touch point and Drag follows at once with
                    // the current one, so the view is told of the whole travel, including the part
                    // below the threshold.
                    p.scroll->BeginDrag(p.start);
                }
            }
            if (p.dragging && p.scroll->IsActive()) {
                p.scroll->Drag(t.position);
            }
            if (p.press != nullptr) {
                // Sliding off the button within the threshold releases its look but keeps p.press,
                // so sliding back presses it again.
                p.press->SetPressed(p.press->HitTest(t.position));
            }
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (p.press != nullptr) {
                p.press->SetPressed(false);
            }
            // A drag ends without a click. Otherwise the click needs a real end, not a cancel,
            // with the finger still on the button.
            if (p.dragging) {
                if (p.scroll->IsActive()) {
                    p.scroll->EndDrag(t.position);
                }
            } else if (t.phase == TouchPhase::Ended && p.press != nullptr &&
                       p.press->HitTest(t.position)) {
                p.press->Click();
            }
            // Erased last, because p refers to this map entry. An end without a beginning finds a
            // blank record, does nothing and is removed here too.
            _pointers.erase(t.fingerId);
            break;
        }
    }
}

void Scene::ProcessHover() {
    // The hit test is repeated only when the input reports a new hover version. NeedsFrame makes
    // the same comparison to wake the scene for it.
    if (_input.HoverVersion() == _hoverVersion) {
        return;
    }
    _hoverVersion = _input.HoverVersion();
    Button* over = nullptr;
    // Without a hover position, over stays null and the previous button loses its hover below.
    if (const auto& at = _input.HoverPosition()) {
        for (Element* e = HitTest(*at); e != nullptr && over == nullptr; e = e->Parent()) {
            if (auto* b = e->GetComponent<Button>(); b && b->IsActive() && b->Interactable()) {
                over = b;
            }
        }
    }
    if (over != _hovered) {
        // The old button may have been removed with its element since; it is only looked up
        // among the scene's live components.
        if (_hovered != nullptr) {
            for (Component* c : _components) {
                if (c == _hovered) {
                    _hovered->SetHovered(false);
                    break;
                }
            }
        }
        _hovered = over;
        if (over != nullptr) {
            over->SetHovered(true);
        }
    }
}

TextField* Scene::ActiveFocus() const {
    // A field that is hidden or disabled counts as no focus, though _focused itself stays set
    // until ProcessKeys clears it.
    return _focused != nullptr && _focused->IsActive() ? _focused : nullptr;
}

bool Scene::PressKey(std::string_view name) {
    // Keys other than these two fall through to the buttons and bindings even while a field has
    // the focus.
    if (TextField* field = ActiveFocus()) {
        if (name == "Backspace") {
            field->Backspace();
            return true;
        }
        if (name == "Return") {
            field->Submit();
            return true;
        }
    }
    // The topmost taker in drawing order wins, so a popup's Escape beats the page's beneath.
    Button* button = nullptr;
    KeyBinding* binding = nullptr;
    _root->Visit([&](Element& e) {
        if (!e.Shown()) {
            return;
        }
        for (const auto& c : e.Components()) {
            if (!c->IsActive()) {
                continue;
            }
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->Interactable()) {
                for (const auto& key : b->Keys()) {
                    if (key == name) {
                        // Each match replaces the earlier one of either kind, so at most one of
                        // the two pointers is set after the visit. Acting on it waits until then,
                        // so a handler may change the tree.
                        button = b;
                        binding = nullptr;
                    }
                }
            } else if (auto* k = dynamic_cast<KeyBinding*>(c.get()); k && k->Binds(name)) {
                binding = k;
                button = nullptr;
            }
        }
    });
    if (button != nullptr) {
        button->Click();
        return true;
    }
    if (binding != nullptr) {
        return binding->Press(name);
    }
    return false;
}

void Scene::ProcessKeys() {
    if (_focused != nullptr && !_focused->IsActive()) {
        _focused = nullptr;
    }
    for (const std::string& key : _input.KeysDown()) {
        PressKey(key);
    }
    for (const std::string& text : _input.TextTyped()) {
        // Looked up again for each text, since a key handled above or an earlier text may have
        // moved or ended the focus.
        if (TextField* field = ActiveFocus()) {
            field->Type(text);
        }
    }
}

void Scene::ProcessWheel() {
    // The wheel turns the innermost shown scroll view under the pointer.
    for (const Input::WheelTurn& turn : _input.WheelTurns()) {
        for (Element* e = HitTest(turn.position); e != nullptr; e = e->Parent()) {
            if (auto* s = e->GetComponent<ScrollRect>(); s && s->IsActive()) {
                s->Wheel(turn.notches);
                break;
            }
        }
    }
}

void Scene::RunFrame(double deltaSeconds) {
    if (!_assembled) {
        Assemble();
    }
    // The frame number and times move on first, so that starts, input handlers and routines in
    // this frame all see the new values.
    ++_frame;
    _deltaTime = static_cast<float>(deltaSeconds);
    _time += deltaSeconds;
    _clock->Advance(deltaSeconds);
    _routines.SetFrame(_frame);
    _routines.SetTime(_time);
    _tweens.SetFrame(_frame);

    RunStarts();
    _input.BeginFrame();
    ProcessPointers();
    ProcessHover();
    ProcessKeys();
    ProcessWheel();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        // A component added during this loop has not started yet, so its first Update comes after
        // RunStarts in a later frame.
        if (c->_started && c->IsActive()) {
            c->Update(_deltaTime);
        }
    }
    _routines.RunFrameStep(_frame, _time);
    _tweens.Update(_deltaTime, _frame);
    // A long pause (the process slept) does not turn into a burst of fixed steps.
    _fixedAccumulator += std::min(deltaSeconds, 0.25);
    // Whole intervals are used up and the rest is carried over: 0.05 s at an interval of 0.02 s
    // gives two steps and leaves 0.01 s. The small tolerance keeps rounding from delaying a step
    // that is just due.
    while (_fixedAccumulator + 1e-9 >= _fixedDeltaTime) {
        _fixedAccumulator -= _fixedDeltaTime;
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i];
            if (c->_started && c->IsActive()) {
                c->FixedUpdate(_fixedDeltaTime);
            }
        }
    }
    LayoutShown(*_root);
    if (_redrawRequested) {
        // Cleared before drawing, so a request made during Draw or by an end-of-frame routine
        // survives for the next frame.
        _redrawRequested = false;
        Draw();
    }
    _routines.SetTime(_time);
    _routines.RunEndOfFrame(_frame);
}

bool Scene::NeedsFrame() const {
    // The scene-wide flags are tested first, which often saves the walk over the components.
    if (_redrawRequested || _input.Busy() || _routines.WantsNextFrame() || _tweens.Active() ||
        !_assembled || _input.HoverVersion() != _hoverVersion) {
        return true;
    }
    for (Component* c : _components) {
        if (!c->IsActive()) {
            continue;
        }
        // An active component that has not started needs a frame, because its Start runs nowhere
        // but in RunStarts.
        if (!c->_started) {
            return true;
        }
        if (auto* s = dynamic_cast<ScrollRect*>(c); s && s->Moving()) {
            return true;
        }
        if (auto* p = dynamic_cast<ParticleEffect*>(c); p && p->Busy()) {
            return true;
        }
        if (auto* a = dynamic_cast<Animator*>(c); a && a->Animating()) {
            return true;
        }
        if (c->Busy()) {
            return true;
        }
    }
    return false;
}

// Appends the visible graphics in drawing order, parent before children, which Draw relies on when
// it looks for the topmost cover. The clip is passed by value, so narrowing it for one subtree
// leaves the siblings alone.
void Scene::CollectDrawItems(Element& element, IntRect clip, std::vector<DrawItem>& out) const {
    if (!element.Shown()) {
        return;
    }
    const int h = _screenHeight;
    for (const auto& c : element._components) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g == nullptr || !c->IsActive()) {
            continue;
        }
        std::vector<Rect> areas;
        g->AppendDrawAreas(h, areas);
        DrawItem item{g, {}, {}, clip, g->Version(), {}};
        for (const Rect& area : areas) {
            const IntRect pixels = CoveringPixels(area).Intersection(clip);
            if (!pixels.Empty()) {
                item.areas.push_back(pixels);
                item.bounds = item.bounds.Union(pixels);
            }
        }
        if (item.bounds.Empty()) {
            continue; // off screen or clipped away: not even its picture is loaded
        }
        if (_renderer != nullptr && g->Opaque(*_renderer, h)) {
            // Only whole pixels inside the rectangle count as covered.
            const Rect r = g->DrawBounds(h);
            // Rounds inward: a rectangle from 10.4 to 20.6 covers pixels 11 to 19 fully, so x0 is
            // 11, x1 is 20 and the width 9. Counting the edge pixels would leave out what shows
            // through them.
            const int x0 = static_cast<int>(std::ceil(r.x)), y0 = static_cast<int>(std::ceil(r.y));
            const int x1 = static_cast<int>(std::floor(r.xMax()));
            const int y1 = static_cast<int>(std::floor(r.yMax()));
            if (x1 > x0 && y1 > y0) {
                item.opaque = IntRect{x0, y0, x1 - x0, y1 - y0}.Intersection(clip);
            }
        }
        out.push_back(std::move(item));
    }
    // Narrowed after the element's own graphics were collected, so a scroll view clips its
    // children but not its own background.
    if (element.GetComponent<ScrollRect>() != nullptr) {
        clip = clip.Intersection(CoveringPixels(element.ScreenRect(h)));
    }
    for (const auto& child : element._children) {
        CollectDrawItems(*child, clip, out);
    }
}

void Scene::Draw() {
    // Returns with _fullRedraw and _onScreen untouched.
    if (_renderer == nullptr) {
        return;
    }
    const IntRect screen{0, 0, _renderer->Width(), _renderer->Height()};
    std::vector<DrawItem> items;
    CollectDrawItems(*_root, screen, items);

    std::vector<IntRect> dirty;
    if (_fullRedraw) {
        dirty.push_back(screen);
    } else {
        std::unordered_map<const Graphic*, bool> seen;
        for (const DrawItem& item : items) {
            auto it = _onScreen.find(item.graphic);
            if (it == _onScreen.end()) {
                // A graphic that was not on screen before uncovers nothing, so its new areas are
                // enough.
                dirty.insert(dirty.end(), item.areas.begin(), item.areas.end());
            } else {
                seen[item.graphic] = true;
                const DrawItem& old = it->second;
                if (old.areas != item.areas || !(old.clip == item.clip) ||
                    old.version != item.version) {
                    // A moved or changed graphic dirties both places: the old one to bring back
                    // what lay beneath, the new one to show it.
                    dirty.insert(dirty.end(), old.areas.begin(), old.areas.end());
                    dirty.insert(dirty.end(), item.areas.begin(), item.areas.end());
                }
            }
        }
        // Graphics gone since the last drawing leave their old areas to be repainted. The map's
        // key serves as an identity here and is not dereferenced, since the graphic may no longer
        // exist.
        for (const auto& [graphic, old] : _onScreen) {
            if (!seen.count(graphic)) {
                dirty.insert(dirty.end(), old.areas.begin(), old.areas.end());
            }
        }
    }
    // Merge areas that overlap, or lie so close that one area costs less than two (every area
    // redraws whatever crosses it); many scattered ones become their bounding box.
    std::erase_if(dirty, [](const IntRect& r) { return r.Empty(); });
    constexpr long long perAreaCost = 64 * 64; // pixels a separate area is worth
    // Starts over after each merge, because the grown area may now reach one already compared.
    // Each merge removes an entry, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < dirty.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < dirty.size(); ++j) {
                // Two 10 by 10 squares in one row spanning 400 pixels join into 4000 pixels, below
                // 100 + 100 + 4096, and merge; spanning 500 they make 5000 and stay apart.
                const long long joined = dirty[i].Union(dirty[j]).Area();
                if (dirty[i].Intersects(dirty[j]) ||
                    joined <= dirty[i].Area() + dirty[j].Area() + perAreaCost) {
                    dirty[i] = dirty[i].Union(dirty[j]);
                    dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (dirty.size() > 32) {
        IntRect all;
        for (const IntRect& r : dirty) {
            all = all.Union(r);
        }
        dirty = {all};
    }
    _fullRedraw = false;
    // Recorded before the early return below, so the next comparison starts from this list even
    // when nothing needed painting. In that case nothing is presented or counted either.
    _onScreen.clear();
    for (const DrawItem& item : items) {
        _onScreen[item.graphic] = item;
    }
    if (dirty.empty()) {
        return;
    }
    _lastRedrawnPixels = 0;
    for (const IntRect& area0 : dirty) {
        const IntRect area = area0.Intersection(screen);
        if (area.Empty()) {
            continue;
        }
        _lastRedrawnPixels += area.Area();
        // Start from the topmost item that covers the whole area opaquely: nothing below it
        // shows, so neither the clearing nor the items beneath need drawing.
        std::size_t first = 0;
        for (std::size_t i = items.size(); i-- > 0;) {
            const IntRect& o = items[i].opaque;
            if (!o.Empty() && o.Intersection(area) == area) {
                first = i;
                break;
            }
        }
        _renderer->SetClip(area);
        // A first of 0 means either that item 0 covers the area or that no item does; the second
        // test tells them apart, and only the latter needs clearing.
        if (first == 0 && (items.empty() || !(items[0].opaque.Intersection(area) == area))) {
            _renderer->Clear(area, BackgroundColor);
        }
        for (std::size_t i = first; i < items.size(); ++i) {
            const DrawItem& item = items[i];
            // The bounds reject most items cheaply; the separate areas then rule out a graphic
            // whose bounds span the dirty area while its parts miss it.
            if (!item.bounds.Intersects(area) ||
                std::none_of(item.areas.begin(), item.areas.end(),
                             [&](const IntRect& a) { return a.Intersects(area); })) {
                continue;
            }
            // The clip confines the painting to the dirty area, so pixels outside it keep their
            // earlier content.
            _renderer->SetClip(area.Intersection(item.clip));
            item.graphic->Draw(*_renderer, _screenHeight);
        }
    }
    _renderer->SetClip({});
    _renderer->Present();
    ++_drawnFrames;
}

RgbImage Scene::CaptureScreen() {
    return _renderer ? _renderer->ReadPixels() : RgbImage{};
}

} // namespace engine

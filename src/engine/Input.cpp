/*
 * Queues raw pointer events and turns them into a touch list once per frame. BeginFrame first
 * publishes the keys, text and wheel turns gathered since the last call, drops finished touches
 * and resets the others, then applies the pointer events in arrival order. An event that would
 * hide a phase the frame has yet to show is put off, together with all later events of the same
 * finger. Those put off become the start of the next frame's queue.
 */
#include "engine/Input.h"

#include <algorithm>
#include <set>

namespace engine {

void Input::PointerDown(std::int64_t id, Vec2 position) {
    _queue.push_back({Kind::Down, id, position});
}
void Input::PointerMove(std::int64_t id, Vec2 position) {
    _queue.push_back({Kind::Move, id, position});
}
void Input::PointerUp(std::int64_t id, Vec2 position) {
    _queue.push_back({Kind::Up, id, position});
}
void Input::PointerCancel(std::int64_t id) {
    _queue.push_back({Kind::Cancel, id, {}});
}

// The pointer leads into _touches, so it must not be kept across an insertion or removal.
Touch* Input::Find(std::int64_t id) {
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [id](const Touch& t) { return t.fingerId == id; });
    return it == _touches.end() ? nullptr : &*it;
}

void Input::BeginFrame() {
    // Swapping and then clearing shows each key for exactly one frame and keeps the buffers'
    // storage for reuse.
    _keys.swap(_keyQueue);
    _keyQueue.clear();
    _text.swap(_textQueue);
    _textQueue.clear();
    _wheel.swap(_wheelQueue);
    _wheelQueue.clear();
    // Touches that ended last frame leave the list; the rest start out stationary.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::set<std::int64_t> changed; // touches whose phase already changed this frame
    std::deque<Event> later;
    while (!_queue.empty()) {
        Event e = _queue.front();
        _queue.pop_front();
        Touch* t = Find(e.id);
        const bool blocked = changed.count(e.id) > 0;
        switch (e.kind) {
        case Kind::Down:
            // A finger that lifted this frame stays listed as Ended until the next BeginFrame, so
            // a new press with the same id waits until then.
            if (t != nullptr || blocked) {
                later.push_back(e);
                break;
            }
            _touches.push_back({e.id, TouchPhase::Began, e.position, {}});
            changed.insert(e.id);
            break;
        case Kind::Move:
            if (t == nullptr) {
                if (blocked) {
                    later.push_back(e);
                }
                break; // a move with no touch down (a hovering mouse) is no touch
            }
            if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended) {
                // Keep the Began frame's position; the movement shows on the next frame.
                later.push_back(e);
                break;
            }
            // Several moves in one frame add up: from x 10 to 12 to 15 gives a delta of 5.
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            t->position = e.position;
            // A move to the same spot leaves the touch Stationary.
            if (t->deltaPosition.x != 0.0f || t->deltaPosition.y != 0.0f) {
                t->phase = TouchPhase::Moved;
            }
            break;
        case Kind::Up:
        case Kind::Cancel:
            if (t == nullptr) {
                if (blocked) {
                    later.push_back(e);
                }
                break;
            }
            // A touch that moved this frame shows Moved first and ends on the next one.
            if (blocked || t->phase == TouchPhase::Moved) {
                later.push_back(e);
                break;
            }
            if (e.kind == Kind::Up) {
                // The last stretch up to the release point is counted here. A cancel carries no
                // position, so the touch keeps its last one.
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
            }
            t->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            changed.insert(e.id);
            break;
        }
        if (!later.empty() && later.back().id == e.id) {
            // Everything after a deferred event of the same finger waits too, keeping order.
            std::deque<Event> rest;
            for (const Event& q : _queue) {
                (q.id == e.id ? later : rest).push_back(q);
            }
            _queue.swap(rest);
        }
    }
    // The queue is empty by now, so the swap leaves only the postponed events, and new arrivals
    // line up behind them.
    _queue.swap(later);
}

} // namespace engine

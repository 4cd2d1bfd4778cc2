/*
 * Keeps a list of running tweens and feeds their eased values to apply callbacks. To adds an entry
 * stamped with the current frame, Kill only marks entries, and Update advances those from earlier
 * frames, removes the marked ones and finally runs the completion callbacks. The Do... helpers
 * find the manager through the widget's scene and start from the widget's present value, so a
 * replaced tween carries on without a jump.
 */
#include "engine/Tween.h"

#include "engine/Element.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Slider.h"

#include <algorithm>

namespace engine {

float ApplyEase(Ease ease, float t) {
    // Inputs outside 0 to 1 are held at the ends. Halfway, at 0.5, OutQuad gives 0.75, InOutQuad
    // 0.5 and OutCubic 0.875.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    }
    return t;
}

TweenManager::TweenId TweenManager::To(const void* target, TweenProperty property, float from,
                                       float to, float duration, std::function<void(float)> apply,
                                       Ease ease) {
    // Custom tweens are exempt, so several can run on one target at the same time.
    if (property != TweenProperty::Custom) {
        Kill(target, property);
    }
    if (duration <= 0.0f) {
        apply(to);
        // Ids start at 1, so 0 never names a tween and passing it to OnComplete does nothing.
        return 0;
    }
    apply(from);
    const TweenId id = _nextId++;
    // The frame stamp keeps Update from moving the tween in the frame in which it was started.
    _tweens.push_back(
        {id, target, property, from, to, duration, 0.0f, ease, std::move(apply), {}, _frame});
    return id;
}

// Must be called while the tween is still in the list; an unknown or finished id is ignored. A
// second call replaces the first callback.
void TweenManager::OnComplete(TweenId id, std::function<void()> done) {
    for (Tween& t : _tweens) {
        if (t.id == id) {
            t.done = std::move(done);
            return;
        }
    }
}

// Marks instead of erasing, so a callback may kill tweens while Update walks the list by index. A
// killed tween does not run its completion callback.
void TweenManager::Kill(const void* target) {
    for (Tween& t : _tweens) {
        if (t.target == target) {
            t.killed = true;
        }
    }
}

void TweenManager::Kill(const void* target, TweenProperty property) {
    for (Tween& t : _tweens) {
        if (t.target == target && t.property == property) {
            t.killed = true;
        }
    }
}

bool TweenManager::IsTweening(const void* target, TweenProperty property) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const Tween& t) {
        return !t.killed && t.target == target && t.property == property;
    });
}

std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const Tween& t) { return !t.killed; }));
}

void TweenManager::Update(float dt, std::uint64_t frame) {
    _frame = frame;
    std::vector<std::function<void()>> completed;
    // Index loop: an apply callback may start new tweens (they wait for the next frame).
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count && i < _tweens.size(); ++i) {
        if (_tweens[i].killed || _tweens[i].frame >= frame) {
            continue;
        }
        _tweens[i].elapsed += dt;
        const float t = std::min(1.0f, _tweens[i].elapsed / _tweens[i].duration);
        // The last step uses the target itself, free of rounding. Before that, fading from 0 to 1
        // over 0.3 s with OutQuad gives 0.75 after 0.15 s.
        const float value = t >= 1.0f ? _tweens[i].to
                                      : _tweens[i].from + (_tweens[i].to - _tweens[i].from) *
                                                              ApplyEase(_tweens[i].ease, t);
        // Calling a copy also matters when the callback starts a tween: the vector may then
        // reallocate and destroy the stored function while it runs.
        auto apply = _tweens[i].apply; // the callback may replace this very tween
        apply(value);
        // Checked again because the callback may have killed this tween, which then must not count
        // as completed.
        if (t >= 1.0f && i < _tweens.size() && !_tweens[i].killed) {
            _tweens[i].killed = true;
            if (_tweens[i].done) {
                completed.push_back(std::move(_tweens[i].done));
            }
        }
    }
    // Finished tweens leave the list before the completion callbacks run, so those callbacks can
    // start new tweens without disturbing a loop over it.
    std::erase_if(_tweens, [](const Tween& t) { return t.killed; });
    for (auto& done : completed) {
        done();
    }
}

namespace {
TweenManager* ManagerOf(const Element& element) {
    Scene* scene = element.GetScene();
    return scene ? &scene->Tweens() : nullptr;
}
} // namespace

TweenManager::TweenId DoFade(Graphic& graphic, float to, float duration) {
    TweenManager* m = ManagerOf(graphic.GetElement());
    if (m == nullptr) {
        graphic.SetAlpha(to);
        return 0;
    }
    // The callback holds a reference, so the graphic must outlive the tween or have it killed
    // first. The same goes for the helpers below.
    return m->To(&graphic, TweenProperty::Alpha, graphic.Alpha(), to, duration,
                 [&graphic](float v) { graphic.SetAlpha(v); });
}

TweenManager::TweenId DoFillAmount(Image& image, float to, float duration) {
    TweenManager* m = ManagerOf(image.GetElement());
    if (m == nullptr) {
        image.SetFillAmount(to);
        return 0;
    }
    return m->To(&image, TweenProperty::FillAmount, image.FillAmount(), to, duration,
                 [&image](float v) { image.SetFillAmount(v); });
}

TweenManager::TweenId DoValue(Slider& slider, float to, float duration) {
    TweenManager* m = ManagerOf(slider.GetElement());
    if (m == nullptr) {
        slider.SetValue(to);
        return 0;
    }
    return m->To(&slider, TweenProperty::SliderValue, slider.Value(), to, duration,
                 [&slider](float v) { slider.SetValue(v); });
}

TweenManager::TweenId DoAnchorPosX(Element& element, float to, float duration) {
    TweenManager* m = ManagerOf(element);
    if (m == nullptr) {
        element.SetAnchoredX(to);
        return 0;
    }
    return m->To(&element, TweenProperty::AnchorX, element.AnchoredPosition().x, to, duration,
                 [&element](float v) { element.SetAnchoredX(v); });
}

TweenManager::TweenId DoAnchorPosY(Element& element, float to, float duration) {
    TweenManager* m = ManagerOf(element);
    if (m == nullptr) {
        element.SetAnchoredY(to);
        return 0;
    }
    return m->To(&element, TweenProperty::AnchorY, element.AnchoredPosition().y, to, duration,
                 [&element](float v) { element.SetAnchoredY(v); });
}

} // namespace engine

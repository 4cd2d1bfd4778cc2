/*
 * Loads the demo layout, adds it under the scene's root and puts one controller on it, whose
 * pointers are filled by looking up fixed paths in the layout. Handlers are bound last, after
 * every lookup has succeeded, so a button press can use the pointers without checking them. The
 * controller's percent value drives the text, the ring and the bar together.
 */
#include "app/DemoScene.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/LayoutLoader.h"
#include "engine/ParticleEffect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace selvanor {
namespace {

class DemoController : public engine::Component {
public:
    engine::Text* _title = nullptr;
    engine::Image* _ring = nullptr;
    engine::Text* _percent = nullptr;
    engine::Slider* _bar = nullptr;
    engine::ParticleEffect* _hearts = nullptr;
    engine::Animator* _heartAnimator = nullptr;
    float _fadeTime = 0.6f;

    void OnHeartsButton() {
        // The particle effect's own playing state decides the direction, so the controller keeps
        // no flag; the heart's animator is switched along with it.
        if (_hearts->IsPlaying()) {
            _hearts->Stop();
            _heartAnimator->SetEnabled(false);
        } else {
            _hearts->Play();
            _heartAnimator->SetEnabled(true);
        }
    }

    void OnRingButton() {
        // Steps by 20 and wraps from 90 up, so from the initial 75 it runs 95, 35, 55, 75 and
        // never passes 100.
        _value = _value >= 90 ? 35 : _value + 20;
        ShowValue();
    }

protected:
    void Start() override {
        // Hidden first, so that the fade to 1 has something to fade from.
        _title->SetAlpha(0.0f);
        engine::DoFade(*_title, 1.0f, _fadeTime);
        ShowValue();
    }

private:
    void ShowValue() {
        _percent->SetText(std::to_string(_value) + "%");
        // Emptied first so the ring sweeps up from zero on every change. The ring takes a fraction
        // (75 becomes 0.75), while the bar is given the percent number itself.
        _ring->SetFillAmount(0.0f);
        engine::DoFillAmount(*_ring, static_cast<float>(_value) / 100.0f, 1.5f);
        engine::DoValue(*_bar, static_cast<float>(_value), 0.5f);
    }

    int _value = 75;
};

template <class T> T* Require(engine::Element& root, const char* path, std::string& missing) {
    engine::Element* e = root.Find(path);
    T* c = e ? e->GetComponent<T>() : nullptr;
    // Only the first failed path is kept, so the caller can do all its lookups and check once.
    if (c == nullptr && missing.empty()) {
        missing = path;
    }
    return c;
}

} // namespace

engine::Result<bool> BuildDemoScene(engine::Scene& scene, const engine::Resources& resources,
                                    std::vector<std::string>& warnings) {
    engine::LayoutLoader loader(&resources);
    auto layout = loader.Load("demo");
    if (!layout) {
        return engine::Error{layout.ErrorMessage()};
    }
    warnings.insert(warnings.end(), layout->warnings.begin(), layout->warnings.end());
    if (layout->canvas) {
        engine::Canvas& canvas = scene.RootCanvas();
        canvas.ReferenceWidth = layout->canvas->referenceWidth;
        canvas.ReferenceHeight = layout->canvas->referenceHeight;
        canvas.Match = layout->canvas->match;
        scene.SetScreenSize(scene.ScreenWidth(), scene.ScreenHeight());
    }
    // The layout's root is moved out here, so its warnings and canvas are read before this point.
    engine::Element& root = scene.Root().AddChild(std::move(layout->root));
    auto& demo = root.AddComponent<DemoController>();
    std::string missing;
    demo._title = Require<engine::Text>(root, "Title", missing);
    demo._ring = Require<engine::Image>(root, "RingBack/Ring", missing);
    demo._percent = Require<engine::Text>(root, "RingBack/Percent", missing);
    demo._bar = Require<engine::Slider>(root, "Bar", missing);
    demo._hearts = Require<engine::ParticleEffect>(root, "Hearts", missing);
    demo._heartAnimator = Require<engine::Animator>(root, "Heart", missing);
    if (!missing.empty()) {
        return engine::Error{"the demo layout lacks \"" + missing + "\""};
    }
    const engine::HandlerMap handlers{
        {"OnHeartsButton", [&demo] { demo.OnHeartsButton(); }},
        {"OnRingButton", [&demo] { demo.OnRingButton(); }},
        {"OnListBeginDrag", [] {}},
        {"OnListEndDrag", [] {}},
    };
    const auto problems = engine::BindHandlers(root, handlers);
    if (!problems.empty()) {
        return engine::Error{problems.front()};
    }
    return true;
}

} // namespace selvanor

#pragma once
// The value-tweening facility. A tween runs a float from its value at the start to a target over
// a duration with an easing (ease-out by default). Starting a new tween on the same property of
// the same object replaces the running one. Tweens advance in the frame loop's tween step; one
// started in a frame first moves in the next frame's step.
//
//     engine::DoFade(image, 1.0f, 0.3f);           // alpha of an image or label
//     engine::DoFillAmount(ring, 0.8f, 1.5f);      // radial fill of an image
//     engine::DoValue(slider, 70.0f, 0.5f);        // slider value
//     engine::DoAnchorPosY(element, -120.0f, 0.2f);
//
// Tweens keep running while their element is hidden.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Element;
class Graphic;
class Image;
class Slider;

enum class Ease { Linear, OutQuad, InOutQuad, OutCubic };
float ApplyEase(Ease ease, float t);

enum class TweenProperty { Alpha, FillAmount, AnchorX, AnchorY, SliderValue, Custom };

class TweenManager {
public:
    using TweenId = std::uint64_t;
    static constexpr Ease DefaultEase = Ease::OutQuad;

    // Applies `from` at once; a duration of 0 or less applies `to` at once and finishes.
    TweenId To(const void* target, TweenProperty property, float from, float to, float duration,
               std::function<void(float)> apply, Ease ease = DefaultEase);
    void OnComplete(TweenId id, std::function<void()> done);
    void Kill(const void* target);
    void Kill(const void* target, TweenProperty property);
    bool IsTweening(const void* target, TweenProperty property) const;
    bool Active() const { return Count() > 0; }
    std::size_t Count() const;

    // The frame loop's tween step.
    void Update(float dt, std::uint64_t frame);
    void SetFrame(std::uint64_t frame) { _frame = frame; }

private:
    struct Tween {
        TweenId id;
        const void* target;
        TweenProperty property;
        float from, to, duration, elapsed;
        Ease ease;
        std::function<void(float)> apply;
        std::function<void()> done;
        std::uint64_t frame; // frame in which it began
        bool killed = false;
    };
    std::vector<Tween> _tweens;
    TweenId _nextId = 1;
    std::uint64_t _frame = 0;
};

// Convenience tweens on widgets; they use the widget's scene (and apply the target at once when
// the widget is not in a scene). They return 0 in that case.
TweenManager::TweenId DoFade(Graphic& graphic, float to, float duration);
TweenManager::TweenId DoFillAmount(Image& image, float to, float duration);
TweenManager::TweenId DoValue(Slider& slider, float to, float duration);
TweenManager::TweenId DoAnchorPosX(Element& element, float to, float duration);
TweenManager::TweenId DoAnchorPosY(Element& element, float to, float duration);

} // namespace engine

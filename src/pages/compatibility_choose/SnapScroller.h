#pragma once
// Turns a vertical scroll view of the twelve sign panels into a snapping wheel. The user drags the
// list; once the drag has ended and the list has slowed to 70 content units per second or less,
// the panel nearest the selection line is pulled onto it. The panel on the line is enlarged, the
// name of its sign is written under the wheel, and every change of the panel on the line gives
// one haptic pulse. Everything moves in the fixed step, so speeds are per fixed interval.
//
// On the desktop the wheel also takes the mouse wheel and the Up/Down keys: MoveBy asks for a
// neighbouring panel, and the same pull carries the list there, so it still snaps and pulses.

#include "core/Zodiac.h"
#include "engine/Component.h"
#include "engine/Geometry.h"

#include <optional>
#include <vector>

namespace engine {
class Element;
class Image;
class ScrollRect;
class Text;
} // namespace engine

namespace selvanor {

class SpriteManager;
class VibrationManager;
class ZodiacPoolerManager;

class SnapScroller : public engine::Component {
public:
    struct Elements {
        engine::ScrollRect* _scrollRect = nullptr;
        // One panel per sign, in sign order, panel 0 at the top.
        std::vector<engine::Element*> _spanObjects;
        std::vector<engine::Image*> _zodiacBackgroundCircleImage;
        engine::Element* _contentRect = nullptr;
        engine::Text* _zodiacName = nullptr;
        // Only its world y is used: the selection line.
        engine::Element* _anchor = nullptr;
    };
    struct Services {
        const ZodiacPoolerManager* _zodiacPoolerManager = nullptr;
        const SpriteManager* _spriteManager = nullptr;
        VibrationManager* _vibrationManager = nullptr;
    };
    // Authored settings, within their authoring ranges.
    struct Settings {
        int _panCount = 12;        // 1..50; replaced at the first start by the number of panels
        float _snapSpeed = 10.0f;  // 0..20
        float _scaleOffset = 0.3f; // 0..10
        float _scaleSpeed = 8.0f;  // 1..20
        int _selectedPanID = 0;
        bool _isScrolling = false;
    };
    // Below this speed (content units per second) a released wheel stops coasting and snaps.
    static constexpr float SnapVelocity = 70.0f;

    SnapScroller(Elements elements, Services services)
        : _ui(std::move(elements)), _services(services) {}
    SnapScroller(Elements elements, Services services, Settings settings)
        : _ui(std::move(elements)), _services(services), _settings(settings) {}

    // The smooth step every movement of the wheel uses: clamp t to 0..1, s = t² (3 − 2t),
    // b s + a (1 − s).
    static float SmoothStep(float a, float b, float t);

    // The index (and sign number) of the panel on the selection line.
    int GetChoosedObject() const { return _settings._selectedPanID; }
    // True when the user starts dragging (inertia on), false when the user lets go.
    void Scrolling(bool scroll);
    bool IsScrolling() const { return _settings._isScrolling; }

    void SelectCurrentPanel();
    void ScrollingZodiacs();
    void PlayVibration();
    void SetBackgroundImages();

    // Asks for the panel `panels` steps down the list (negative: up), from the panel already
    // asked for or else the one on the line, kept within the list. The pull of the snap carries
    // the list there.
    void MoveBy(int panels);

    // Still pulling the list onto the line or growing the panel on it: the frame loop keeps
    // running (in a window it would otherwise sleep half way).
    bool Busy() const override { return _moving; }

    const Zodiac& CurrentZodiac() const { return _currentZodiac; }
    const std::vector<engine::Vec2>& PansPos() const { return _pansPos; }
    engine::Vec2 StandartImageScale() const { return _standartImageScale; }
    const Settings& GetSettings() const { return _settings; }

protected:
    // Connects the scroll view's drag begin and end to Scrolling, and its wheel to MoveBy.
    void SetUp() override;
    void Start() override;
    void OnShown() override;
    void FixedUpdate(float fixedDeltaSeconds) override;

private:
    Elements _ui;
    Services _services;
    Settings _settings;
    float _fixedInterval = 0.02f;

    std::vector<engine::Vec2> _pansPos;
    engine::Vec2 _pansScale{};
    engine::Vec2 _standartImageScale{1.0f, 1.0f};
    engine::Vec2 _contentVector{};
    Zodiac _currentZodiac;
    int _lastPan = 0;
    std::optional<int> _requestedPan; // from MoveBy, until that panel is on the line
    bool _moving = true;
};

} // namespace selvanor

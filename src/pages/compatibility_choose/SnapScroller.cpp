#include "pages/compatibility_choose/SnapScroller.h"

#include "core/ZodiacPoolerManager.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "services/VibrationManager.h"
#include "theme/SpriteManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace selvanor {

float SnapScroller::SmoothStep(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = t * t * (3.0f - 2.0f * t);
    return b * s + a * (1.0f - s);
}

void SnapScroller::Scrolling(bool scroll) {
    _settings._isScrolling = scroll;
    if (scroll) {
        // A drag takes over from a step asked for by key or wheel.
        _requestedPan.reset();
        _ui._scrollRect->SetInertia(true);
    }
}

void SnapScroller::SelectCurrentPanel() {
    const int count = std::min<int>(_settings._panCount, static_cast<int>(_ui._spanObjects.size()));
    if (count <= 0) {
        return;
    }
    _pansPos.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        _pansPos[i] = _ui._spanObjects[i]->WorldPosition().xy();
    }
    const float anchorY = _ui._anchor->WorldPosition().y;
    // End stop: a flick cannot carry the list past either end.
    if (!_settings._isScrolling &&
        (_pansPos.front().y <= anchorY || _pansPos.back().y >= anchorY)) {
        _ui._scrollRect->SetInertia(false);
    }
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        const float distance = std::abs(anchorY - _pansPos[i].y);
        if (distance < best) {
            best = distance;
            _settings._selectedPanID = i;
        }
    }
}

void SnapScroller::ScrollingZodiacs() {
    _moving = true;
    SelectCurrentPanel();
    const int selected = _settings._selectedPanID;
    if (_pansPos.empty() || selected < 0 || selected >= static_cast<int>(_pansPos.size())) {
        return;
    }

    const float scaleT = _settings._scaleSpeed * _fixedInterval;
    engine::Element& panel = *_ui._spanObjects[selected];
    const float target = 1.0f + _settings._scaleOffset;
    _pansScale = {SmoothStep(panel.LocalScale().x, target, scaleT),
                  SmoothStep(panel.LocalScale().y, target, scaleT)};
    panel.SetLocalScale({_pansScale.x, _pansScale.y, 0.0f});
    for (std::size_t i = 0; i < _pansPos.size(); ++i) {
        if (static_cast<int>(i) != selected) {
            _ui._spanObjects[i]->SetLocalScale(
                {_standartImageScale.x, _standartImageScale.y, 0.0f});
        }
    }

    int index = selected;
    _currentZodiac = _services._zodiacPoolerManager->GetZodiac(index);
    _settings._selectedPanID = index;
    _ui._zodiacName->SetText(_currentZodiac.GetZodiacName());

    if (_requestedPan && *_requestedPan == _settings._selectedPanID) {
        _requestedPan.reset(); // arrived: from here on the ordinary snap holds it on the line
    }
    const float velocity = std::abs(_ui._scrollRect->Velocity().y);
    if (velocity < SnapVelocity && !_settings._isScrolling) {
        _ui._scrollRect->SetInertia(false);
    }
    if (velocity > SnapVelocity || _settings._isScrolling) {
        return;
    }

    const int pulledTo = _requestedPan.value_or(_settings._selectedPanID);
    const float anchorY = _ui._anchor->WorldPosition().y;
    const engine::Vec3 content = _ui._contentRect->WorldPosition();
    const float targetY = content.y - _pansPos[pulledTo].y + anchorY;
    // x follows the content: the choosing panel slides in sideways and the window can be resized,
    // so an x kept from the first start would pull the list out of its column.
    _contentVector.x = content.x;
    _contentVector.y = SmoothStep(content.y, targetY, _settings._snapSpeed * _fixedInterval);
    _ui._contentRect->SetWorldPosition({_contentVector.x, _contentVector.y, 0.0f});

    // Settled: on the line to a hundredth of a pixel (or not pulled at all) and fully grown.
    const bool pulled = _settings._snapSpeed > 0.0f;
    const bool onLine = !pulled || std::abs(targetY - _contentVector.y) < 0.01f;
    const bool grown =
        std::abs(_pansScale.x - target) < 0.001f && std::abs(_pansScale.y - target) < 0.001f;
    _moving = _requestedPan.has_value() || !onLine || !grown;
}

void SnapScroller::PlayVibration() {
    if (_lastPan != _settings._selectedPanID) {
        _services._vibrationManager->StartVibration();
    }
    _lastPan = _settings._selectedPanID;
}

void SnapScroller::SetBackgroundImages() {
    for (std::size_t i = 0; i < _ui._zodiacBackgroundCircleImage.size(); ++i) {
        if (engine::Image* image = _ui._zodiacBackgroundCircleImage[i]) {
            image->SetSprite(
                _services._spriteManager->GetZodiacCircleBackGroundSprite(static_cast<int>(i)));
        }
    }
}

void SnapScroller::MoveBy(int panels) {
    const int count = static_cast<int>(_pansPos.size());
    if (count == 0 || panels == 0 || _settings._isScrolling) {
        return;
    }
    const int from = _requestedPan.value_or(_settings._selectedPanID);
    _requestedPan = std::clamp(from + panels, 0, count - 1);
    // The list stops coasting so the pull starts at once.
    _ui._scrollRect->SetInertia(false);
}

void SnapScroller::SetUp() {
    engine::ScrollRect& scroll = *_ui._scrollRect;
    scroll.AddBeginDragListener([this] { Scrolling(true); });
    scroll.AddEndDragListener([this] { Scrolling(false); });
    scroll.AddWheelListener([this](float notches) {
        // One panel per notch; a notch towards the user (negative) goes down the list.
        long panels = -std::lround(notches);
        if (panels == 0) {
            panels = notches < 0.0f ? 1 : -1;
        }
        MoveBy(static_cast<int>(panels));
    });
}

void SnapScroller::OnShown() {
    SetBackgroundImages();
}

void SnapScroller::Start() {
    _settings._panCount = static_cast<int>(_ui._spanObjects.size());
    _pansPos.assign(_ui._spanObjects.size(), {});
    if (!_ui._spanObjects.empty()) {
        _standartImageScale = _ui._spanObjects.front()->LocalScale().xy();
    }
    SelectCurrentPanel();
    _lastPan = _settings._selectedPanID;
    _contentVector.x = _ui._contentRect->WorldPosition().x;
}

void SnapScroller::FixedUpdate(float fixedDeltaSeconds) {
    _fixedInterval = fixedDeltaSeconds;
    ScrollingZodiacs();
    PlayVibration();
}

} // namespace selvanor

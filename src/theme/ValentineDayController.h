#pragma once
// The seasonal dressing over the themes. At its start the controller decides, once for the whole
// run, whether now lies strictly inside the authored span (resources/data/valentine.json); in the
// mode the heart effects play where asked, seasonal pictures replace some themed ones by code,
// and the decoration shows. Outside it every operation falls back to the ordinary look or does
// nothing.

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Geometry.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class Image;
class ParticleEffect;
class Sprite;
class Element;
} // namespace engine

namespace selvanor {

class SpriteManager;

// The span of the mode: strictly after `After` and strictly before `Before`, local time.
struct ValentineSpan {
    engine::DateTime After;
    engine::DateTime Before;
    bool Contains(const engine::DateTime& now) const { return After < now && now < Before; }
};

class ValentineDayController : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    // The authored parts; every one may be missing (then its step does nothing).
    struct Authored {
        engine::Image* _coopigoneImage = nullptr;
        SpritePtr _womenSprite, _menSprite, _backSprite, _backBackSprite, _buttonSprite,
            _defaultButtonSprite, _circleCompSprite, _bubSprite, _cloveSprite, _messgaeBackSprite,
            _shareSprite;
        engine::ParticleEffect* _menuHeartsparticleSystem = nullptr;
        engine::ParticleEffect* _shareHeartsparticleSystem = nullptr;
        engine::ParticleEffect* _compHeartsparticleSystem = nullptr;
        engine::Element* _highestPosTransform = nullptr;
    };

    ValentineDayController(const SpriteManager& spriteManager, ValentineSpan span,
                           Authored authored)
        : _spriteManager(&spriteManager), _span(span), _authored(std::move(authored)) {}

    bool IsValentineDay() const { return _isNeedToShowValentineDay; }
    const ValentineSpan& Span() const { return _span; }

    SpritePtr GetThemeSprite(std::string_view spriteName) const;
    SpritePtr GetSexSprite(SexEnum sexEnum) const;

    void PlayMenuParticles();
    void PlayCompParticles();
    void PlayShareParticles();
    void StopMenuParticles();
    void StopShareParticles();
    // Hides the compatibility hearts' element and stops them.
    void StopCompParticles();
    void PlayParticles(engine::ParticleEffect* particleSystem);
    void StopParticles(engine::ParticleEffect* particleSystem);
    // Moves the compatibility hearts to a world position (screen pixels, y up); above the
    // highest point they hide and stop instead.
    void SetCompPosition(engine::Vec3 pos);

    // Decides the mode for `now` (the start step does this with the scene's clock).
    void Decide(const engine::DateTime& now);

protected:
    // Notes the moment the scene starts (before its first frame), so the decision is about the
    // start time itself and not a frame later.
    void SetUp() override;
    void Start() override;

private:
    const SpriteManager* _spriteManager;
    ValentineSpan _span;
    Authored _authored;
    bool _isNeedToShowValentineDay = false;
    std::optional<engine::DateTime> _startedAt;
};

} // namespace selvanor

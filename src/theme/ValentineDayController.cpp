/*
 * Turns the start time into one flag and lets that flag steer the sprite lookups and the heart
 * effects. SetUp() notes the time and Start() passes it to Decide(); until then the flag is false
 * and callers get the ordinary look. Playing an effect depends on the flag, but stopping one does
 * not.
 */
#include "theme/ValentineDayController.h"

#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "theme/SpriteManager.h"

namespace selvanor {

void ValentineDayController::SetUp() {
    if (engine::Scene* scene = GetScene()) {
        _startedAt = scene->GetClock().Now();
    }
}

void ValentineDayController::Start() {
    if (_startedAt) {
        Decide(*_startedAt);
    } else if (engine::Scene* scene = GetScene()) {
        // Reached when SetUp() had no scene to take the time from; the clock is read now instead.
        Decide(scene->GetClock().Now());
    }
}

void ValentineDayController::Decide(const engine::DateTime& now) {
    _isNeedToShowValentineDay = _span.Contains(now);
    if (_authored._coopigoneImage != nullptr) {
        _authored._coopigoneImage->GetElement().SetShown(_isNeedToShowValentineDay);
    }
}

ValentineDayController::SpritePtr
ValentineDayController::GetThemeSprite(std::string_view spriteName) const {
    const Authored& a = _authored;
    if (!_isNeedToShowValentineDay) {
        // Outside the season this code is answered from the authored default and not from the
        // theme lookup, so the picture does not follow a theme change.
        if (spriteName == "buttonSprite") {
            return a._defaultButtonSprite;
        }
        return _spriteManager->GetThemeSprite(spriteName);
    }
    if (spriteName == "background2") {
        return a._backSprite;
    }
    if (spriteName == "back21") {
        return a._backBackSprite;
    }
    if (spriteName == "back3") {
        return a._messgaeBackSprite;
    }
    if (spriteName == "buttonSprite") {
        return a._buttonSprite;
    }
    if (spriteName == "bub") {
        return a._bubSprite;
    }
    if (spriteName == "clove") {
        return a._cloveSprite;
    }
    if (spriteName == "share") {
        return a._shareSprite;
    }
    if (spriteName == "circomp") {
        return a._circleCompSprite;
    }
    // A code with no seasonal picture of its own gets the same one as background2, not its themed
    // sprite.
    return a._backSprite;
}

ValentineDayController::SpritePtr ValentineDayController::GetSexSprite(SexEnum sexEnum) const {
    if (!_isNeedToShowValentineDay) {
        return _spriteManager->GetSexSprite(sexEnum);
    }
    // Any value other than Female gets the men's picture.
    return sexEnum == SexEnum::Female ? _authored._womenSprite : _authored._menSprite;
}

void ValentineDayController::PlayParticles(engine::ParticleEffect* particleSystem) {
    if (!_isNeedToShowValentineDay || particleSystem == nullptr) {
        return;
    }
    // The element must be shown again here because StopCompParticles() hides it. An effect already
    // playing is not restarted, so repeated calls, as from SetCompPosition(), do not interrupt it.
    particleSystem->GetElement().SetShown(true);
    if (!particleSystem->IsPlaying()) {
        particleSystem->Play();
    }
}

void ValentineDayController::StopParticles(engine::ParticleEffect* particleSystem) {
    if (particleSystem != nullptr) {
        particleSystem->Stop();
    }
}

void ValentineDayController::PlayMenuParticles() {
    PlayParticles(_authored._menuHeartsparticleSystem);
}
void ValentineDayController::PlayCompParticles() {
    PlayParticles(_authored._compHeartsparticleSystem);
}
void ValentineDayController::PlayShareParticles() {
    PlayParticles(_authored._shareHeartsparticleSystem);
}
void ValentineDayController::StopMenuParticles() {
    StopParticles(_authored._menuHeartsparticleSystem);
}
void ValentineDayController::StopShareParticles() {
    StopParticles(_authored._shareHeartsparticleSystem);
}

void ValentineDayController::StopCompParticles() {
    if (engine::ParticleEffect* hearts = _authored._compHeartsparticleSystem) {
        hearts->GetElement().SetShown(false);
        StopParticles(hearts);
    }
}

void ValentineDayController::SetCompPosition(engine::Vec3 pos) {
    engine::ParticleEffect* hearts = _authored._compHeartsparticleSystem;
    // The limit itself still counts as allowed: with the highest point at y = 900, a position at
    // 900 plays and one at 901 hides the hearts. Without an authored limit no height hides them.
    if (_authored._highestPosTransform != nullptr &&
        pos.y > _authored._highestPosTransform->WorldPosition().y) {
        StopCompParticles();
        return;
    }
    PlayParticles(hearts);
    // The element is moved outside the season too, though PlayParticles() has then neither shown
    // nor started it.
    if (hearts != nullptr) {
        hearts->GetElement().SetWorldPosition(pos);
    }
}

} // namespace selvanor

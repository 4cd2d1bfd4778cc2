#pragma once
// A simple particle effect drawn in screen space: particles (hearts or dots) leave the element's
// position, rise and spread, and fade out over their lifetime. Play starts emitting, Stop stops
// emitting (live particles finish their flight). Random numbers come from a fixed seed, so the
// same run draws the same particles.

#include "engine/Graphic.h"

#include <random>
#include <vector>

namespace engine {

enum class ParticleShape { Heart, Dot };

class ParticleEffect : public Graphic {
public:
    float Rate = 6.0f;     // particles per second
    float Lifetime = 2.0f; // seconds
    float Speed = 60.0f;   // layout units per second, upwards
    float Spread = 40.0f;  // sideways speed range, layout units per second
    float Size = 14.0f;    // layout units
    ParticleShape Shape = ParticleShape::Heart;
    bool PlayOnShow = false;

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Playing or with particles still in flight (the frame loop keeps running meanwhile).
    bool Busy() const override { return IsActive() && (_playing || !_particles.empty()); }
    std::size_t ParticleCount() const { return _particles.size(); }

    void Draw(Renderer& renderer, int screenHeight) const override;
    Rect DrawBounds(int screenHeight) const override;
    void AppendDrawAreas(int screenHeight, std::vector<Rect>& out) const override;

    // The outline of a heart centred on (0, 0), one unit across, y down.
    static const std::vector<Vec2>& HeartOutline();

protected:
    void OnShown() override;
    void OnHidden() override;
    void Update(float dt) override;

private:
    struct Particle {
        Vec2 position; // world pixels, y up
        Vec2 velocity; // pixels per second
        float age;
        float size;
    };
    bool _playing = false;
    float _emitDebt = 0.0f;
    std::vector<Particle> _particles;
    std::minstd_rand _random{20210214u};
};

} // namespace engine

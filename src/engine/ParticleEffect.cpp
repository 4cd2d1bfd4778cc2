/*
 * Simulates particles in world pixels with y up and draws them as plain triangles in screen pixels
 * with y down. Update ages, moves and removes particles, then emits new ones while playing; the
 * drawing methods only read the result and flip y against the screen height. Positions, speeds and
 * sizes are fixed in pixels at emission, so moving or scaling the element later does not affect
 * particles in flight.
 */
#include "engine/ParticleEffect.h"

#include "engine/Element.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

const std::vector<Vec2>& ParticleEffect::HeartOutline() {
    // Built once, on first use, and shared by all effects.
    static const std::vector<Vec2> outline = [] {
        std::vector<Vec2> points;
        constexpr int steps = 24;
        for (int i = 0; i < steps; ++i) {
            const float t = 2.0f * std::numbers::pi_v<float> * i / steps;
            const float x = 16.0f * std::pow(std::sin(t), 3.0f);
            const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) -
                            std::cos(4 * t);
            // Dividing by 34 scales the curve to about one unit, and the minus turns y down. At i
            // = 12, t is pi and y is -17, so the lower tip lands at (0, 0.5).
            points.push_back({x / 34.0f, -y / 34.0f});
        }
        return points;
    }();
    return outline;
}

void ParticleEffect::Play() {
    if (!_playing) {
        _playing = true;
        Changed();
    }
}

void ParticleEffect::Stop() {
    // _emitDebt keeps its fraction, so a later Play carries on from it.
    _playing = false;
}

void ParticleEffect::OnShown() {
    if (PlayOnShow) {
        Play();
    }
}

void ParticleEffect::OnHidden() {
    // _playing is left as it is; only the live particles are dropped.
    _particles.clear();
}

void ParticleEffect::Update(float dt) {
    // The absolute value keeps sizes positive and particles rising when the element is flipped
    // vertically.
    const float scale = std::abs(GetElement().LossyScale().y);
    for (Particle& p : _particles) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
    }
    // Runs before emission, so new particles are not aged or moved until the next update.
    std::erase_if(_particles, [this](const Particle& p) { return p.age >= Lifetime; });
    if (_playing && Rate > 0.0f) {
        // Carries fractions of a particle between frames: at Rate 6 and dt 0.1, the first frame
        // adds 0.6 and emits none, the second reaches 1.2, emits one and keeps 0.2.
        _emitDebt += dt * Rate;
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        const Vec3 origin = GetElement().WorldPosition();
        const Rect area = GetElement().WorldRect();
        while (_emitDebt >= 1.0f) {
            _emitDebt -= 1.0f;
            Particle p;
            p.position = {origin.x + unit(_random) * area.width * 0.5f,
                          origin.y + unit(_random) * area.height * 0.5f};
            // The vertical factor runs from 0.5 to 1, so Speed 60 at scale 1 gives 30 to 60 pixels
            // per second.
            p.velocity = {unit(_random) * Spread * scale,
                          Speed * scale * (0.75f + 0.25f * unit(_random))};
            p.age = 0.0f;
            // The factor runs from 0.6 to 1: Size 14 at scale 1 gives 8.4 to 14 pixels.
            p.size = Size * scale * (0.8f + 0.2f * unit(_random));
            _particles.push_back(p);
        }
    }
    if (!_particles.empty() || _playing) {
        Changed();
    }
}

Rect ParticleEffect::DrawBounds(int screenHeight) const {
    if (_particles.empty()) {
        return {};
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Particle& p : _particles) {
        x0 = std::min(x0, p.position.x - p.size);
        x1 = std::max(x1, p.position.x + p.size);
        y0 = std::min(y0, p.position.y - p.size);
        y1 = std::max(y1, p.position.y + p.size);
    }
    // The highest y becomes the top edge: with a screen 800 high and y1 = 300, the rectangle
    // starts at 500.
    return {x0, static_cast<float>(screenHeight) - y1, x1 - x0, y1 - y0};
}

void ParticleEffect::AppendDrawAreas(int screenHeight, std::vector<Rect>& out) const {
    // A particle spans its size (the heart outline is one unit across) plus a pixel of edge.
    for (const Particle& p : _particles) {
        const float half = p.size * 0.5f + 1.0f;
        out.push_back({p.position.x - half, static_cast<float>(screenHeight) - p.position.y - half,
                       2 * half, 2 * half});
    }
}

void ParticleEffect::Draw(Renderer& renderer, int screenHeight) const {
    if (_particles.empty()) {
        return;
    }
    const auto& outline = HeartOutline();
    const IntRect clip = renderer.Clip();
    std::vector<Vertex> triangles;
    for (const Particle& p : _particles) {
        // Must match the square in AppendDrawAreas, or a particle could be skipped in a pass that
        // covers it.
        const float half = p.size * 0.5f + 1.0f;
        const IntRect area = CoveringPixels({p.position.x - half,
                                             static_cast<float>(screenHeight) - p.position.y - half,
                                             2 * half, 2 * half});
        // An empty clip skips this test, so no particle is left out by area.
        if (!clip.Empty() && !area.Intersects(clip)) {
            continue; // drawn by the pass whose area it crosses
        }
        Color c = DrawColor();
        // The floor of 0.001 avoids dividing by zero. With Lifetime 2 and age 0.5, life is 0.25
        // and 75% of the alpha remains.
        const float life = std::clamp(p.age / std::max(Lifetime, 0.001f), 0.0f, 1.0f);
        c.a *= 1.0f - life;
        if (c.a <= 0.0f) {
            continue;
        }
        const Vec2 center{p.position.x, static_cast<float>(screenHeight) - p.position.y};
        if (Shape == ParticleShape::Heart) {
            for (std::size_t i = 0; i < outline.size(); ++i) {
                // A fan of triangles around the centre; the modulo joins the last outline point to
                // the first.
                const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
                triangles.push_back({center, c, {}});
                triangles.push_back({center + a * p.size, c, {}});
                triangles.push_back({center + b * p.size, c, {}});
            }
        } else {
            constexpr int steps = 12;
            for (int i = 0; i < steps; ++i) {
                const float t0 = 2.0f * std::numbers::pi_v<float> * i / steps;
                const float t1 = 2.0f * std::numbers::pi_v<float> * (i + 1) / steps;
                const float r = p.size * 0.5f;
                triangles.push_back({center, c, {}});
                triangles.push_back(
                    {{center.x + r * std::cos(t0), center.y + r * std::sin(t0)}, c, {}});
                triangles.push_back(
                    {{center.x + r * std::cos(t1), center.y + r * std::sin(t1)}, c, {}});
            }
        }
    }
    // All particles go out in one call, skipped when each was clipped or fully faded.
    if (!triangles.empty()) {
        renderer.DrawTriangles(nullptr, triangles);
    }
}

} // namespace engine

#pragma once
// The scene's root canvas: turns screen pixels into layout units. The scale factor follows the
// screen against a reference size, blending the width and height ratios (0 follows the width, 1
// the height) in log space.

#include "engine/Component.h"

namespace engine {

class Canvas : public Component {
public:
    float ReferenceWidth = 360.0f;
    float ReferenceHeight = 780.0f;
    float Match = 0.5f;
    // Scale so that the whole reference area fits the screen (the smaller of the two ratios);
    // Match is then not used. A column of content then never runs off a wide screen.
    bool Fit = false;

    // Screen pixels per layout unit.
    float ScaleFactor() const { return _scaleFactor; }
    // Fixes the factor (otherwise the scene computes it from the screen size).
    void SetScaleFactor(float factor) { _scaleFactor = factor; }
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

private:
    float _scaleFactor = 1.0f;
};

} // namespace engine

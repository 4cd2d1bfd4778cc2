#pragma once
// A colour as four floats in 0..1: red, green, blue, alpha.

namespace selvanor {

struct Rgba {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 0.0f;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

} // namespace selvanor

#pragma once
// The software renderer's most common blend, done four pixels at a time: a picture with straight
// alpha (ARGB8888) over the frame (XRGB8888), unscaled and untinted. The result is exactly
// SDL_BlitSurface's: per channel (s * a >> 8) + (d * (255 - a) >> 8), the frame kept where a is 0
// and the picture copied where it is 255.

#include <SDL.h>

namespace platform {

// Blends all of `picture` with its top-left corner at (x, y), within `clip` (frame pixels).
// False, with nothing drawn, when the surfaces are not of those layouts.
bool BlendOnto(SDL_Surface* frame, SDL_Surface* picture, int x, int y, const SDL_Rect& clip);

} // namespace platform

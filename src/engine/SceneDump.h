#pragma once
// A JSON description of every element of a scene, for scripted checks:
//   {"screen":{"width":W,"height":H},
//    "elements":[{"path":"Page/Child","shown":true,"text":"…","sprite":"…","atlas":"…",
//                 "color":[r,g,b,a],"rect":[x,y,w,h]}, …]}
// "text" appears for labels, "sprite" (null when none) and "atlas" for images, "color" for any
// widget that draws; "rect" is in screen pixels with the origin at the top-left corner, like a
// screenshot. Buttons add "handlers" (the bound handler names, in calling order), "arg" (the
// argument the handlers receive, a number or a string, null when none), "interactable" (whether a
// tap would click it now) and "keys" (when it answers keys); text fields add "value" and
// "focused"; particle effects add "playing" and "particles" (how many are in flight). Elements are
// listed in drawing order; the root canvas itself is left out.

#include "engine/Scene.h"

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json DumpScene(const Scene& scene);

} // namespace engine

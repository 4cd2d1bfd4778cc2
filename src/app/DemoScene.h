#pragma once
// The demo scene `selvanor` shows until the app's pages exist: resources/layouts/demo.json with
// a small controller that fades the title in, fills the ring and the bar, and answers the two
// buttons (hearts on and off, a new ring value).

#include "engine/Resources.h"
#include "engine/Result.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace selvanor {

// Adds the demo to the scene (not yet assembled); warnings (such as missing sprites) are
// appended to `warnings`.
engine::Result<bool> BuildDemoScene(engine::Scene& scene, const engine::Resources& resources,
                                    std::vector<std::string>& warnings);

} // namespace selvanor

#pragma once
// The capture routine every share page runs from its share control: the page's two controls are
// hidden, the screen is captured at the end of this frame, and the controls come back right
// after. The controller's own end-of-frame wait begins before this routine's, so the capture is
// taken while the controls are still hidden.

#include "engine/Routine.h"

namespace engine {
class Element;
}

namespace selvanor {

class ScreenshotController;

engine::Routine CaptureWithoutControls(engine::Element& exitButton, engine::Element& shareButton,
                                       ScreenshotController& screenshotController);

} // namespace selvanor

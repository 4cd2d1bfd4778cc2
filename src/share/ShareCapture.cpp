/*
 * Brackets the controller's capture with hiding and showing a page's two controls, within a single
 * frame.
 */
#include "share/ShareCapture.h"

#include "engine/Element.h"
#include "share/ScreenshotController.h"

namespace selvanor {

engine::Routine CaptureWithoutControls(engine::Element& exitButton, engine::Element& shareButton,
                                       ScreenshotController& screenshotController) {
    exitButton.SetShown(false);
    shareButton.SetShown(false);
    screenshotController.TakeShot();
    co_await engine::WaitForEndOfFrame{};
    // Both are shown again whatever their state was before the call.
    shareButton.SetShown(true);
    exitButton.SetShown(true);
}

} // namespace selvanor

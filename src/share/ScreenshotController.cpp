/*
 * Captures the finished frame into a texture and passes it on to the share sheet. TakeShot only
 * starts the work; RecordFrame resumes at the end of the frame and stores the picture in
 * _shotTexture, which the share entries read later. Each public share entry fixes its page and
 * goes through ShareAndLog.
 */
#include "share/ScreenshotController.h"

#include "core/AmplitudeManager.h"
#include "engine/Canvas.h"
#include "engine/Element.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "engine/ShareSheet.h"
#include "engine/Text.h"

#include <algorithm>
#include <cstring>

namespace selvanor {
namespace {

// The frame as the renderer holds it, placed at the origin of a picture of the screen's size
// (a renderer of another size leaves the rest black rather than failing the capture).
engine::RgbImage ScreenPicture(engine::Scene& scene, int width, int height) {
    engine::RgbImage picture(width, height);
    const engine::RgbImage frame = scene.CaptureScreen();
    const int columns = std::min(width, frame.width);
    const int rows = std::min(height, frame.height);
    for (int y = 0; y < rows; ++y) {
        // Copied row by row because the two widths may differ, at three bytes per pixel. A
        // 1080-pixel frame in a 1200-pixel picture copies 3240 bytes per row and leaves the last
        // 120 pixels alone.
        std::memcpy(picture.Pixel(0, y), frame.Pixel(0, y), static_cast<std::size_t>(columns) * 3);
    }
    return picture;
}

} // namespace

void ScreenshotController::TakeShot() {
    _ui._selvanorText->GetElement().SetShown(true);
    StartRoutine(RecordFrame());
}

engine::Routine ScreenshotController::RecordFrame() {
    co_await engine::WaitForEndOfFrame{};
    engine::Scene* scene = GetScene();
    if (scene == nullptr) {
        co_return;
    }
    const int width = scene->ScreenWidth();
    const int height = scene->ScreenHeight();
    const float scale = _ui._canvas->ScaleFactor();
    // Each shot gets a new texture object, so other holders of the former one keep their picture
    // unchanged.
    _shotTexture = std::make_shared<engine::Texture>(ScreenPicture(*scene, width, height));
    // Dividing by the canvas scale turns pixels into canvas units: a width of 1080 at scale 2
    // gives 270.
    _ui._shotImage->GetElement().SetSizeDelta(
        {static_cast<float>(width) * 0.5f / scale, static_cast<float>(height) * 0.5f / scale});
    _ui._shotImage->SetTexture(_shotTexture);
    _ui._selvanorText->GetElement().SetShown(false);
}

// Needs a capture whose frame has already ended, since the image is whatever _shotTexture holds at
// this moment.
void ScreenshotController::Share(PageEnum page) {
    engine::ShareRequest request;
    request.image = _shotTexture;
    request.fileName = ShareFileName;
    request.mediaType = ShareMediaType;
    request.text = ShareText();
    request.source = std::string(EnumName(page));
    _shareSheet->Share(request);
}

void ScreenshotController::ShareAndLog(PageEnum page) {
    // Share reports no outcome, so the event below records that the sheet was asked, not that
    // anything was sent.
    Share(page);
    _ui._amplitudeManager->LogConfirmShare(page);
}

void ScreenshotController::ShareMain() {
    ShareAndLog(PageEnum::Main);
}
void ScreenshotController::ShareMoon() {
    ShareAndLog(PageEnum::Moon);
}
void ScreenshotController::ShareCompatibleLove() {
    ShareAndLog(PageEnum::CompatibleLove);
}
void ScreenshotController::ShareCompatibleFrienship() {
    ShareAndLog(PageEnum::CompatibleFriendship);
}
void ScreenshotController::ShareCompatibleWedding() {
    ShareAndLog(PageEnum::CompatibleMarrige);
}

} // namespace selvanor

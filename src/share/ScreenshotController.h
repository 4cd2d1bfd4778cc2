#pragma once
// Turns what is on the screen into a picture to send away. TakeShot shows the branding label for
// exactly the frame in which it is called, reads that finished frame at its end into a new
// capture (replacing the last one), previews it at half the screen's size and hides the label
// again. The share entries hand the capture and the share text to the share sheet, then record
// which page was shared.
//
// The controller must sit on an element that stays shown (the scene's root): its capture is a
// deferred routine, and a hidden owner would drop it.

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Routine.h"

#include <memory>
#include <string>

namespace engine {
class Canvas;
class RawImage;
class ShareSheet;
class Text;
class Texture;
} // namespace engine

namespace selvanor {

class AmplitudeManager;

class ScreenshotController : public engine::Component {
public:
    static constexpr const char* ShareFileName = "HoroscopeScreen.png";
    static constexpr const char* ShareMediaType = "image/png";
    static constexpr const char* ShareTextPrefix = "Скачать Selvanor по ссылке: ";

    struct Elements {
        engine::RawImage* _shotImage = nullptr;
        AmplitudeManager* _amplitudeManager = nullptr;
        engine::Text* _selvanorText = nullptr;
        engine::Canvas* _canvas = nullptr;
    };
    // Authored settings.
    struct Settings {
        std::string _downloadLink = "https://selvanor.app/download";
    };

    ScreenshotController(Elements elements, engine::ShareSheet& shareSheet)
        : _ui(elements), _shareSheet(&shareSheet) {}
    ScreenshotController(Elements elements, engine::ShareSheet& shareSheet, Settings settings)
        : _ui(elements), _shareSheet(&shareSheet), _settings(std::move(settings)) {}

    void TakeShot();
    void ShareMain();
    void ShareMoon();
    void ShareCompatibleLove();
    void ShareCompatibleFrienship();
    void ShareCompatibleWedding();

    // The last capture; null until the first one.
    const std::shared_ptr<engine::Texture>& ShotTexture() const { return _shotTexture; }
    std::string ShareText() const { return ShareTextPrefix + _settings._downloadLink; }

private:
    engine::Routine RecordFrame();
    void Share(PageEnum page);
    void ShareAndLog(PageEnum page);

    Elements _ui;
    engine::ShareSheet* _shareSheet;
    Settings _settings;
    std::shared_ptr<engine::Texture> _shotTexture;
};

} // namespace selvanor

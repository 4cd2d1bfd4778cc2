#pragma once
// The Japanese-style forecast of one sign laid out as a picture: the sign, the date, the lucky
// thing and the lucky colour (its swatch and its name, each word capitalised). Filled from the
// Japanese page each time it is shown.

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

namespace selvanor {

class JapanPage;
class ScreenshotController;

class JapanPageShare : public engine::Component {
public:
    struct Elements {
        const JapanPage* _japanPage = nullptr;
        ScreenshotController* _screenshotController = nullptr;
        engine::Image* _zodiacAppearanceImage = nullptr;
        engine::Text* _japanSubjectText = nullptr;
        engine::Text* _japanColorText = nullptr;
        engine::Image* _japanColorImage = nullptr;
        engine::Text* _forecastDate = nullptr;
        engine::Element* _exitButton = nullptr;
        engine::Element* _shareButton = nullptr;
        engine::Text* _zodiacName = nullptr;
    };

    explicit JapanPageShare(Elements elements) : _ui(elements) {}

    // For the page's share control.
    void CreateScreenShot();

protected:
    void OnShown() override;

private:
    engine::Routine TakeShot();

    Elements _ui;
};

} // namespace selvanor

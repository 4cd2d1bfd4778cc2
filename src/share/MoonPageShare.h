#pragma once
// The moon calendar of the day laid out as a picture: the phase's picture, the date and the
// activities favoured and advised against. Filled from the moon page each time it is shown; a
// line with no activity is hidden, and shown again once it has one.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

namespace selvanor {

class MoonPage;
class ScreenshotController;

class MoonPageShare : public engine::Component {
public:
    static constexpr const char* DatePrefix = "Лунный прогноз на ";
    static constexpr const char* DateSuffix = " для всех знаков";

    struct Elements {
        const MoonPage* _moonPage = nullptr;
        ScreenshotController* _screenshotController = nullptr;
        engine::Image* _moonImage = nullptr;
        engine::Text* _currentDate = nullptr;
        engine::Element* _shareButton = nullptr;
        engine::Element* _exitButton = nullptr;
        engine::Text* _descriptionWithDate = nullptr;
        std::vector<engine::Text*> _allowTexts;
        std::vector<engine::Text*> _banTexts;
    };

    explicit MoonPageShare(Elements elements) : _ui(std::move(elements)) {}

    // For the page's share control.
    void CreateScreenShot();

    const std::vector<std::string>& AllowValues() const { return _allowValues; }
    const std::vector<std::string>& BanValues() const { return _banValues; }

protected:
    void OnShown() override;

private:
    engine::Routine TakeShot();

    Elements _ui;
    std::vector<std::string> _allowValues;
    std::vector<std::string> _banValues;
};

} // namespace selvanor

#pragma once
// The main page's forecast laid out as a picture: the sign, its dates, the day's date and the
// forecast text. Filled from the main page each time it is shown; recording the share-open
// event is its own business.

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

namespace selvanor {

class AmplitudeManager;
class DataManager;
class MainPage;
class ScreenshotController;

class MainPageShare : public engine::Component {
public:
    static constexpr const char* DatePrefix = "Мой гороскоп на ";

    struct Elements {
        ScreenshotController* _screenshotController = nullptr;
        AmplitudeManager* _amplitudeManager = nullptr;
        const MainPage* _mainPage = nullptr;
        const DataManager* _dataManager = nullptr;
        engine::Image* _zodiacImage = nullptr;
        engine::Text* _zodiacName = nullptr;
        engine::Text* _zodiacDate = nullptr;
        engine::Text* _currentDate = nullptr;
        engine::Text* _forecastDescription = nullptr;
        engine::Text* _currentDateWithDescr = nullptr;
        engine::Element* _exitButton = nullptr;
        engine::Element* _shareButton = nullptr;
        // Part of the layout; the page does not fill them.
        engine::Text* _subjectText = nullptr;
        engine::Text* _colorText = nullptr;
        engine::Image* _colorImage = nullptr;
    };

    explicit MainPageShare(Elements elements) : _ui(elements) {}

    // For the page's share control.
    void CreateScreenShot();

protected:
    void OnShown() override;

private:
    engine::Routine TakeShot();

    Elements _ui;
};

} // namespace selvanor

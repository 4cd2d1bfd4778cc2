#pragma once
// The share layouts of a compatibility result: the two signs with their sexes and backgrounds,
// one kind's text and percentage. Every published result reaches all three pages whether shown
// or not; each takes its own kind's part of it (SetDescription).

#include "content/CompatibilityResultData.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

namespace selvanor {

class ScreenshotController;
class ValentineDayController;

class SharePage : public engine::Component, public ICompatibilityPage {
public:
    struct Elements {
        engine::Text* _descriptionText = nullptr;
        engine::Image* _amountImage = nullptr;
        engine::Text* _amountResult = nullptr;
        engine::Text* _firstZodiacName = nullptr;
        engine::Text* _secondZodiacName = nullptr;
        engine::Image* _firstZodiacSexImage = nullptr;
        engine::Image* _secondZodiacSexImage = nullptr;
        engine::Image* _firstZodiacImage = nullptr;
        engine::Image* _secondZodiacImage = nullptr;
        engine::Image* _firstZodiacBackground = nullptr;
        engine::Image* _secondZodaicBackground = nullptr;
        engine::Element* _exitButton = nullptr;
        engine::Element* _shareButton = nullptr;
        ScreenshotController* _screenshotController = nullptr;
    };

    explicit SharePage(Elements elements) : _ui(elements) {}

    void SetUI(const CompatibilityResultData& data) override;
    void SetDefaultValues() override;
    virtual void SetDescription(const CompatibilityDescription& description) = 0;

    // For the page's share control.
    void CreateScreenShot();
    int ResultAmount() const { return _resultAmount; }

protected:
    // The common steps of SetDescription with this page's pair of values.
    void ShowResult(int result, const std::string& text);

    Elements _ui;
    int _resultAmount = 0;

private:
    engine::Routine TakeShot();
};

class LoveSharePage : public SharePage {
public:
    LoveSharePage(Elements elements, ValentineDayController* valentineDayController)
        : SharePage(elements), _valentineDayController(valentineDayController) {}
    void SetDescription(const CompatibilityDescription& description) override;

protected:
    // The seasonal share hearts start at the end of the frame that shows the page, after the
    // page change has stopped every effect.
    void OnShown() override;

private:
    engine::Routine StartParticlesCor();
    ValentineDayController* _valentineDayController;
};

class FriendshipSharePage : public SharePage {
public:
    using SharePage::SharePage;
    void SetDescription(const CompatibilityDescription& description) override;
};

class WeddingSharePage : public SharePage {
public:
    using SharePage::SharePage;
    void SetDescription(const CompatibilityDescription& description) override;
};

} // namespace selvanor

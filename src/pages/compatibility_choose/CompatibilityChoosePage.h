#pragma once
// Where the user sets up a compatibility check: two signs, the first person's sex (the second
// person has the other) and the kind (love, friendship, marriage). Each sign is picked on a panel
// that slides in with the sign wheel. The page computes nothing: its state hands the choices to
// the compatibility service when it closes.

#include "core/Enums.h"
#include "core/MulticastAction.h"
#include "core/Zodiac.h"
#include "engine/Component.h"

#include <vector>

namespace engine {
class Animator;
class Element;
class Image;
class Text;
} // namespace engine

namespace selvanor {

class SnapScroller;
class SpriteManager;
class ZodiacPoolerManager;

class CompatibilityChoosePage : public engine::Component {
public:
    struct Elements {
        engine::Text* _firstZodiacName = nullptr;
        engine::Text* _secondZodiacName = nullptr;
        engine::Image* _firstZodiacAppearanceImage = nullptr;
        engine::Image* _secondZodiacAppearanceImage = nullptr;
        engine::Image* _firstZodiacBackgroundImage = nullptr;
        engine::Image* _secondZodiacBackgroundImage = nullptr;
        engine::Image* _firstButtonImage = nullptr;
        engine::Image* _secondButtomImage = nullptr;
        engine::Element* _adsImage = nullptr;
        // Moved up on wide screens.
        std::vector<engine::Element*> fixedRectTransforms;
        engine::Animator* _uiAnimator = nullptr; // may be absent
        engine::Element* _zodiacChoosingPanel = nullptr;
        engine::Image* _zodiacBackGroundPanel = nullptr;
        engine::Text* _currentZodiacNameText = nullptr;
        engine::Element* _scrollerPanelRect = nullptr;
        // A mark on each of the three kind controls (love, friendship, marriage), shown on the
        // chosen one; may be left empty.
        std::vector<engine::Element*> _kindMarks;
    };
    struct Services {
        const ZodiacPoolerManager* _zodiacPoolerManager = nullptr;
        SnapScroller* _snapScroller = nullptr;
        const SpriteManager* _spriteManager = nullptr;
    };
    struct Settings {
        float _duration = 0.4f;
        float _startedAlpha = 0.3f;
        float _endAlpha = 0.8f;
        ::selvanor::CompatibilitiesEnum CompatibilitiesEnum = ::selvanor::CompatibilitiesEnum::Love;
        SexEnum FirstZodiacSex = SexEnum::Male;
    };
    // Screens whose width × this is at least their height get the wide-screen shift.
    static constexpr double WideScreenRatio = 1.35;
    static constexpr float WideScreenShift = 100.0f;

    CompatibilityChoosePage(Elements elements, Services services)
        : CompatibilityChoosePage(std::move(elements), services, Settings{}) {}
    CompatibilityChoosePage(Elements elements, Services services, Settings settings)
        : CompatibilitiesEnum(settings.CompatibilitiesEnum),
          FirstZodiacSex(settings.FirstZodiacSex), _ui(std::move(elements)), _services(services),
          _settings(settings) {}

    ::selvanor::CompatibilitiesEnum CompatibilitiesEnum;
    SexEnum FirstZodiacSex;
    Zodiac FirstZodiac;
    Zodiac SecondZodiac;
    // Raised after every sex change; the sex toggle listens.
    MulticastAction<> SwitchButtonAction;

    void FirstZodiacChoose();
    void SecondZodiacChoose();
    void AcceptZodiacChanges();
    void CloseZodiacPanel();
    void OpenZodiacPanel();
    void ChangeSex();
    // 0 love, 1 friendship, 2 marriage.
    void SetChoosedCompatibility(int choosedComp);
    void SetZodiacAppearence(engine::Image& zodiacImage, engine::Image& zodiacBackGroundImgae,
                             engine::Text& zodiacName, int choosedZodiacNum);
    void FixLayout();

    // The current theme's sex pictures on the sex buttons, by the sexes on show, and the mark on
    // the chosen kind.
    void PaintThemedParts();

    bool IsFirstZodiac() const { return _isFirstZodiac; }
    bool IsLayoutFixed() const { return _isLayoutFixed; }
    int CurrentFirstZodiacNum() const { return _currentFirstZodiacNum; }
    int CurrentSecondZodiacNum() const { return _currentSecondZodiacNum; }
    const Settings& GetSettings() const { return _settings; }

protected:
    void Start() override;
    void OnShown() override;

private:
    Elements _ui;
    Services _services;
    Settings _settings;
    bool _isFirstZodiac = true;
    int _currentFirstZodiacNum = 0;
    int _currentSecondZodiacNum = 0;
    bool _isLayoutFixed = false;
};

} // namespace selvanor

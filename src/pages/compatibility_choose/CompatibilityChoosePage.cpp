/*
 * Keeps the choices for a compatibility check and paints them. Picking a sign takes several calls:
 * one of the choose methods opens the wheel panel and notes whose sign is meant, then
 * AcceptZodiacChanges reads the wheel and closes the panel. Sex and kind change at once, and their
 * pictures are painted again at every showing.
 */
#include "pages/compatibility_choose/CompatibilityChoosePage.h"

#include "core/ZodiacPoolerManager.h"
#include "engine/Animator.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "pages/compatibility_choose/SignSprite.h"
#include "pages/compatibility_choose/SnapScroller.h"
#include "theme/SpriteManager.h"

namespace selvanor {

// Both numbers begin at 0, so both people start with the pool's first sign.
void CompatibilityChoosePage::Start() {
    FirstZodiac = _services._zodiacPoolerManager->GetZodiac(_currentFirstZodiacNum);
    SecondZodiac = _services._zodiacPoolerManager->GetZodiac(_currentSecondZodiacNum);
    SetZodiacAppearence(*_ui._firstZodiacAppearanceImage, *_ui._firstZodiacBackgroundImage,
                        *_ui._firstZodiacName, _currentFirstZodiacNum);
    SetZodiacAppearence(*_ui._secondZodiacAppearanceImage, *_ui._secondZodiacBackgroundImage,
                        *_ui._secondZodiacName, _currentSecondZodiacNum);
}

void CompatibilityChoosePage::OnShown() {
    PaintThemedParts();
    _ui._zodiacChoosingPanel->SetShown(false);
    FixLayout();
    if (_ui._adsImage != nullptr) {
        _ui._adsImage->SetShown(true);
    }
}

// The flag remembers whose sign the wheel is choosing; AcceptZodiacChanges reads it to decide
// which side to update.
void CompatibilityChoosePage::FirstZodiacChoose() {
    OpenZodiacPanel();
    _isFirstZodiac = true;
}

void CompatibilityChoosePage::SecondZodiacChoose() {
    OpenZodiacPanel();
    _isFirstZodiac = false;
}

void CompatibilityChoosePage::OpenZodiacPanel() {
    engine::Element& slider = *_ui._scrollerPanelRect;
    const float w = slider.Size().x;
    // The slide runs from half a width right to half a width left: a slider 800 wide goes from 400
    // to -400. The start position is set before the panel is shown, so it does not appear at its
    // old place. With the default settings the backdrop fades from 0.3 to 0.8 in 0.4 seconds.
    slider.SetAnchoredX(w * 0.5f);
    _ui._zodiacChoosingPanel->SetShown(true);
    _ui._zodiacBackGroundPanel->SetAlpha(_settings._startedAlpha);
    engine::DoFade(*_ui._zodiacBackGroundPanel, _settings._endAlpha, _settings._duration);
    _ui._currentZodiacNameText->SetAlpha(0.0f);
    engine::DoFade(*_ui._currentZodiacNameText, 1.0f, _settings._duration);
    engine::DoAnchorPosX(slider, w * -0.5f, _settings._duration);
}

// The wheel's number is kept beside the sign itself, because the background picture is looked up
// by number. It must be a valid index for both the pool and the backgrounds.
void CompatibilityChoosePage::AcceptZodiacChanges() {
    if (_isFirstZodiac) {
        _currentFirstZodiacNum = _services._snapScroller->GetChoosedObject();
        FirstZodiac = _services._zodiacPoolerManager->GetZodiac(_currentFirstZodiacNum);
        SetZodiacAppearence(*_ui._firstZodiacAppearanceImage, *_ui._firstZodiacBackgroundImage,
                            *_ui._firstZodiacName, _currentFirstZodiacNum);
    } else {
        _currentSecondZodiacNum = _services._snapScroller->GetChoosedObject();
        SecondZodiac = _services._zodiacPoolerManager->GetZodiac(_currentSecondZodiacNum);
        SetZodiacAppearence(*_ui._secondZodiacAppearanceImage, *_ui._secondZodiacBackgroundImage,
                            *_ui._secondZodiacName, _currentSecondZodiacNum);
    }
    CloseZodiacPanel();
}

// Called on its own, this cancels the pick: the signs and their numbers stay as they were.
void CompatibilityChoosePage::CloseZodiacPanel() {
    _ui._zodiacChoosingPanel->SetShown(false);
    // A slide still running would carry the panel off again.
    if (engine::Scene* scene = GetScene()) {
        scene->Tweens().Kill(_ui._scrollerPanelRect, engine::TweenProperty::AnchorX);
    }
    _ui._scrollerPanelRect->SetAnchoredX(0.0f);
}

void CompatibilityChoosePage::ChangeSex() {
    // The first picture is held aside, because the next line overwrites it.
    auto first = _ui._firstButtonImage->GetSprite();
    _ui._firstButtonImage->SetSprite(_ui._secondButtomImage->GetSprite());
    _ui._secondButtomImage->SetSprite(std::move(first));
    // Flips between the values 0 and 1: (0 + 1) % 2 is 1 and (1 + 1) % 2 is 0. Listeners are
    // called after this, so they see the new sex.
    FirstZodiacSex = static_cast<SexEnum>((static_cast<int>(FirstZodiacSex) + 1) % 2);
    SwitchButtonAction();
}

void CompatibilityChoosePage::SetChoosedCompatibility(int choosedComp) {
    // The leading :: is needed because the member of the same name hides the enum type inside the
    // class. Callers must pass 0 to 2, as the number is cast without a check.
    CompatibilitiesEnum = static_cast<::selvanor::CompatibilitiesEnum>(choosedComp);
    PaintThemedParts();
}

void CompatibilityChoosePage::PaintThemedParts() {
    const SpriteManager& sprites = *_services._spriteManager;
    // The theme may have changed while the page was away; the pictures follow the sexes, which
    // ChangeSex exchanges together with them.
    const SexEnum second = static_cast<SexEnum>((static_cast<int>(FirstZodiacSex) + 1) % 2);
    _ui._firstButtonImage->SetSprite(sprites.GetSexSprite(FirstZodiacSex));
    _ui._secondButtomImage->SetSprite(sprites.GetSexSprite(second));
    // A mark's place in the list is compared with the kind's number, so the marks must be in enum
    // order. For friendship, 1, the mark at index 1 is shown and those at 0 and 2 are hidden. Null
    // entries are skipped.
    for (std::size_t i = 0; i < _ui._kindMarks.size(); ++i) {
        if (engine::Element* mark = _ui._kindMarks[i]) {
            mark->SetShown(static_cast<int>(i) == static_cast<int>(CompatibilitiesEnum));
        }
    }
}

// One number selects both the sign and its background, so the pool and the background sprites must
// list the signs in the same order.
void CompatibilityChoosePage::SetZodiacAppearence(engine::Image& zodiacImage,
                                                  engine::Image& zodiacBackGroundImgae,
                                                  engine::Text& zodiacName, int choosedZodiacNum) {
    int n = choosedZodiacNum;
    const Zodiac& zodiac = _services._zodiacPoolerManager->GetZodiac(n);
    zodiacImage.SetSprite(SignSprite(*this, zodiac));
    zodiacName.SetText(zodiac.GetZodiacName());
    zodiacBackGroundImgae.SetSprite(_services._spriteManager->GetZodiacRectBackGroundSprite(n));
}

// Called at every showing but shifts at most once. The flag is set only after a shift, so a
// showing without a scene or on a narrow screen leaves the test to be made again next time.
void CompatibilityChoosePage::FixLayout() {
    if (_isLayoutFixed) {
        return;
    }
    const engine::Scene* scene = GetScene();
    if (scene == nullptr) {
        return;
    }
    // A 1080 × 1920 screen gives 1458, less than 1920, and keeps its layout. A 1536 × 2048 screen
    // gives 2073.6, at least 2048, and is shifted.
    if (static_cast<double>(scene->ScreenWidth()) * WideScreenRatio <
        static_cast<double>(scene->ScreenHeight())) {
        return;
    }
    if (_ui._uiAnimator != nullptr) {
        _ui._uiAnimator->SetEnabled(false);
    }
    for (engine::Element* rect : _ui.fixedRectTransforms) {
        // The shift is added to the present position: -50 becomes 50, and a second pass would make
        // it 150, which the flag prevents.
        rect->SetAnchoredY(rect->AnchoredPosition().y + WideScreenShift);
    }
    _isLayoutFixed = true;
}

} // namespace selvanor

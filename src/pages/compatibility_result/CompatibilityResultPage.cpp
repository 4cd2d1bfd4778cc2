/*
 * Writes a result record into the page's elements and keeps a copy of its texts and percentages
 * for later replays and reveals. SetUI stores that copy and then starts the animation;
 * SetDefaultValues stops it and empties the bars but leaves texts and copy alone. HideResults
 * shortens all three texts and swaps share buttons for ad buttons, and ShowChoosedCompatibility
 * undoes that for one kind. SetUI writes whole texts and does not change what is shown, so hiding
 * has to follow it.
 */
#include "pages/compatibility_result/CompatibilityResultPage.h"

#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "pages/compatibility_result/AnimatedSlider.h"
#include "theme/ValentineDayController.h"

namespace selvanor {
namespace {

std::string Percent(int value) {
    return std::to_string(value) + "%";
}

// Null is skipped, so button slots may stay empty. Texts and bars are dereferenced by the callers
// first and must be set.
void Show(engine::Element* element, bool shown) {
    if (element != nullptr) {
        element->SetShown(shown);
    }
}

} // namespace

std::string_view CompatibilityResultPage::CutText(std::string_view text, std::size_t characters,
                                                  bool& cut) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a continuation byte belongs to the character before it
        }
        // Tested at the start of the next character, so a text of exactly the allowed length is
        // not cut. For "añb" and 2, the b at byte 3 finds the count full and the first 3 bytes are
        // returned; "añ" comes back whole.
        if (count == characters) {
            cut = true;
            return text.substr(0, i);
        }
        ++count;
    }
    cut = false;
    return text;
}

void CompatibilityResultPage::SetUI(const CompatibilityResultData& r) {
    const CompatibilityDescription& d = r.CompatibilityDescription;
    _ui._menZodiacImage->SetSprite(r.FirstZodiacSprite);
    _ui._womenZodiacImage->SetSprite(r.SecondZodiacSprite);
    // Copied because the service refills the record it lends. It must be stored before
    // PlayBarAnimation, which reads the copy and not r.
    _compatibilityDescription = d;
    _hasDescription = true;
    // Integer division drops the remainder: 80, 75 and 71 add up to 226 and show as 75%.
    _ui._resultText->SetText(Percent((d.LoveResult + d.FriendShipResult + d.WedResult) / 3));
    _ui._friendshipText->SetText(d.FriendShipText);
    _ui._weddingText->SetText(d.WeddingText);
    _ui._loveText->SetText(d.LoveText);
    _ui._menZodiacText->SetText(r.FirstZodiacNameText);
    _ui._womenZodiacText->SetText(r.SecondZodiacNameText);
    _ui._compatibilityTextStats[0]->SetText(Percent(d.LoveResult));
    _ui._compatibilityTextStats[1]->SetText(Percent(d.FriendShipResult));
    _ui._compatibilityTextStats[2]->SetText(Percent(d.WedResult));
    _ui._firstZodiacBackGround->SetSprite(r.FirstZodiacBackgroundSprite);
    _ui._secondZodiacBackGround->SetSprite(r.SecondZodiacBackGroundSprite);
    _ui._firstZodiacSexImage->SetSprite(r.FirstZoidacSexSprite);
    _ui._secondZodiacSexImage->SetSprite(r.SecondZoidacSexSprite);

    // The list starts still at its top, not carried on by a fling of the last result.
    if (auto* scroll = _ui._viewPoint->GetComponent<engine::ScrollRect>()) {
        scroll->SetVelocity({});
    }
    // The height comes from the view's rectangle alone, so an earlier scroll position does not
    // carry over: y -300 and height 600 give 300.
    const engine::Rect view = _ui._viewPoint->LocalRect();
    _ui._panels->SetAnchoredPosition(
        {view.x + _ui._panels->AnchoredPosition().x, view.y + view.height});
    PlayBarAnimation();
}

void CompatibilityResultPage::PlayBarAnimation() {
    const CompatibilityDescription& d = _compatibilityDescription;
    _ui._resultCircleBar->SetFillAmount(0.0f);
    _ui._compatibilitySlidersStats[0]->AnimProgressBar(static_cast<float>(d.LoveResult));
    _ui._compatibilitySlidersStats[1]->AnimProgressBar(static_cast<float>(d.FriendShipResult));
    _ui._compatibilitySlidersStats[2]->AnimProgressBar(static_cast<float>(d.WedResult));
    // The fill is a fraction of 1 while the bars take percentages. Dividing by 300 as a double
    // keeps what the text drops: a sum of 226 fills about 0.753.
    const float ring = static_cast<float>(
        static_cast<double>(d.LoveResult + d.FriendShipResult + d.WedResult) / 300.0);
    engine::DoFillAmount(*_ui._resultCircleBar, ring, RingDuration);
}

void CompatibilityResultPage::SetDefaultValues() {
    for (AnimatedSlider* bar : _ui._compatibilitySlidersStats) {
        if (engine::Slider* slider = bar->ProgressBar()) {
            // A bar still running from the last result would climb again.
            if (engine::Scene* scene = GetScene()) {
                scene->Tweens().Kill(slider, engine::TweenProperty::SliderValue);
            }
            slider->SetValue(0.0f);
        }
    }
    // The tween is ended before the reset, otherwise its next step would overwrite the zero.
    if (engine::Scene* scene = GetScene()) {
        scene->Tweens().Kill(_ui._resultCircleBar, engine::TweenProperty::FillAmount);
    }
    _ui._resultCircleBar->SetFillAmount(0.0f);
}

void CompatibilityResultPage::ShowChoosedCompatibility(int choosedIndex) {
    // The index goes straight into three-element arrays, so anything outside 0 to 2 is ignored.
    // This also means the default case below is reached only by 2.
    if (choosedIndex < 0 || choosedIndex > 2) {
        return;
    }
    const auto i = static_cast<std::size_t>(choosedIndex);
    // Each revealed panel moves ahead of its siblings, so the latest one comes first.
    _ui._resultPanels[i]->SetAsFirstSibling();
    Show(&_ui._compatibilityTextStats[i]->GetElement(), true);
    Show(&_ui._compatibilitySlidersStats[i]->GetElement(), true);
    Show(_ui._adsButtons[i], false);
    Show(_ui._shareButtons[i], true);
    // The whole text is taken from the stored copy, since the element may hold only the shortened
    // one.
    const CompatibilityDescription& d = _compatibilityDescription;
    switch (choosedIndex) {
    case 0:
        _ui._loveText->SetText(d.LoveText);
        break;
    case 1:
        _ui._friendshipText->SetText(d.FriendShipText);
        break;
    default:
        _ui._weddingText->SetText(d.WeddingText);
        break;
    }
}

void CompatibilityResultPage::HideResults() {
    for (std::size_t i = 0; i < 3; ++i) {
        Show(&_ui._compatibilityTextStats[i]->GetElement(), false);
        Show(&_ui._compatibilitySlidersStats[i]->GetElement(), false);
        Show(_ui._shareButtons[i], false);
        Show(_ui._adsButtons[i], true);
    }
    if (!_hasDescription) {
        return; // nothing to cut before the first result
    }
    const auto teaser = [](const std::string& text) {
        bool cut = false;
        std::string shown(CutText(text, HiddenTextLength, cut));
        // A text short enough to show whole has nothing left behind the ad.
        return cut ? shown + "\u2026" : shown;
    };
    const CompatibilityDescription& d = _compatibilityDescription;
    _ui._friendshipText->SetText(teaser(d.FriendShipText));
    _ui._weddingText->SetText(teaser(d.WeddingText));
    _ui._loveText->SetText(teaser(d.LoveText));
}

void CompatibilityResultPage::Update(float) {
    // Both pointers are optional; with both set, the controller gets the share button's current
    // world position on every update, so it follows the button when the layout moves.
    if (_valentineDayController != nullptr && _ui._shareButtonTransform != nullptr) {
        _valentineDayController->SetCompPosition(_ui._shareButtonTransform->WorldPosition());
    }
}

} // namespace selvanor

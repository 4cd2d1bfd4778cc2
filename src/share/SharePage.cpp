/*
 * Spreads one compatibility result over a share layout and captures that layout on request. SetUI
 * writes the parts common to all kinds and calls the virtual SetDescription, where each subclass
 * picks its own score and text and hands them to ShowResult. The love page also starts particles
 * when it is shown.
 */
#include "share/SharePage.h"

#include "engine/Image.h"
#include "engine/Text.h"
#include "share/ShareCapture.h"
#include "theme/ValentineDayController.h"

#include <string>

namespace selvanor {

void SharePage::SetUI(const CompatibilityResultData& data) {
    SetDescription(data.CompatibilityDescription);
    _ui._firstZodiacImage->SetSprite(data.FirstZodiacSprite);
    _ui._secondZodiacImage->SetSprite(data.SecondZodiacSprite);
    _ui._firstZodiacName->SetText(data.FirstZodiacNameText);
    _ui._secondZodiacName->SetText(data.SecondZodiacNameText);
    _ui._firstZodiacBackground->SetSprite(data.FirstZodiacBackgroundSprite);
    _ui._secondZodaicBackground->SetSprite(data.SecondZodiacBackGroundSprite);
    _ui._firstZodiacSexImage->SetSprite(data.FirstZoidacSexSprite);
    _ui._secondZodiacSexImage->SetSprite(data.SecondZoidacSexSprite);
}

// Empties only the amount image; the texts, sprites and _resultAmount keep their last values until
// the next SetUI.
void SharePage::SetDefaultValues() {
    _ui._amountImage->SetFillAmount(0.0f);
}

void SharePage::ShowResult(int result, const std::string& text) {
    _resultAmount = result;
    _ui._descriptionText->SetText(text);
    // The fill is a fraction of the percentage: 75 gives 0.75 here and "75%" in the label. Without
    // the cast, integer division would turn every score from 0 to 99 into 0.
    _ui._amountImage->SetFillAmount(static_cast<float>(result) / 100.0f);
    _ui._amountResult->SetText(std::to_string(result) + "%");
}

void SharePage::CreateScreenShot() {
    StartRoutine(TakeShot());
}

engine::Routine SharePage::TakeShot() {
    return CaptureWithoutControls(*_ui._exitButton, *_ui._shareButton, *_ui._screenshotController);
}

void LoveSharePage::SetDescription(const CompatibilityDescription& description) {
    ShowResult(description.LoveResult, description.LoveText);
}

void LoveSharePage::OnShown() {
    StartRoutine(StartParticlesCor());
}

engine::Routine LoveSharePage::StartParticlesCor() {
    co_await engine::WaitForEndOfFrame{};
    // The controller is optional; with a null one the page simply has no particles.
    if (_valentineDayController != nullptr) {
        _valentineDayController->PlayShareParticles();
    }
}

void FriendshipSharePage::SetDescription(const CompatibilityDescription& description) {
    ShowResult(description.FriendShipResult, description.FriendShipText);
}

void WeddingSharePage::SetDescription(const CompatibilityDescription& description) {
    ShowResult(description.WedResult, description.WeddingText);
}

} // namespace selvanor

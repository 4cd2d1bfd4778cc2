#include "share/MoonPageShare.h"

#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "pages/moon/MoonPage.h"
#include "share/ShareCapture.h"

namespace selvanor {
namespace {

// The moon page delivers as many texts as the layout has lines; should it ever deliver fewer,
// the lines left over stay empty (and hidden) rather than reading past the list.
std::string ValueAt(const std::vector<std::string>& values, std::size_t i) {
    return i < values.size() ? values[i] : std::string();
}

void ShowIfFilled(const std::vector<engine::Text*>& labels) {
    for (engine::Text* label : labels) {
        label->GetElement().SetShown(!label->GetText().empty());
    }
}

} // namespace

void MoonPageShare::OnShown() {
    _ui._moonImage->SetSprite(_ui._moonPage->GetCurrentMoonSprite());
    const std::string date = _ui._moonPage->GetCurrentDateText();
    _ui._currentDate->SetText(date);
    _allowValues = _ui._moonPage->GetAllowTexts();
    _banValues = _ui._moonPage->GetBanTexts();
    for (std::size_t i = 0; i < _ui._allowTexts.size(); ++i) {
        _ui._allowTexts[i]->SetText(ValueAt(_allowValues, i));
        if (i < _ui._banTexts.size()) {
            _ui._banTexts[i]->SetText(ValueAt(_banValues, i));
        }
    }
    ShowIfFilled(_ui._banTexts);
    ShowIfFilled(_ui._allowTexts);
    // The vertical tab breaks the line in the label.
    _ui._descriptionWithDate->SetText(std::string(DatePrefix) + date + ", " + "\v" + DateSuffix);
}

void MoonPageShare::CreateScreenShot() {
    StartRoutine(TakeShot());
}

engine::Routine MoonPageShare::TakeShot() {
    return CaptureWithoutControls(*_ui._exitButton, *_ui._shareButton, *_ui._screenshotController);
}

} // namespace selvanor

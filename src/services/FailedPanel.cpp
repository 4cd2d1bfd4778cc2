/*
 * SetFailMessage raises the panel, picks the caption key for the reason, sets the confirm button
 * and logs the event. Any of the three element pointers may be null, and that part is then skipped
 * while the rest still happens.
 */
#include "services/FailedPanel.h"

#include "core/AmplitudeManager.h"
#include "engine/Element.h"
#include "engine/Text.h"

namespace selvanor {

void FailedPanel::SetFailMessage(ExceptionEnum exceptionEnum) {
    if (_elements._failedPanelCanvas != nullptr) {
        _elements._failedPanelCanvas->SetShown(true);
    }
    switch (exceptionEnum) {
    case ExceptionEnum::BadNetwork:
        SetMessage(_messages._badNetworkMessage);
        // Shown explicitly, because an earlier pending message may have hidden the button.
        if (_elements._okButton != nullptr) {
            _elements._okButton->SetShown(true);
        }
        _amplitudeManager->LogEvent(AmplitudeEnum::No_Network_Connection);
        break;
    case ExceptionEnum::NotAvailableReward:
        SetMessage(_messages._notAvailableRewardMessage);
        if (_elements._okButton != nullptr) {
            _elements._okButton->SetShown(true);
        }
        _amplitudeManager->LogEvent(AmplitudeEnum::No_Reward_Ads_available);
        break;
    case ExceptionEnum::AdsPending:
        SetMessage(_messages._pendingMessage);
        // Nothing to confirm while the app is still waiting.
        if (_elements._okButton != nullptr) {
            _elements._okButton->SetShown(false);
        }
        _amplitudeManager->LogEvent(AmplitudeEnum::No_Reward_Ads_available);
        break;
    // A reason without its own case borrows the network text, leaves the button as it was and logs
    // nothing.
    default:
        SetMessage(_messages._badNetworkMessage);
        break;
    }
}

void FailedPanel::CloseFailedPanelOnClick() {
    if (_elements._failedPanelCanvas != nullptr) {
        _elements._failedPanelCanvas->SetShown(false);
    }
}

bool FailedPanel::IsShown() const {
    return _elements._failedPanelCanvas != nullptr && _elements._failedPanelCanvas->ShownSelf();
}

void FailedPanel::SetMessage(const std::string& key) {
    if (_elements._failedText == nullptr) {
        return;
    }
    // The key stays on the label so that a later change of language can find and translate it
    // again.
    _elements._failedText->SetCaptionKey(key);
    std::optional<std::string> text = _translate ? _translate(key) : std::nullopt;
    // A key with no translation appears as itself, for example "ads.failed.pending".
    _elements._failedText->SetText(text ? *text : key);
}

} // namespace selvanor

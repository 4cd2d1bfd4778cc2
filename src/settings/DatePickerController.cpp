/*
 * Builds a picker request from the scene settings and passes the dialog's answer to the OnResult
 * listeners.
 */
#include "settings/DatePickerController.h"

#include "engine/DatePicker.h"
#include "engine/Element.h"

namespace selvanor {

void DatePickerController::ReceiveResult(const std::string& result) {
    if (OnResult.HasHandlers()) {
        OnResult(result);
    }
}

void DatePickerController::ShowDialog() {
    engine::DatePickerRequest request;
    request.DefaultDate = defaultDate;
    request.ResultDateFormat = resultDateFormat;
    request.ReceiverName = GetElement().Name();
    request.ReceiverMethod = ReceiverMethod;
    request.Style = style;
    // Asked anew at each opening, not once at construction.
    if (_fallback) {
        request.Fallback = _fallback();
    }
    // The callback holds a bare this, so the controller must still exist when it runs.
    _picker->ShowDatePicker(request, [this](const std::string& result) { ReceiveResult(result); });
}

} // namespace selvanor

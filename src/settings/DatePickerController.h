#pragma once
// Opens the date-picker dialog and hands the picked date back, as text, to the listeners of
// OnResult. Cancelling the dialog hands back nothing.

#include "core/MulticastAction.h"
#include "engine/Component.h"
#include "engine/DateTime.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class DatePicker;
}

namespace selvanor {

class DatePickerController : public engine::Component {
public:
    // The date to open on when no preset date is given (the held or stored birthday).
    using Fallback = std::function<std::optional<engine::DateTime>()>;

    explicit DatePickerController(engine::DatePicker& picker, Fallback fallback = nullptr)
        : _picker(&picker), _fallback(std::move(fallback)) {}

    // Scene settings.
    std::string defaultDate;
    std::string resultDateFormat = "yyyy/M/d";
    std::string style = "android:Theme.DeviceDefault.Light.Dialog.Alert";
    MulticastAction<const std::string&> OnResult;

    // The same operation under two names: the onboarding's and the settings page's.
    void ShowStart() { ShowDialog(); }
    void ShowSettings() { ShowDialog(); }
    // Only replaces the preset date.
    void Show(std::string date) { defaultDate = std::move(date); }

    // Called by the dialog with the picked date in resultDateFormat.
    void ReceiveResult(const std::string& result);

    static constexpr const char* ReceiverMethod = "ReceiveResult";

private:
    void ShowDialog();

    engine::DatePicker* _picker;
    Fallback _fallback;
};

} // namespace selvanor

#pragma once
// The date-picker facility: a modal dialog that opens on a date, lets the user pick another and
// hands it back as text in a given pattern (see DatePattern.h). Cancelling hands back nothing.

#include "engine/DateTime.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

struct DatePickerRequest {
    // The date to open on, in ResultDateFormat; empty for none.
    std::string DefaultDate;
    std::string ResultDateFormat = "yyyy/M/d";
    // Who receives the result, for diagnostics: the receiver's element and method.
    std::string ReceiverName;
    std::string ReceiverMethod;
    // A theme name of a native dialog; dialogs that draw themselves may ignore it.
    std::string Style;
    // Used when DefaultDate is empty or unreadable; today when unset too.
    std::optional<DateTime> Fallback;
};

class DatePicker {
public:
    virtual ~DatePicker() = default;
    virtual void ShowDatePicker(const DatePickerRequest& request,
                                std::function<void(const std::string&)> receiver) = 0;
};

} // namespace engine

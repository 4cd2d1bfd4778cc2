#pragma once
// The desktop's date picker: there is no native one, so the app draws a modal dialog of its own
// (resources/layouts/DatePickerDialog.json). Three wheels step the day, the month and the year
// (1900 to the current year); a text field takes a typed "dd.MM.yyyy". Return or the OK button
// hands the date back in the requested pattern; Escape or Cancel closes it and hands back
// nothing. A typed text that is no such date is refused with a line on the dialog.

#include "engine/Component.h"
#include "engine/DatePicker.h"
#include "engine/DateTime.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Text;
class TextField;
} // namespace engine

namespace platform {

class DatePickerDialog : public engine::Component, public engine::DatePicker {
public:
    // The dialog's parts, found by name below its root element.
    struct Elements {
        engine::Text* dayValue = nullptr;
        engine::Text* dayPrevious = nullptr;
        engine::Text* dayNext = nullptr;
        engine::Text* monthValue = nullptr;
        engine::Text* monthPrevious = nullptr;
        engine::Text* monthNext = nullptr;
        engine::Text* yearValue = nullptr;
        engine::Text* yearPrevious = nullptr;
        engine::Text* yearNext = nullptr;
        engine::TextField* typedDate = nullptr;
        engine::Text* error = nullptr;
    };
    // Translated texts by caption key ("picker.month.3", "picker.error"); nullopt for none.
    using Captions = std::function<std::optional<std::string>(std::string_view key)>;

    static constexpr int FirstYear = 1900;
    static constexpr const char* TypedPattern = "dd.MM.yyyy";

    DatePickerDialog(Elements elements, Captions captions)
        : _ui(elements), _captions(std::move(captions)) {}

    void ShowDatePicker(const engine::DatePickerRequest& request,
                        std::function<void(const std::string&)> receiver) override;

    // The controls.
    void DayUp() { Step(0, +1); }
    void DayDown() { Step(0, -1); }
    void MonthUp() { Step(1, +1); }
    void MonthDown() { Step(1, -1); }
    void YearUp() { Step(2, +1); }
    void YearDown() { Step(2, -1); }
    // Hands back the typed date when there is one, else the wheels' date.
    void Confirm();
    void Cancel();

    bool IsOpen() const;
    engine::DateTime Selected() const { return _selected; }
    int LastYear() const;

protected:
    // Return in the field confirms; a whole typed date moves the wheels to it.
    void SetUp() override;

private:
    void Step(int wheel, int delta);
    void Select(engine::DateTime date);
    void ShowWheels();
    void ShowError(bool shown);
    std::optional<engine::DateTime> ReadTyped() const;
    std::string MonthName(int month) const;
    engine::DateTime Today() const;
    void Close();

    Elements _ui;
    Captions _captions;
    std::string _resultDateFormat = "yyyy/M/d";
    std::function<void(const std::string&)> _receiver;
    engine::DateTime _selected;
};

} // namespace platform

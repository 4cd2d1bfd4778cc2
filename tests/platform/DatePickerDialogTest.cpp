// The app's own date picker: where it opens, the wheels, a typed date, and the keys that
// confirm or cancel it through the scene's real key path.

#include "platform/DatePickerDialog.h"

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextField.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace platform {
namespace {

// The result of FromParts is dereferenced without a check, so pass only dates that exist.
engine::DateTime At(int y, int m, int d) {
    return *engine::DateTime::FromParts(y, m, d);
}

// A hidden dialog with all its labels, in a scene whose clock stands at 10 January 2027. That date
// fixes both what "today" means and the last year the wheels offer, so moving the clock changes
// the expectations below.
struct PickerScene {
    PickerScene() : scene(std::make_unique<engine::ManualClock>(At(2027, 1, 10))) {
        engine::Element& root = scene.Root().AddChild("DatePickerDialog");
        root.SetShown(false);
        auto label = [&root](const char* name) {
            return &root.AddChild(name).AddComponent<engine::Text>();
        };
        DatePickerDialog::Elements ui;
        ui.dayValue = label("DayValue");
        ui.dayPrevious = label("DayPrevious");
        ui.dayNext = label("DayNext");
        ui.monthValue = label("MonthValue");
        ui.monthPrevious = label("MonthPrevious");
        ui.monthNext = label("MonthNext");
        ui.yearValue = label("YearValue");
        ui.yearPrevious = label("YearPrevious");
        ui.yearNext = label("YearNext");
        engine::Element& field = root.AddChild("TypedDate");
        field.AddComponent<engine::Text>();
        ui.typedDate = &field.AddComponent<engine::TextField>();
        ui.error = label("Error");
        elements = ui;
        // The lookup stands in for the app's texts. The error text keeps its {lastYear}
        // placeholder, which the dialog fills in before showing it, as "up to 2027" in the refusal
        // test.
        dialog = &root.AddComponent<DatePickerDialog>(
            ui, [](std::string_view key) -> std::optional<std::string> {
                if (key == "picker.error") {
                    return std::string("no such date, up to {lastYear}");
                }
                // The prefix is 13 characters long, so "picker.month.1" becomes "M1".
                if (key.rfind("picker.month.", 0) == 0) {
                    return "M" + std::string(key.substr(13));
                }
                return std::nullopt;
            });
        scene.Assemble();
        scene.RunFrame(1.0 / 60);
    }

    // The callback keeps a pointer to this object, so a PickerScene must stay where it was built
    // while its dialog is open. Each answer is appended, so a test can tell none from one or two.
    void Open(std::string defaultDate = "", std::optional<engine::DateTime> fallback = {}) {
        engine::DatePickerRequest request;
        request.DefaultDate = std::move(defaultDate);
        request.Fallback = fallback;
        dialog->ShowDatePicker(request, [this](const std::string& r) { results.push_back(r); });
    }
    // The frame after the key lets the scene act on it before the test looks at the result.
    void Key(const char* name) {
        scene.GetInput().KeyDown(name);
        scene.RunFrame(1.0 / 60);
    }
    void Type(const char* text) {
        scene.GetInput().TextInput(text);
        scene.RunFrame(1.0 / 60);
    }

    engine::Scene scene;
    DatePickerDialog::Elements elements;
    DatePickerDialog* dialog = nullptr;
    std::vector<std::string> results;
};

TEST(DatePickerDialog, OpensOnThePresetDateElseTheFallbackElseToday) {
    struct Case {
        const char* preset;
        std::optional<engine::DateTime> fallback;
        engine::DateTime opens;
    };
    const Case cases[] = {
        {"1990/3/5", At(1995, 7, 14), At(1990, 3, 5)},
        {"", At(1995, 7, 14), At(1995, 7, 14)},
        {"not a date", At(1995, 7, 14), At(1995, 7, 14)},
        {"", std::nullopt, At(2027, 1, 10)},
        // Outside the years the wheels offer: the profile's year-one default, say.
        {"", At(1, 1, 1), At(2027, 1, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        // A new scene for each case, so that no date chosen earlier can pass for the right one.
        PickerScene s;
        s.Open(c.preset, c.fallback);
        EXPECT_TRUE(s.dialog->IsOpen());
        EXPECT_EQ(s.dialog->Selected(), c.opens);
        // Opening gives the text field the focus, which is why the other tests can type at once.
        EXPECT_EQ(s.scene.FocusedTextField(), s.elements.typedDate);
    }
}

TEST(DatePickerDialog, TheWheelsWrapDaysAndMonthsAndKeepYearsWithinRange) {
    PickerScene s;
    s.Open("1990/1/31");
    EXPECT_EQ(s.elements.dayValue->GetText(), "31");
    EXPECT_EQ(s.elements.dayNext->GetText(), "01");
    EXPECT_EQ(s.elements.monthValue->GetText(), "M1");
    // The day wraps within its month: up from 31 gives 1 and leaves January as it is, and down
    // from 1 gives 31 again.
    s.dialog->DayUp();
    EXPECT_EQ(s.dialog->Selected(), At(1990, 1, 1));
    s.dialog->DayDown();
    s.dialog->MonthUp(); // 31 January -> February keeps to its last day
    EXPECT_EQ(s.dialog->Selected(), At(1990, 2, 28));
    // February to January to December: the year stays 1990, and the day stays 28 because a day
    // once shortened is not lengthened again.
    s.dialog->MonthDown();
    s.dialog->MonthDown();
    EXPECT_EQ(s.dialog->Selected(), At(1990, 12, 28));
    // 1900 is the first year offered. Going down from it changes nothing, and the label for the
    // year before is empty.
    s.Open("1900/6/1");
    s.dialog->YearDown();
    EXPECT_EQ(s.dialog->Selected().Year(), 1900);
    EXPECT_EQ(s.elements.yearPrevious->GetText(), "");
    s.Open("2027/1/1");
    s.dialog->YearUp();
    EXPECT_EQ(s.dialog->Selected().Year(), 2027);
}

// Typed dates are read as day.month.year and handed back as year/month/day without leading zeros,
// so 14.07.1995 becomes 1995/7/14. The request names no pattern, so this is the default one.
TEST(DatePickerDialog, ReturnHandsBackTheTypedDateInTheRequestedPattern) {
    PickerScene s;
    s.Open();
    s.Type("14.07.1995");
    EXPECT_EQ(s.dialog->Selected(), At(1995, 7, 14)) << "a whole typed date moves the wheels";
    s.Key("Return");
    EXPECT_EQ(s.results, std::vector<std::string>{"1995/7/14"});
    EXPECT_FALSE(s.dialog->IsOpen());
    EXPECT_EQ(s.scene.FocusedTextField(), nullptr);
}

TEST(DatePickerDialog, ConfirmingWithoutTypingHandsBackTheWheelsDate) {
    PickerScene s;
    s.Open("1990/3/5");
    s.dialog->DayUp();
    s.dialog->Confirm();
    EXPECT_EQ(s.results, std::vector<std::string>{"1990/3/6"});
}

// One text for each way to fail: a day February lacks, a year before 1900, a year after the
// clock's, the wrong separators, and a date that is not whole. None of them may move the wheels
// from the preset date.
TEST(DatePickerDialog, ATypedTextThatIsNoDateIsRefusedAndTheDialogStays) {
    for (const char* typed : {"31.02.1990", "14.07.1899", "14.07.2028", "14/07/1995", "1995"}) {
        SCOPED_TRACE(typed);
        PickerScene s;
        s.Open("1990/3/5");
        s.Type(typed);
        s.Key("Return");
        EXPECT_TRUE(s.results.empty());
        EXPECT_TRUE(s.dialog->IsOpen());
        EXPECT_TRUE(s.elements.error->GetElement().ShownSelf());
        EXPECT_EQ(s.elements.error->GetText(), "no such date, up to 2027");
        EXPECT_EQ(s.dialog->Selected(), At(1990, 3, 5));
    }
}

TEST(DatePickerDialog, CancellingHandsBackNothing) {
    PickerScene s;
    s.Open("1990/3/5");
    // This date is whole and would be accepted, so the empty results come from cancelling and not
    // from a refusal.
    s.Type("14.07.1995");
    s.dialog->Cancel();
    EXPECT_FALSE(s.dialog->IsOpen());
    s.dialog->Confirm(); // a closed dialog has nobody to tell
    EXPECT_TRUE(s.results.empty());
}

} // namespace
} // namespace platform

// The first run end to end through the real executable: the onboarding tapped through by
// handler name, the birthday typed into the date picker, the main page of the chosen sign, the
// stored answers and the pending reminder; a later start that moves the reminder; a declined
// policy that stores nothing; the settings page changing the birthday through the picker.

#include "EndToEnd.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using endtoend::ReadDump;
using endtoend::ReadFile;
using endtoend::TextOf;

// A path that the dump does not list counts as not shown, and so does an element without a "shown"
// field. Callers can therefore ask about pages that may not have been built at all.
bool ShownIn(const std::map<std::string, nlohmann::json>& dump, const std::string& path) {
    const auto it = dump.find(path);
    return it != dump.end() && it->second.value("shown", false);
}

// The taps of a whole first run: policy, Female, 14.07.1995 typed into the picker, finished.
const char* const FirstRun = "frames 2\n"
                             "tap-button AcceptPolicy\n"
                             "tap-button FemaleButton\n"
                             "tap-button SexPanelClose\n"
                             "tap-button ShowStart\n"
                             "type 14.07.1995\n"
                             "key Return\n"
                             "tap-button BirthdayPanelClose\n"
                             "frames 30\n";

// Each test gets its own folder under the system's temporary folder, with the app's data, its
// config, the script, the dumps and the captured output in it. A test writes a script, runs the
// executable on it and then reads the dumps. Several runs within one test share the data folder,
// which is how a later start finds what an earlier one stored.
class FirstRunEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("selvanor-first-run-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed leaves its folder behind, and a stored profile in it would turn a
        // first run into a later one.
        fs::remove_all(dir);
        fs::create_directories(dir / "runtime");
        setenv("SELVANOR_SAVE_PASSWORD", "end-to-end", 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        // No user manager and no session bus: the reminder is a record only, and a developer's
        // own desktop gets no timers or notifications from the tests.
        Keep("XDG_RUNTIME_DIR");
        // Both variables have to be recorded before the two lines below change them, or TearDown
        // would put back the test's own values.
        Keep("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    void TearDown() override {
        // An empty optional means that the variable was not set before the test, so it is removed
        // again. Setting it to an empty string would not be the same, as a process can tell the
        // two apart.
        for (const auto& [name, value] : kept) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        fs::remove_all(dir);
    }

    void Keep(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        // The value is copied into a string because the pointer from getenv may go stale with the
        // next setenv or unsetenv of that name.
        kept[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

    // Runs the executable through the shell and returns its exit code, or -1 if the shell did not
    // exit normally, which matches none of the codes the tests expect. The paths stand in single
    // quotes, so they must not contain one. Each call overwrites out.txt, so Out() belongs to the
    // latest run only.
    int Run(const std::string& arguments) {
        const std::string command = std::string("'") + SELVANOR_EXECUTABLE + "' " + arguments +
                                    " >'" + (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Out() { return ReadFile(dir / "out.txt"); }

    int RunScript(const std::string& script, const std::string& now) {
        // The temporary stream is destroyed at the end of this statement, so the script is flushed
        // and closed before the app opens it.
        std::ofstream(dir / "script.txt", std::ios::binary) << script;
        return Run("--headless --no-analytics --data-dir '" + Data() + "' --now " + now +
                   " --script '" + (dir / "script.txt").string() + "'");
    }
    std::string Data() const { return (dir / "data").string(); }
    std::string Dump(const std::string& name) const {
        return "dump " + (dir / name).string() + "\n";
    }

    fs::path dir;
    std::map<std::string, std::optional<std::string>> kept;
};

TEST_F(FirstRunEndToEnd, TappedThroughItLandsOnTheSignStoresTheAnswersAndLeavesAReminder) {
    ASSERT_EQ(RunScript(std::string(FirstRun) + Dump("main.json"), "2027-01-10T10:00:00"), 0)
        << Out();
    const auto main = ReadDump(dir / "main.json");
    EXPECT_EQ(TextOf(main, "MainPage/ZodiacName"), "Рак");
    EXPECT_TRUE(ShownIn(main, "MainPage"));
    EXPECT_FALSE(ShownIn(main, "OnboardingPage"));
    // The runtime folder made in SetUp is empty, so the app finds no user manager and says so.
    // This check has to come before the next Run, which replaces the output.
    EXPECT_NE(Out().find("no systemd user manager"), std::string::npos) << Out();

    ASSERT_EQ(Run("profile show --data-dir '" + Data() + "'"), 0) << Out();
    // The captured output includes standard error, so the command must print the JSON and nothing
    // else, or the parse throws.
    const auto profile = nlohmann::json::parse(Out());
    EXPECT_EQ(profile.at("UserSex"), "Female");
    // The day typed as 14.07.1995 is stored as midnight of that day, year first and with seven
    // decimals.
    EXPECT_EQ(profile.at("UserBirthday"), "1995-07-14T00:00:00.0000000");
    EXPECT_EQ(profile.at("IsFirstLoad"), false);

    ASSERT_EQ(Run("reminder show --data-dir '" + Data() + "'"), 0) << Out();
    EXPECT_NE(Out().find("due 2027-01-11T09:53:20\ntitle Гороскоп на день\n"
                         "text Звезды сегодня рекомендуют...\n"),
              std::string::npos)
        << Out();

    // A later start replaces the reminder with one 23:53:20 after it.
    ASSERT_EQ(RunScript("frames 2\n" + Dump("later.json"), "2027-01-12T18:30:00"), 0) << Out();
    // The first run stored IsFirstLoad as false, so this start in the same data folder goes past
    // the onboarding. The reminder then moves on: 18:30:00 on 12 January plus 23:53:20 is 18:23:20
    // on 13 January.
    EXPECT_FALSE(ShownIn(ReadDump(dir / "later.json"), "OnboardingPage"));
    ASSERT_EQ(Run("reminder show --data-dir '" + Data() + "'"), 0) << Out();
    EXPECT_NE(Out().find("due 2027-01-13T18:23:20\n"), std::string::npos) << Out();
}

TEST_F(FirstRunEndToEnd, DecliningThePolicyEndsTheRunAndStoresNothing) {
    ASSERT_EQ(RunScript("frames 2\n"
                        "tap-button DeclinePolicy\n" +
                            Dump("after.json"),
                        "2027-01-10T10:00:00"),
              0)
        << Out();
    // The dump comes after the decline in the script, so its absence proves that the app ended
    // there, while the exit code above is still 0.
    EXPECT_FALSE(fs::exists(dir / "after.json")) << "the script stopped with the app";
    for (const char* stored : {"playerData", "UsualHoroscopeTime", "reminder.json",
                               "preferences.json", "analytics.jsonl"}) {
        EXPECT_FALSE(fs::exists(dir / "data" / stored)) << stored;
    }
    // Exit code 1 is the answer of both commands when there is nothing stored to show.
    EXPECT_EQ(Run("reminder show --data-dir '" + Data() + "'"), 1);
    EXPECT_EQ(Run("profile show --data-dir '" + Data() + "'"), 1);

    // The next start onboards again.
    ASSERT_EQ(RunScript("frames 2\n" + Dump("again.json"), "2027-01-10T10:05:00"), 0) << Out();
    const auto again = ReadDump(dir / "again.json");
    EXPECT_TRUE(ShownIn(again, "OnboardingPage"));
    EXPECT_TRUE(ShownIn(again, "OnboardingPage/PolicyPanel"));
    // The onboarding starts over at the policy, so the panel of the next step must still be
    // hidden.
    EXPECT_FALSE(ShownIn(again, "OnboardingPage/SexPanel"));
}

TEST_F(FirstRunEndToEnd, TheSettingsPageChangesTheBirthdayThroughThePickerAndTheSignFollows) {
    // The picker is opened twice. The first date is valid and closes it, the second is 31 February
    // and must leave it open with an error, and Escape then gives up the entry. A dump after each
    // step catches the state in between.
    ASSERT_EQ(RunScript(std::string(FirstRun) + "tap-button SettingsTransactionButton\n" +
                            Dump("before.json") +
                            "tap-button ShowSettings\n"
                            "type 05.03.1990\n"
                            "key Return\n"
                            "frames 2\n" +
                            Dump("after.json") +
                            "tap-button ShowSettings\n"
                            "type 31.02.1990\n"
                            "key Return\n" +
                            Dump("refused.json") + "key Escape\n" + Dump("cancelled.json"),
                        "2027-01-10T10:00:00"),
              0)
        << Out();
    const auto before = ReadDump(dir / "before.json");
    EXPECT_EQ(TextOf(before, "SettingsPage/ZodiacName"), "Рак");
    EXPECT_EQ(TextOf(before, "SettingsPage/BirthdayRow/BirthdayValue"), "14.07.1995");
    EXPECT_EQ(TextOf(before, "SettingsPage/SexRow/SexValue"), "Женский");

    const auto after = ReadDump(dir / "after.json");
    EXPECT_EQ(TextOf(after, "SettingsPage/ZodiacName"), "Рыбы");
    EXPECT_EQ(TextOf(after, "SettingsPage/BirthdayRow/BirthdayValue"), "05.03.1990");
    EXPECT_FALSE(ShownIn(after, "DatePickerDialog"));

    const auto refused = ReadDump(dir / "refused.json");
    EXPECT_TRUE(ShownIn(refused, "DatePickerDialog"));
    EXPECT_TRUE(ShownIn(refused, "DatePickerDialog/Error"));
    // The row keeps the last accepted birthday while the refused one is still in the picker.
    EXPECT_EQ(TextOf(refused, "SettingsPage/BirthdayRow/BirthdayValue"), "05.03.1990");
    EXPECT_FALSE(ShownIn(ReadDump(dir / "cancelled.json"), "DatePickerDialog"));

    ASSERT_EQ(Run("profile show --data-dir '" + Data() + "'"), 0) << Out();
    // The profile is read back by a separate process after the whole script, so neither the
    // refused date nor the cancelled picker may have overwritten 5 March.
    EXPECT_EQ(nlohmann::json::parse(Out()).at("UserBirthday"), "1990-03-05T00:00:00.0000000");
}

} // namespace

// The desktop's local notifications: the pending reminder's record, the user timer that is
// asked to show it, cancelling, and taking a shown reminder off the screen.

#include "platform/DesktopNotifications.h"

#include "platform/ReminderRecord.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, deleted with its contents when the test's scope ends, also
// after a failed assertion.
struct TempFolder {
    TempFolder() {
        // mkdtemp writes the chosen name over the X's, so it needs a string it may change, not a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "selvanor-reminder-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

// Notes what the service asks for, in order, and starts nothing. While `why` is empty the timer
// counts as available; a text in it is the reason given for being unavailable.
class FakeTimer : public ReminderTimer {
public:
    std::optional<std::string> Unavailable() const override { return why; }
    engine::Result<bool> Schedule(const engine::DateTime& t,
                                  const std::vector<std::string>& fire) override {
        // The first 19 characters reach to the seconds, as in 2027-01-11T09:53:20; whatever ToIso
        // adds after them is cut off.
        calls.push_back("schedule " + t.ToIso().substr(0, 19));
        command = fire;
        return true;
    }
    engine::Result<bool> Cancel() override {
        calls.push_back("cancel");
        return true;
    }
    std::optional<std::string> why;
    std::vector<std::string> calls;
    std::vector<std::string> command;
};

// Gives equal values at every call, so a test can compare what was read back with a new one. The
// Cyrillic title and text also show that the record keeps text beyond ASCII.
engine::LocalNotification Reminder() {
    engine::LocalNotification n;
    n.Title = "Гороскоп на день";
    n.Text = "Звезды сегодня рекомендуют...";
    n.SmallIcon = "daily_reward_icon_small";
    n.LargeIcon = "daily_reward_icon_large";
    n.FireTime = *engine::DateTime::FromParts(2027, 1, 11, 9, 53, 20);
    return n;
}

engine::NotificationChannel Channel() {
    engine::NotificationChannel c;
    c.Id = "usualHoroscopeNotification";
    c.Name = "dailyRewardNotification";
    c.Description = "Generic notifications";
    c.Importance = engine::NotificationImportance::High;
    return c;
}

TEST(DesktopNotifications, SchedulingKeepsTheRecordAndSetsTheTimerToRunTheFireCommand) {
    TempFolder dir;
    FakeTimer timer;
    std::ostringstream log;
    DesktopNotifications service(dir.path, {"selvanor", "reminder", "fire"}, &timer, nullptr, &log);
    service.RegisterNotificationChannel(Channel());
    service.SendNotification(Reminder(), "usualHoroscopeNotification");

    // Read from the folder rather than asked of the service, since the record has to be found by
    // code that does not hold this object.
    ReminderRead read = ReadReminder(dir.path);
    ASSERT_TRUE(read.Record) << read.Error;
    EXPECT_EQ(read.Record->Notification, Reminder());
    EXPECT_EQ(read.Record->Channel, Channel());
    EXPECT_EQ(timer.calls, std::vector<std::string>{"schedule 2027-01-11T09:53:20"});
    EXPECT_EQ(timer.command, (std::vector<std::string>{"selvanor", "reminder", "fire"}));
    // An empty log: nothing is said when the timer accepts the reminder.
    EXPECT_EQ(log.str(), "");
    EXPECT_NE(DescribeReminder(*read.Record).find("due 2027-01-11T09:53:20\n"), std::string::npos);

    // Cancelling has to undo both halves, the record on disk and the timer.
    service.CancelAllScheduledNotifications();
    EXPECT_FALSE(ReadReminder(dir.path).Record);
    EXPECT_EQ(timer.calls.back(), "cancel");
}

// An unavailable timer is asked neither to schedule nor to cancel, yet sending still writes the
// record.
TEST(DesktopNotifications, WithoutAUserManagerTheRecordAloneIsKeptAndOneLineSaysSo) {
    TempFolder dir;
    FakeTimer timer;
    timer.why = "no systemd user manager runs";
    std::ostringstream log;
    DesktopNotifications service(dir.path, {"selvanor"}, &timer, nullptr, &log);
    service.SendNotification(Reminder(), "usualHoroscopeNotification");
    service.SendNotification(Reminder(), "usualHoroscopeNotification");
    service.CancelAllScheduledNotifications();
    // Sending again after the cancel leaves a record to find, and shows that cancelling does not
    // bring the message back: four calls, one line.
    service.SendNotification(Reminder(), "usualHoroscopeNotification");
    EXPECT_TRUE(ReadReminder(dir.path).Record);
    EXPECT_TRUE(timer.calls.empty());
    const std::string text = log.str();
    EXPECT_NE(text.find("no systemd user manager runs"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// The id of the shown reminder is kept in the folder, not in the service, so it can be written
// here from outside. Clearing uses it up: the second call finds no id and closes nothing.
TEST(DesktopNotifications, AShownReminderIsTakenOffTheScreenOnceAtTheNextClearing) {
    TempFolder dir;
    std::vector<unsigned> closed;
    DesktopNotifications service(dir.path, {}, nullptr, [&closed](unsigned id) {
        closed.push_back(id);
        return engine::Result<bool>(true);
    });
    service.CancelAllDisplayedNotifications();
    EXPECT_TRUE(closed.empty()) << "nothing was shown";
    ASSERT_TRUE(WriteShownId(dir.path, 42));
    service.CancelAllDisplayedNotifications();
    service.CancelAllDisplayedNotifications();
    EXPECT_EQ(closed, std::vector<unsigned>{42});
}

TEST(DesktopNotifications, ADamagedRecordIsReportedNotTakenForAReminder) {
    TempFolder dir;
    // In order: an empty file, JSON cut short, an object without the needed fields, an array in
    // place of an object, and a fire time that is no time.
    for (const char* text :
         {"", "{", "{\"channel\":{}}", "[1,2]",
          R"({"channel":{"id":"c"},"title":"t","text":"x","fireTime":"soon"})"}) {
        SCOPED_TRACE(text);
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before it is read.
        std::ofstream(dir.path / ReminderFileName) << text;
        ReminderRead read = ReadReminder(dir.path);
        EXPECT_FALSE(read.Record);
        EXPECT_NE(read.Error.find(ReminderFileName), std::string::npos);
    }
}

// The command follows "--", so systemd-run does not take --data-dir for an option of its own.
// Arguments stay separate strings, which keeps "/tmp/a b" whole without quoting. AccuracySec is
// given because systemd timers may otherwise fire up to a minute late.
TEST(SystemdUserTimer, TheTimerIsOneTransientUnitRunningTheCommandAtTheLocalTime) {
    const auto argv = SystemdUserTimer::ScheduleCommand(
        *engine::DateTime::FromParts(2027, 1, 11, 9, 53, 20),
        {"/usr/bin/selvanor", "reminder", "fire", "--data-dir", "/tmp/a b"});
    EXPECT_EQ(argv, (std::vector<std::string>{
                        "systemd-run", "--user", "--quiet", "--collect", "--unit",
                        "selvanor-reminder", "--description", "Selvanor daily reminder",
                        "--on-calendar", "2027-01-11 09:53:20", "--timer-property=AccuracySec=1s",
                        "--", "/usr/bin/selvanor", "reminder", "fire", "--data-dir", "/tmp/a b"}));
}

TEST(SystemdUserTimer, NoRuntimeFolderMeansNoUserManager) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied before the variable is changed, since the pointer from getenv need not stay valid
    // after setenv.
    const std::string keep = saved != nullptr ? saved : "";
    TempFolder empty;
    // The variable is set here but leads to an empty folder; further down it is not set at all.
    // Both must count as no user manager.
    setenv("XDG_RUNTIME_DIR", empty.path.c_str(), 1);
    EXPECT_TRUE(SystemdUserTimer().Unavailable());
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(SystemdUserTimer().Unavailable());
    // A variable that was not set before stays unset, so later tests meet the environment as it
    // was.
    if (saved != nullptr) {
        setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
    }
}

} // namespace
} // namespace platform

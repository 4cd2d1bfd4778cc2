// The reminder delivered for real: a private session bus (dbus-daemon), a notification server of
// the test's own on it (tests/fixtures/notification_server.py), `selvanor reminder fire` posting
// the pending reminder there, and the next start taking it off the screen again.

#include "platform/ReminderRecord.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that does not exist reads as an empty string, so Calls gives an empty list when the
// server has not written its log.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The server's log has one JSON object on each line, in the order in which the calls came in. A
// line that is cut short makes the parse throw.
std::vector<nlohmann::json> Calls(const fs::path& log) {
    std::vector<nlohmann::json> calls;
    std::istringstream lines(ReadFile(log));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            calls.push_back(nlohmann::json::parse(line));
        }
    }
    return calls;
}

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Looks for the file every 20 ms until it exists or the limit has passed. The steady clock is used
// so that a change of the system time cannot lengthen or cut the wait.
bool WaitFor(const fs::path& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// SetUp starts a session bus and then a notification server on it, and only afterwards can a test
// run the app against that bus. The server logs each call it gets, and the tests compare that log
// with the reminder. The address of the bus links the three processes, and the two process ids are
// kept so that TearDown can end what was started.
class ReminderDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        // A machine without the needed packages skips the test instead of failing it. TearDown
        // still runs after a skip, which is why it checks each id and the folder first.
        if (!fs::exists("/usr/bin/dbus-daemon")) {
            GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus): the delivery "
                            "on a session bus is not tested";
        }
        if (Shell("/usr/bin/python3 -c 'import dbus, gi.repository.GLib' 2>/dev/null") != 0) {
            GTEST_SKIP() << "python3-dbus or python3-gi is not installed: the test's notification "
                            "server cannot run";
        }
        dir = fs::temp_directory_path() /
              ("selvanor-delivery-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(dir);
        fs::create_directories(dir / "runtime");

        // With --fork the daemon goes on in the background while the first process ends, so the
        // pipe can be closed after the two lines are read. They come in a fixed order, address
        // first and then process id.
        FILE* daemon = ::popen("/usr/bin/dbus-daemon --session --fork --print-address=1 "
                               "--print-pid=1",
                               "r");
        ASSERT_NE(daemon, nullptr);
        char line[1024];
        if (std::fgets(line, sizeof line, daemon) != nullptr) {
            address = line;
        }
        if (std::fgets(line, sizeof line, daemon) != nullptr) {
            daemonPid = std::atoi(line);
        }
        ::pclose(daemon);
        // The address is read with its line end, which would otherwise become part of the variable
        // in the commands below.
        while (!address.empty() && (address.back() == '\n' || address.back() == ' ')) {
            address.pop_back();
        }
        ASSERT_FALSE(address.empty()) << "dbus-daemon printed no address";
        ASSERT_GT(daemonPid, 0);

        const fs::path server =
            fs::path(SELVANOR_SOURCE_DIR) / "tests" / "fixtures" / "notification_server.py";
        // The shell puts the server in the background and writes its process id with $!, so an
        // exit code of 0 says nothing yet about the server itself. The -B option keeps Python from
        // leaving cache files in the source tree.
        ASSERT_EQ(Shell("DBUS_SESSION_BUS_ADDRESS='" + address + "' /usr/bin/python3 -B '" +
                        server.string() + "' '" + Log().string() + "' '" +
                        (dir / "ready").string() + "' >'" + (dir / "server.txt").string() +
                        "' 2>&1 & echo $! >'" + (dir / "server.pid").string() + "'"),
                  0);
        // Waiting for the file "ready" closes the gap between the start of the server and the
        // moment it can take calls. Without it the first notification could be sent too early.
        ASSERT_TRUE(WaitFor(dir / "ready", std::chrono::seconds(10)))
            << ReadFile(dir / "server.txt");
        serverPid = std::atoi(ReadFile(dir / "server.pid").c_str());
    }

    void TearDown() override {
        // An id of 0 must never reach kill, as it stands for the whole process group and would end
        // the test program too.
        if (serverPid > 0) {
            ::kill(serverPid, SIGTERM);
        }
        if (daemonPid > 0) {
            ::kill(daemonPid, SIGTERM);
        }
        // The path is still empty if SetUp was skipped before choosing a folder.
        if (!dir.empty()) {
            fs::remove_all(dir);
        }
    }

    fs::path Log() const { return dir / "received.jsonl"; }
    std::string Data() const { return (dir / "data").string(); }

    // The app with the private bus, no user manager and the test's own config folder.
    int Selvanor(const std::string& arguments) {
        // The variables are set for this one command only, so the environment of the test program
        // stays as it was and nothing has to be restored.
        return Shell("DBUS_SESSION_BUS_ADDRESS='" + address + "' XDG_RUNTIME_DIR='" +
                     (dir / "runtime").string() + "' XDG_CONFIG_HOME='" +
                     (dir / "config").string() + "' SELVANOR_SAVE_PASSWORD=delivery '" +
                     SELVANOR_EXECUTABLE + "' " + arguments + " >'" + (dir / "out.txt").string() +
                     "' 2>&1");
    }
    std::string Out() const { return ReadFile(dir / "out.txt"); }

    fs::path dir;
    std::string address;
    int daemonPid = 0;
    int serverPid = 0;
};

TEST_F(ReminderDelivery, FireShowsTheReminderOnTheBusAndTheNextStartTakesItOff) {
    // The record is written directly through the platform code, so the test does not depend on a
    // first run of the app to schedule it.
    platform::ReminderRecord record;
    record.Channel.Id = "usualHoroscopeNotification";
    record.Channel.Name = "dailyRewardNotification";
    record.Notification.Title = "Гороскоп на день";
    record.Notification.Text = "Звезды сегодня рекомендуют...";
    record.Notification.SmallIcon = "daily_reward_icon_small";
    record.Notification.LargeIcon = "daily_reward_icon_large";
    record.Notification.FireTime = *engine::DateTime::FromParts(2027, 1, 11, 9, 53, 20);
    ASSERT_TRUE(platform::WriteReminder(Data(), record));

    ASSERT_EQ(Selvanor("reminder fire --data-dir '" + Data() + "'"), 0) << Out();
    auto calls = Calls(Log());
    ASSERT_EQ(calls.size(), 1u) << ReadFile(Log());
    // This is a copy, since the list is filled anew further down and the id is needed for the last
    // comparison.
    const nlohmann::json shown = calls[0];
    // What the server received, for the record of a run.
    std::cout << "notification server received: " << shown.dump() << std::endl;
    EXPECT_EQ(shown.at("call"), "Notify");
    EXPECT_EQ(shown.at("app_name"), "Selvanor");
    EXPECT_EQ(shown.at("summary"), "Гороскоп на день");
    EXPECT_EQ(shown.at("body"), "Звезды сегодня рекомендуют...");
    const std::string icon = shown.at("app_icon");
    // The record names only the icon. The server must get the full path of a picture file, because
    // it does not know the app's resources.
    EXPECT_TRUE(icon.ends_with("/sprites/notification/daily_reward_icon_small.png")) << icon;
    EXPECT_TRUE(fs::exists(icon)) << icon;
    const std::string image = shown.at("hints").value("image-path", "");
    EXPECT_TRUE(image.ends_with("/sprites/notification/daily_reward_icon_large.png")) << image;

    // Fired once: nothing is pending until the next start schedules the next one.
    EXPECT_EQ(Selvanor("reminder show --data-dir '" + Data() + "'"), 1) << Out();

    std::ofstream(dir / "script.txt") << "frames 2\n";
    // This start is 6 minutes and 40 seconds after the reminder's time of 09:53:20, while the
    // notification is still on the screen.
    ASSERT_EQ(Selvanor("--headless --no-analytics --data-dir '" + Data() +
                       "' --now 2027-01-11T10:00:00 --script '" + (dir / "script.txt").string() +
                       "'"),
              0)
        << Out();
    calls = Calls(Log());
    // Exactly one more call may have come in, so the start takes the old notification away without
    // posting another.
    ASSERT_EQ(calls.size(), 2u) << ReadFile(Log());
    EXPECT_EQ(calls[1].at("call"), "CloseNotification");
    // The notification was posted by a process that has ended since, so its id has to outlive that
    // process for the next start to name the right one.
    EXPECT_EQ(calls[1].at("id"), shown.at("id"));
}

TEST_F(ReminderDelivery, NothingPendingIsOneLineAndNothingIsShown) {
    // Nothing was written to the data folder, so the command ends with 1, the same code that
    // "reminder show" gives after a reminder has fired.
    EXPECT_EQ(Selvanor("reminder fire --data-dir '" + Data() + "'"), 1);
    EXPECT_NE(Out().find("no reminder is pending"), std::string::npos) << Out();
    // The server was ready before the command ran, so an empty log means that no call was made.
    EXPECT_TRUE(Calls(Log()).empty());
}

} // namespace

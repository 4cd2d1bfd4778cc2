// End-to-end runs of the real `selvanor` executable.

#include "app/AppOptions.h"
#include "engine/Png.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What a run leaves for the checks: its exit code, or -1 when it did not exit normally, and
// everything it wrote to stderr.
struct RunResult {
    int exitCode;
    std::string err;
};

// A folder that lives as long as the test's local variable; the destructor removes it even when an
// ASSERT leaves the test early.
struct Sandbox {
    fs::path dir;
    Sandbox() {
        // The process id keeps test processes that run side by side apart, and the test name
        // separates tests within one process.
        dir = fs::temp_directory_path() /
              ("selvanor-app-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~Sandbox() { fs::remove_all(dir); }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned and a run can read it.
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // Headless runs need no display; `env` can take the display away for window runs.
    RunResult Selvanor(const std::string& args, const std::string& env = "SDL_VIDEODRIVER=dummy") {
        const fs::path errFile = dir / "stderr.txt";
        // The user's folders are the sandbox's, so a run never touches the real ones nor meets
        // another test's app on them.
        const std::string x = "'" + (dir / "xdg").string();
        // The value x brings the opening quote and each piece adds the closing one, as in
        // XDG_DATA_HOME='<dir>/xdg/data'.
        const std::string folders = "XDG_DATA_HOME=" + x + "/data' XDG_CONFIG_HOME=" + x +
                                    "/config' XDG_CACHE_HOME=" + x + "/cache' XDG_STATE_HOME=" + x +
                                    "/state' ";
        // Changing into the sandbox lets the arguments use plain names such as a.png. The extra
        // environment stands after the folders, so it can override one of them, and directly
        // before the program, so it can also be an `env -u` command that starts it.
        const std::string command = std::string("cd '") + dir.string() + "' && " + folders + env +
                                    " '" + SELVANOR_EXECUTABLE + "' " + args + " >/dev/null 2>'" +
                                    errFile.string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(errFile);
        std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
    }
};

TEST(SelvanorHeadless, AScriptWritesAScreenSizedPictureAndADumpOfTheDemo) {
    Sandbox s;
    s.Write("s", "frames 3\nshot a.png\ndump a.json\n");
    const RunResult run = s.Selvanor(
        "--headless --demo --size 1080x2340 --data-dir data --now 2027-01-01T12:00:00 --script s");
    // Stops here on failure, since the picture and the dump exist only after a good run; stderr
    // tells why.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto picture = engine::ReadPngFile(s.dir / "a.png");
    ASSERT_TRUE(picture) << picture.ErrorMessage();
    EXPECT_EQ(picture->width, 1080);
    EXPECT_EQ(picture->height, 2340);
    std::ifstream in(s.dir / "a.json");
    const auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["screen"], nlohmann::json({{"width", 1080}, {"height", 2340}}));
    // The checks inside the loop run for a matching element alone. Without this flag a dump that
    // lacks the title would pass.
    bool sawTitle = false;
    for (const auto& e : dump["elements"]) {
        if (e["path"] == "Demo/Title") {
            sawTitle = true;
            EXPECT_EQ(e["text"], "Селванор");
            EXPECT_EQ(e["shown"], true);
        }
    }
    EXPECT_TRUE(sawTitle);
}

TEST(SelvanorHeadless, ScriptedRunsAreReproducible) {
    Sandbox s;
    s.Write("s", "frames 2\ntap-element Demo/Buttons/HeartsButton\nswipe 540 1800 540 1200 0.2\n"
                 "wait 0.5\nshot a.png\n");
    ASSERT_EQ(s.Selvanor("--headless --demo --size 360x780 --now 2027-01-01T12:00:00 --script s")
                  .exitCode,
              0);
    // Both runs write a.png, so the first picture has to move away before the second run
    // overwrites it.
    fs::rename(s.dir / "a.png", s.dir / "first.png");
    ASSERT_EQ(s.Selvanor("--headless --demo --size 360x780 --now 2027-01-01T12:00:00 --script s")
                  .exitCode,
              0);
    auto first = engine::ReadPngFile(s.dir / "first.png");
    auto second = engine::ReadPngFile(s.dir / "a.png");
    // Both pictures must have loaded before their pixels are compared.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pixels, second->pixels);
}

TEST(SelvanorErrors, ProblemsPrintOneLineAndExitNonZero) {
    Sandbox s;
    s.Write("bad", "frames 1\nframes 1\njump 3\n");
    s.Write("missing", "tap-element Demo/Nothing\n");
    // Twice the limit of 1048576 bytes named in the expected message.
    s.Write("huge", std::string(2 * 1024 * 1024, '#'));
    s.Write("long-wait", "wait 40000000\n");
    s.Write("long-swipe", "swipe 1 1 2 2 40000000\n");
    // A terminal control sequence and a very long word in one command: the message has to show the
    // control bytes as text and cut the word short.
    s.Write("noise", "\x1B]0;owned\x07" + std::string(100000, 'z') + "\n");
    ::mkfifo((s.dir / "fifo").c_str(), 0600);
    // The expected text is searched for within stderr and need not be the whole message. The last
    // two cases replace the default dummy video driver to provoke the window errors.
    struct Case {
        std::string args;
        std::string expected;
        std::string env = "SDL_VIDEODRIVER=dummy";
    };
    const Case cases[] = {
        {"--frobnicate", "unknown option --frobnicate"},
        {"--headless --size 10by10", "--size needs WIDTHxHEIGHT"},
        {"--headless --now 2027-13-01T00:00:00", "is not a local time"},
        {"--headless --script bad", "line 3: unknown command \"jump\""},
        {"--headless --script missing", "line 1: no element \"Demo/Nothing\""},
        {"--headless --script nowhere.txt", "cannot read script"},
        {"--headless --script .", "is not a regular file"},
        {"--headless --script /dev/zero", "is not a regular file"},
        {"--headless --script fifo", "is not a regular file"},
        {"--headless --script huge", "is larger than 1048576 bytes"},
        {"--headless --script long-wait", "wait takes at most 86400 seconds"},
        {"--headless --script long-swipe", "at most 86400 seconds"},
        {"--headless --script noise", "unknown command \"\\x1B]0;owned\\x07zzz"},
        {"--headless --resources /nonexistent/folder --script bad",
         "resources folder /nonexistent/folder cannot be read"},
        {"--size 400x800", "cannot open a window",
         "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"},
        // Without a display SDL would fall back to an invisible offscreen window.
        {"--size 400x800", "no display for a window",
         "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
    };
    // The cases share one sandbox, so the scripts written above serve whichever case names them.
    for (const Case& c : cases) {
        const RunResult run = s.Selvanor(c.args, c.env);
        EXPECT_NE(run.exitCode, 0) << c.args;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << c.args << " -> " << run.err;
        // Exactly one line break means one line, properly ended, however odd the input was.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1)
            << c.args << " -> " << run.err;
        // The noise script holds 100000 letters, so a message that repeated its command in full
        // would fail here.
        EXPECT_LT(run.err.size(), 300u) << c.args;
        // A raw escape byte would be carried out by the user's terminal; the message must hold its
        // written form instead.
        EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << c.args;
    }
}

// Calls the parser directly, without starting the executable.
TEST(AppOptionsParse, EveryOptionLandsInTheOptions) {
    auto o = selvanor::ParseAppOptions({"--headless", "--size", "720x1560", "--data-dir", "/tmp/d",
                                        "--now", "2021-02-14T10:00:00", "--script", "s.txt",
                                        "--no-analytics", "--resources", "extra"});
    ASSERT_TRUE(o) << o.ErrorMessage();
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->width, 720);
    EXPECT_EQ(*o->height, 1560);
    EXPECT_EQ(*o->dataDir, "/tmp/d");
    // The time is given in whole seconds and written back with seven decimals.
    EXPECT_EQ(o->now->ToIso(), "2021-02-14T10:00:00.0000000");
    EXPECT_EQ(*o->script, "s.txt");
    EXPECT_TRUE(o->noAnalytics);
    ASSERT_EQ(o->resourceDirs.size(), 1u);
    // In turn a missing size, a zero width, a missing height, a missing folder and a word in place
    // of a time; each must give an error.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--size"},
                                                                 {"--size", "0x10"},
                                                                 {"--size", "10x"},
                                                                 {"--data-dir"},
                                                                 {"--now", "tomorrow"}}) {
        EXPECT_FALSE(selvanor::ParseAppOptions(bad)) << bad[0];
    }
}

} // namespace

namespace {

TEST(SelvanorHeadless, ASecondStartOnTheSameDataFolderStopsWithOneLineAndCodeThree) {
    Sandbox s;
    // Both starts get the same password and config folder, so the data folder's lock is what tells
    // them apart.
    const std::string env = "SDL_VIDEODRIVER=dummy SELVANOR_SAVE_PASSWORD=lock XDG_CONFIG_HOME='" +
                            (s.dir / "config").string() + "'";
    // The first one runs headless in real time until it is stopped.
    const std::string first = "cd '" + s.dir.string() + "' && { " + env + " '" +
                              SELVANOR_EXECUTABLE +
                              "' --headless --no-analytics --data-dir data >/dev/null 2>&1 & "
                              "echo $! > first.pid; }";
    // The program runs in the background, so this returns at once, with its process id left in
    // first.pid for the signal below.
    ASSERT_EQ(std::system(first.c_str()), 0);
    // Wait until it holds the lock (a try of our own fails then).
    bool held = false;
    // At most 600 tries with 50 ms between them, about 30 seconds.
    for (int i = 0; i < 600 && !held; ++i) {
        ::usleep(50 * 1000);
        // Fails until the first start has created the file; the loop then simply tries again.
        const int fd = ::open((s.dir / "data" / "instance.lock").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            // LOCK_NB makes the try return at once. It fails while another process holds the lock;
            // if it succeeds, closing the file gives the lock back.
            held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
        }
    }
    // One frame is enough: should the second start wrongly get in, it ends by itself instead of
    // hanging the test.
    s.Write("s", "frames 1\n");
    const RunResult second =
        s.Selvanor("--headless --no-analytics --data-dir data --script s", env);
    std::ifstream pidFile(s.dir / "first.pid");
    int pid = 0;
    pidFile >> pid;
    // A process id of 0 would send the signal to the test's own process group.
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGTERM);
    // Checked after the signal, so a failed wait does not leave the first start running.
    ASSERT_TRUE(held) << "the first start never took the lock";
    // Signal 0 sends nothing and just asks whether the process still exists. Waiting up to 10
    // seconds lets it finish before the sandbox removes its folder.
    for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i) {
        ::usleep(50 * 1000);
    }
    EXPECT_EQ(second.exitCode, 3) << second.err;
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
}

} // namespace

// A kill storm against the profile store: starts `selvanor profile import` (and, when given,
// headless runs whose scripts change the profile) over and over, SIGKILLs each at a random
// moment, and checks after every kill that the stored profile is the one before or the one
// after, never torn and never gone. At the end a normal start must leave no temporary file.
//
//   crash_harness --app PATH [--kills N] [--seconds S] [--seed N] [--script FILE]...
//
// SELVANOR_CRASH_KILLS and SELVANOR_CRASH_SECONDS, when set, replace --kills and --seconds, so
// the test's short storm can be made a long one without another build.
//
// Prints its figures on one line; exits 1 when a profile was torn or lost or a temporary file
// outlived the next start.

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/SaveStore.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* Password = "crash-harness";

struct Options {
    fs::path app;
    int kills = 300;
    double seconds = 120;
    unsigned seed = 0;
    std::vector<fs::path> scripts;
};

struct Figures {
    int started = 0;
    int kills = 0;
    int finishedFirst = 0;
    int midWrite = 0; // the kill left a temporary file: it landed between create and rename
    int becameNew = 0;
    int stayedOld = 0;
    int torn = 0;
    int lost = 0;
};

// Runs `argv` with stdout and stderr discarded; kills it after `delay` unless it ends first.
// Returns true when the kill landed (the child was still running).
bool RunAndKill(const std::vector<std::string>& argv, std::chrono::microseconds delay,
                int& status) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> args;
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    const auto deadline = Clock::now() + delay;
    while (Clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    const bool landed = ::waitpid(pid, &status, WNOHANG) == 0;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return landed;
}

int RunToEnd(const std::vector<std::string>& argv) {
    int status = 0;
    RunAndKill(argv, std::chrono::hours(1), status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::set<std::string> Temporaries(const fs::path& dir) {
    std::set<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const auto name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos) {
            found.insert(name);
        }
    }
    return found;
}

// The stored profile as canonical JSON; "" when absent, "?" when it cannot be read.
std::string Stored(const selvanor::SaveStore& store) {
    const auto loaded = store.Load(selvanor::DataManager::IDENTIFIER);
    if (loaded.Status == selvanor::SaveStore::LoadStatus::Absent) {
        return "";
    }
    if (loaded.Status != selvanor::SaveStore::LoadStatus::Ok) {
        return "?";
    }
    const auto parsed = selvanor::PlayerDataFromJson(loaded.Json);
    return parsed.Data ? selvanor::PlayerDataToJson(*parsed.Data) : "?";
}

std::string Canonical(const std::string& json) {
    const auto parsed = selvanor::PlayerDataFromJson(json);
    if (!parsed.Data) {
        std::cerr << "crash_harness: bad built-in profile\n";
        std::exit(2);
    }
    return selvanor::PlayerDataToJson(*parsed.Data);
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--app" && hasValue) {
            o.app = argv[++i];
        } else if (a == "--kills" && hasValue) {
            o.kills = std::atoi(argv[++i]);
        } else if (a == "--seconds" && hasValue) {
            o.seconds = std::atof(argv[++i]);
        } else if (a == "--seed" && hasValue) {
            o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--script" && hasValue) {
            o.scripts.emplace_back(argv[++i]);
        } else {
            std::cerr << "usage: crash_harness --app PATH [--kills N] [--seconds S] [--seed N] "
                         "[--script FILE]...\n";
            return false;
        }
    }
    if (const char* kills = std::getenv("SELVANOR_CRASH_KILLS")) {
        o.kills = std::atoi(kills);
    }
    if (const char* seconds = std::getenv("SELVANOR_CRASH_SECONDS")) {
        o.seconds = std::atof(seconds);
    }
    return !o.app.empty() && o.kills > 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    char pattern[] = "/tmp/selvanor-crash-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::cerr << "crash_harness: no temporary folder\n";
        return 2;
    }
    const fs::path work = pattern;
    const fs::path data = work / "data";
    ::setenv("HOME", (work / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (work / "cache").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (work / "share").c_str(), 1);
    ::setenv("SELVANOR_SAVE_PASSWORD", Password, 1);
    ::setenv("SELVANOR_ANALYTICS", "0", 1);
    // A killed child must not spend time writing a report.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);

    // Two profiles that differ in every field the app writes.
    const std::string profiles[2] = {
        Canonical(R"({"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000",)"
                  R"("CurrentTheme":"DarkTheme","IsFirstLoad":false,"CountOfDarkWatched":0,)"
                  R"("Themes":[{"ThemeState":"LigthTheme","IsThemeOpen":true}]})"),
        Canonical(R"({"UserSex":"Male","UserBirthday":"1984-11-30T00:00:00.0000000",)"
                  R"("CurrentTheme":"BlueTheme","IsFirstLoad":false,"CountOfDarkWatched":1,)"
                  R"("Themes":[{"ThemeState":"BlueTheme","IsThemeOpen":true},)"
                  R"({"ThemeState":"DarkTheme","IsThemeOpen":false}]})")};
    for (int i = 0; i < 2; ++i) {
        std::ofstream(work / ("profile" + std::to_string(i) + ".json")) << profiles[i] << "\n";
    }
    auto import = [&](int which) {
        return std::vector<std::string>{
            options.app.string(),
            "profile",
            "import",
            (work / ("profile" + std::to_string(which) + ".json")).string(),
            "--data-dir",
            data.string()};
    };
    auto headless = [&](const fs::path& script) {
        return std::vector<std::string>{
            options.app.string(), "--headless",  "--size",   "360x780",      "--no-analytics",
            "--data-dir",         data.string(), "--script", script.string()};
    };

    const selvanor::SaveStore store(data, Password);
    if (RunToEnd(import(0)) != 0 || Stored(store) != profiles[0]) {
        std::cerr << "crash_harness: the first import did not store the profile\n";
        return 2;
    }
    // How long an import takes when left alone: the write is near its end.
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        RunToEnd(import(i % 2));
        runs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    RunToEnd(import(0));
    std::sort(runs.begin(), runs.end());
    const double typical = runs[runs.size() / 2];

    std::mt19937 random(options.seed != 0 ? options.seed : std::random_device{}());
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Half the kills fall anywhere in the run; the other half follow a staircase that settles
    // on the moment the new file replaces the old, where a torn file would show.
    double focus = typical * 0.9;
    const double step = typical / 60;
    int current = 0;
    Figures f;
    const auto stop = Clock::now() + std::chrono::duration<double>(options.seconds);
    while (f.kills < options.kills && Clock::now() < stop) {
        const bool fromScript = !options.scripts.empty() && f.started % 4 == 3;
        const int next = fromScript ? current : 1 - current;
        double delay = unit(random) < 0.5 ? unit(random) * typical * 1.1
                                          : focus + (unit(random) - 0.5) * typical / 10;
        delay = std::max(delay, 0.0);
        const auto before = Temporaries(data);
        const std::string old = profiles[current];
        int status = 0;
        ++f.started;
        const bool landed = RunAndKill(
            fromScript
                ? headless(
                      options.scripts[static_cast<std::size_t>(f.started) % options.scripts.size()])
                : import(next),
            std::chrono::microseconds(static_cast<long>(delay)), status);
        if (!landed) {
            ++f.finishedFirst;
        } else {
            ++f.kills;
        }
        const auto after = Temporaries(data);
        const bool leftNew = std::any_of(after.begin(), after.end(),
                                         [&](const std::string& t) { return !before.count(t); });
        if (landed && leftNew) {
            ++f.midWrite;
        }
        const std::string now = Stored(store);
        if (now.empty()) {
            ++f.lost;
            std::cerr << "crash_harness: the profile is gone after a kill at " << delay << " us\n";
            RunToEnd(import(current));
        } else if (now == old) {
            if (landed) {
                ++f.stayedOld;
            }
            focus += landed && !leftNew ? step : 0;
        } else if (now == profiles[next]) {
            if (landed) {
                ++f.becameNew;
            }
            current = next;
            focus -= landed ? step : 0;
        } else {
            ++f.torn;
            std::cerr << "crash_harness: the profile is torn after a kill at " << delay << " us\n";
            fs::remove(data / "playerData");
            RunToEnd(import(current));
        }
        focus = std::clamp(focus, 0.0, typical * 1.1);
    }

    // The next start of the app removes what killed writers left behind.
    const auto leftover = Temporaries(data).size();
    std::ofstream(work / "quit.script") << "frames 1\n";
    const int startStatus = RunToEnd(headless(work / "quit.script"));
    const auto remaining = Temporaries(data);
    const bool stillCurrent = Stored(store) == profiles[current];

    std::cout << "crash_harness: " << f.started << " runs, " << f.kills << " kills (" << f.midWrite
              << " mid-write, " << f.stayedOld << " kept the old profile, " << f.becameNew
              << " had stored the new one), " << f.finishedFirst
              << " finished before the kill; torn " << f.torn << ", lost " << f.lost << "; "
              << leftover << " temporaries left before the next start, " << remaining.size()
              << " after it; a run takes " << static_cast<long>(typical / 1000) << " ms\n";
    std::error_code ec;
    fs::remove_all(work, ec);
    bool ok = f.torn == 0 && f.lost == 0 && remaining.empty() && stillCurrent && startStatus == 0;
    if (!remaining.empty()) {
        std::cerr << "crash_harness: left behind after a start: " << *remaining.begin() << "\n";
    }
    if (startStatus != 0 || !stillCurrent) {
        std::cerr << "crash_harness: the start after the storm failed (" << startStatus << ")\n";
    }
    return ok ? 0 : 1;
}

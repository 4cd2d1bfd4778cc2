/*
 * OpenUrl starts the opener program as a child process, polls it for the grace period and turns an
 * early end into its result. A child that outlives that period moves into _running, where the next
 * OpenUrl, a direct ReapFinished or the destructor collects it without blocking. Outcome words the
 * failure for both paths, so an early one reaches the caller and a late one only the log. Nothing
 * locks _running, so calls must come from one thread at a time.
 */
#include "platform/XdgUrlOpener.h"

#include "engine/Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

XdgUrlOpener::~XdgUrlOpener() {
    // Children still running are left to finish on their own; only ended ones are collected.
    ReapFinished();
}

// status is the raw word from waitpid and means something only after waitpid has returned this
// child's pid. The exit code is read only once WIFEXITED holds.
std::string XdgUrlOpener::Outcome(const Child& child, int status) const {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return {};
    }
    std::string why;
    if (WIFEXITED(status)) {
        // xdg-open's own codes: 1 syntax, 2 file missing, 3 no tool found, 4 the tool failed.
        switch (WEXITSTATUS(status)) {
        case 3:
            why = "no browser or opener is configured on this desktop";
            break;
        case 4:
            why = "the browser failed to start";
            break;
        // 127 is the status POSIX gives a spawned child whose program could not be executed after
        // the spawn call had already reported success.
        case 127:
            why = "it could not be run";
            break;
        default:
            why = "it exited with status " + std::to_string(WEXITSTATUS(status));
            break;
        }
    } else if (WIFSIGNALED(status)) {
        why = std::string("it was stopped by signal ") + strsignal(WTERMSIG(status));
    }
    return _program + " could not open " + child.url + ": " + why;
}

engine::Result<bool> XdgUrlOpener::OpenUrl(std::string_view url) {
    ReapFinished();
    if (!engine::IsOpenableUrl(url)) {
        return engine::Error{"refusing to open \"" + std::string(url) +
                             "\": only https: addresses open"};
    }
    // The argument vector needs writable, null-terminated strings, and a string_view promises
    // neither, so both are copied into locals that outlive the spawn call.
    std::string address(url);
    std::string program = _program;
    char* argv[] = {program.data(), address.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser must not read the app's input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself instead of setting errno, so that value is
    // compared and worded here.
    if (spawned != 0) {
        if (spawned == ENOENT) {
            return engine::Error{"cannot open " + address + ": " + _program +
                                 " is not installed (Debian package xdg-utils)"};
        }
        return engine::Error{"cannot open " + address + ": starting " + _program +
                             " failed: " + std::strerror(spawned)};
    }
    Child child{pid, address};
    // xdg-open hands the address to the browser and ends quickly; wait a moment for its verdict.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(_graceMilliseconds);
    // The child is polled before the clock is read, so even a grace period of 0 checks it once.
    // WNOHANG makes waitpid return 0 while the child still runs.
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            const std::string problem = Outcome(child, status);
            if (!problem.empty()) {
                return engine::Error{problem};
            }
            return true;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    _running.push_back(std::move(child));
    return true;
}

void XdgUrlOpener::ReapFinished() {
    for (auto it = _running.begin(); it != _running.end();) {
        int status = 0;
        const pid_t done = waitpid(it->pid, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == it->pid) {
            if (const std::string problem = Outcome(*it, status); !problem.empty()) {
                engine::LogLine("selvanor: " + problem);
            }
        }
        // Reached for an ended child and for a waitpid error alike, so a pid that cannot be waited
        // for is dropped instead of being asked about forever.
        it = _running.erase(it);
    }
}

} // namespace platform

/*
 * Runs helper programs in two ways. Start launches one with its input and output on /dev/null and
 * keeps its pid, which CollectExited reaps at the next Start or on destruction. ReadOutput instead
 * collects the output through a pipe under a deadline and reaps the child itself, so that pid
 * never enters the list. Both build their arguments with Argv and word a failed launch with
 * StartError.
 */
#include "platform/ProcessLauncher.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

// The pointers borrow from the given strings, which must stay alive and unchanged until the spawn
// returns. Program "p" with argument "x" gives "p", "x", null; the null marks the end.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

std::string StartError(const std::string& program, int error) {
    if (error == ENOENT) {
        return program + " is not installed";
    }
    return "cannot start " + program + ": " + std::strerror(error);
}

} // namespace

ProcessLauncher::~ProcessLauncher() {
    CollectExited();
}

void ProcessLauncher::CollectExited() {
    std::vector<pid_t> still;
    for (pid_t pid : _running) {
        int status = 0;
        // Zero means still running, so the pid is kept. A positive result has reaped the child,
        // and an error means there is nothing left to wait for; both drop the pid. WNOHANG keeps
        // this from blocking, even in the destructor.
        if (::waitpid(pid, &status, WNOHANG) == 0) {
            still.push_back(pid);
        }
    }
    _running = std::move(still);
}

bool ProcessLauncher::IsInstalled(const std::string& program) const {
    // A name with a slash is a path and is not searched for in PATH, as posix_spawnp does it too.
    if (program.find('/') != std::string::npos) {
        return ::access(program.c_str(), X_OK) == 0;
    }
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry means the current folder: "/usr/bin::/bin" tries "./program" second.
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        struct stat info {};
        // Folders usually carry execute permission too, so access alone would accept one of that
        // name.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

engine::Result<bool> ProcessLauncher::Start(const std::string& program,
                                            const std::vector<std::string>& arguments) {
    CollectExited();
    auto argv = Argv(program, arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper's chatter stays out of the app's own output.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number rather than setting errno.
    const int error =
        ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return engine::Error{StartError(program, error)};
    }
    _running.push_back(pid);
    return true;
}

engine::Result<std::string> ProcessLauncher::ReadOutput(const std::string& program,
                                                        const std::vector<std::string>& arguments,
                                                        std::chrono::milliseconds timeout) {
    int pipeFds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy that dup2 makes on
    // its standard output stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return engine::Error{"cannot run " + program + ": " + std::strerror(errno)};
    }
    auto argv = Argv(program, arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int error =
        ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (error != 0) {
        ::close(pipeFds[0]);
        return engine::Error{StartError(program, error)};
    }
    std::string output;
    // One deadline covers the whole run, so a program that writes slowly gains no time: with 3000
    // ms, output after 1000 ms leaves the next poll at most 2000.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buffer[4096];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    // Killed before the wait below, which would otherwise last as long as the child does.
    if (timedOut) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        return engine::Error{program + " did not answer in time"};
    }
    // Death by a signal and a nonzero exit code both count as failure, and the output read so far
    // is dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return engine::Error{program + " failed"};
    }
    return output;
}

} // namespace platform

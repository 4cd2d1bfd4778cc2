#pragma once
// Starts desktop helper programs (xdg-open, xdg-email, xdg-user-dir) found on PATH, straight
// through posix_spawnp with an argument list: never through a shell, so no text handed to them
// can change what runs. Started programs are not waited for; their exits are collected later, so
// none lingers as a zombie.

#include "engine/Result.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

class ProcessLauncher {
public:
    ProcessLauncher() = default;
    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;
    virtual ~ProcessLauncher();

    // Whether PATH holds an executable of that name.
    virtual bool IsInstalled(const std::string& program) const;
    // Starts the program and returns at once; an error says why it could not start.
    virtual engine::Result<bool> Start(const std::string& program,
                                       const std::vector<std::string>& arguments);
    // Runs the program to its end (killed after `timeout`) and returns what it wrote on its
    // standard output; an error when it cannot start, fails or runs too long.
    virtual engine::Result<std::string>
    ReadOutput(const std::string& program, const std::vector<std::string>& arguments,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

private:
    void CollectExited();
    std::vector<pid_t> _running;
};

} // namespace platform

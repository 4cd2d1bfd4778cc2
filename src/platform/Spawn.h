#pragma once
// Runs a program by name (looked up on PATH) with its own arguments, no shell in between, and
// waits for it. What it writes to standard output and standard error is collected.

#include <string>
#include <vector>

namespace platform {

struct SpawnResult {
    bool started = false; // false: the program could not be run at all
    int exitCode = -1;    // -1 when it ended through a signal
    std::string output;   // standard output and standard error, interleaved
    std::string error;    // why it could not be run
};

SpawnResult RunProgram(const std::vector<std::string>& argv);

} // namespace platform

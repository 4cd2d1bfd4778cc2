#pragma once
// `profile show` and `profile import`, for users who back up or move their profile:
//   show [--data-dir DIR]         prints the stored profile's compact JSON (exit 0), says that none
//                                 is stored (1), or that it cannot be read and why (2)
//   import FILE [--data-dir DIR]  checks a JSON profile and stores it (0); a bad FILE is 1, a
//                                 failed store 2. An unreadable stored profile is kept aside first.

#include "engine/DateTime.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace selvanor {

struct ProfileCliSettings {
    std::filesystem::path DataDir;   // used unless --data-dir is given
    std::filesystem::path ConfigDir; // where the save-store secret lives
    std::function<engine::DateTime()> Clock;
};

inline constexpr int ProfileUsageError = 64;

int RunProfileCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const ProfileCliSettings& settings);

// The device's local date-time now.
engine::DateTime LocalNow();

} // namespace selvanor

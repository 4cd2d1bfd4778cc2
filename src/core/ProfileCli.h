#pragma once
// `profile show`, `import` and `restore`, for users who back up, move or recover their profile:
//   show [--data-dir DIR]         prints the stored profile's compact JSON (exit 0), says that none
//                                 is stored (1), or that it cannot be read and why (2); it only
//                                 reads (no secret is created)
//   import FILE [--data-dir DIR]  checks a JSON profile with the user's answers and stores it (0);
//                                 a bad FILE is 1, a failed store 2. A stored profile the app
//                                 cannot use is kept aside first.
//   restore [FILE] [--data-dir DIR]
//                                 lists the kept-aside profiles and whether each reads with the
//                                 current password (0; none kept: 1), or puts FILE (a listed name
//                                 or a path) back as the stored profile after checking it reads
//                                 (0; 2 when it does not, nothing changed). The profile it
//                                 replaces is kept aside in turn.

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

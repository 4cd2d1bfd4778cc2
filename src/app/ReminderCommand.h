#pragma once
// `selvanor reminder ...`: the daily reminder as the desktop keeps it.
//   show [--data-dir DIR]   prints the pending reminder (exit 0), says none is pending (1) or
//                           that its record cannot be read (2)
//   fire [--data-dir DIR]   shows the pending reminder on the session bus now and remembers its
//                           id, so the next start takes it off the screen (0); none pending (1);
//                           not delivered (3), the record kept
// The reminder lives in $XDG_STATE_HOME/selvanor, or in DIR when given.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace selvanor {

int RunReminderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const engine::Resources& resources);

// The argument list that fires the reminder of a state folder later, for a timer.
std::vector<std::string> ReminderFireCommand(const std::filesystem::path& executable,
                                             const std::optional<std::filesystem::path>& dataDir);

} // namespace selvanor

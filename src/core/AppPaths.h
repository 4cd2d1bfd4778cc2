#pragma once
// Where the app keeps its files, following the XDG base-directory rules. Creating the folders is
// the caller's business.

#include <filesystem>

namespace selvanor {

// $XDG_DATA_HOME/selvanor, or ~/.local/share/selvanor when the variable is unset or empty.
std::filesystem::path DefaultDataDir();
// $XDG_CONFIG_HOME/selvanor, or ~/.config/selvanor when the variable is unset or empty.
std::filesystem::path DefaultConfigDir();

} // namespace selvanor

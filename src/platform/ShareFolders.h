#pragma once
// The folders the desktop share sheet uses.

#include <filesystem>
#include <optional>

namespace platform {

class ProcessLauncher;

// $XDG_CACHE_HOME/selvanor/share, or ~/.cache/selvanor/share; nullopt without a home folder.
std::optional<std::filesystem::path> ShareCacheDir();
// What `xdg-user-dir PICTURES` names, else ~/Pictures; nullopt without either.
std::optional<std::filesystem::path> PicturesDir(ProcessLauncher& launcher);

} // namespace platform

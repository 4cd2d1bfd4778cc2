/*
 * Works out two per-user folders from the environment, without creating them or checking that they
 * exist. Each lookup tries its specific source first and then falls back to a path under HOME,
 * where an empty HOME counts as unset.
 */
#include "platform/ShareFolders.h"

#include "platform/ProcessLauncher.h"

#include <cstdlib>

namespace platform {
namespace {

std::optional<std::filesystem::path> Home() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(home);
}

} // namespace

std::optional<std::filesystem::path> ShareCacheDir() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative value is treated like an unset one and falls through to ~/.cache.
    if (cache != nullptr && *cache == '/') {
        return std::filesystem::path(cache) / "selvanor" / "share";
    }
    if (auto home = Home()) {
        return *home / ".cache" / "selvanor" / "share";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> PicturesDir(ProcessLauncher& launcher) {
    if (launcher.IsInstalled("xdg-user-dir")) {
        if (auto out = launcher.ReadOutput("xdg-user-dir", {"PICTURES"})) {
            std::string dir = *out;
            // The trailing line break would otherwise become part of the folder's name.
            while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) {
                dir.pop_back();
            }
            if (!dir.empty() && dir.front() == '/') {
                return std::filesystem::path(dir);
            }
        }
    }
    if (auto home = Home()) {
        return *home / "Pictures";
    }
    return std::nullopt;
}

} // namespace platform

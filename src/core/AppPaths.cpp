#include "core/AppPaths.h"

#include <cstdlib>
#include <string>

namespace selvanor {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string{} : std::string{value};
}

std::filesystem::path XdgBase(const char* variable, const char* homeRelative) {
    std::string base = Environment(variable);
    if (!base.empty()) {
        return base;
    }
    std::string home = Environment("HOME");
    // Without a home folder the relative form keeps the app working in the current folder.
    std::filesystem::path root =
        home.empty() ? std::filesystem::path{"."} : std::filesystem::path{home};
    return root / homeRelative;
}

} // namespace

std::filesystem::path DefaultDataDir() {
    return XdgBase("XDG_DATA_HOME", ".local/share") / "selvanor";
}

std::filesystem::path DefaultConfigDir() {
    return XdgBase("XDG_CONFIG_HOME", ".config") / "selvanor";
}

} // namespace selvanor

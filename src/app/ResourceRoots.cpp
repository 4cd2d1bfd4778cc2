#include "app/ResourceRoots.h"

#include <system_error>

namespace selvanor {

std::optional<std::filesystem::path>
InstalledResourceRoot(const std::filesystem::path& executable) {
    // The relative path from the installed bin folder to the data folder, fixed at configure time.
    const auto root = executable.parent_path() / SELVANOR_INSTALL_BIN_TO_DATA;
    std::error_code ec;
    // texts/ is what every run needs; a folder without it is not ours.
    if (std::filesystem::is_directory(root / "texts", ec)) {
        return root.lexically_normal();
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> BuiltInResourceRoots() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (auto installed = InstalledResourceRoot(self)) {
            return {*installed};
        }
    }
    return {SELVANOR_SOURCE_RESOURCES, SELVANOR_GENERATED_RESOURCES};
}

} // namespace selvanor

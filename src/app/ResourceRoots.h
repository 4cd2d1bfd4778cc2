#pragma once
// Where the app's own resources are: an installed program reads <prefix>/share/selvanor (found
// from the program's own location, so a moved or staged install works too); a program run from
// its build folder reads the source tree's resources/ and the build's generated pictures.

#include <filesystem>
#include <optional>
#include <vector>

namespace selvanor {

std::vector<std::filesystem::path> BuiltInResourceRoots();

// The installed resource folder that belongs to the program at `executable`, if it exists.
std::optional<std::filesystem::path> InstalledResourceRoot(const std::filesystem::path& executable);

} // namespace selvanor

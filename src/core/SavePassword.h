#pragma once
// The save store's password is a setting, never a constant of the program and never logged:
// $SELVANOR_SAVE_PASSWORD when set and not empty, else a random secret of this installation kept
// in the configuration folder (created on first use, mode 0600).

#include <filesystem>
#include <optional>
#include <string>

namespace selvanor {

inline constexpr const char* SavePasswordVariable = "SELVANOR_SAVE_PASSWORD";
inline constexpr const char* SavePasswordFileName = "save-password";

struct SavePassword {
    std::optional<std::string> Password;
    std::string Error; // why there is none; never contains the secret
};

SavePassword ResolveSavePassword(const std::filesystem::path& configDir);

} // namespace selvanor

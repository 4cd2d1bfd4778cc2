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

// With `create` false a missing secret is not made (for commands that only read).
SavePassword ResolveSavePassword(const std::filesystem::path& configDir, bool create = true);

// Names the setting that holds the password, for messages about a file it does not open:
// "the save-store password is SELVANOR_SAVE_PASSWORD when set, else the secret in <file>".
std::string SavePasswordSource(const std::filesystem::path& configDir);

} // namespace selvanor

#pragma once
// One enciphered file per identifier in the data folder (see SaveCodec for the form). Writes are
// durable and atomic; a file that cannot be read can be set aside instead of being overwritten.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace selvanor {

class SaveStore {
public:
    SaveStore(std::filesystem::path dataDir, std::string password);

    enum class LoadStatus { Ok, Absent, Unreadable };
    struct Loaded {
        LoadStatus Status = LoadStatus::Absent;
        std::string Json;
        std::string Error; // why the stored value cannot be read
    };

    // The stored JSON text of an identifier.
    Loaded Load(std::string_view identifier) const;
    // Replaces the stored value whole. Creates the data folder (mode 0700) when missing.
    bool Save(std::string_view identifier, std::string_view json, std::string& error) const;
    bool Exists(std::string_view identifier) const;

    // Moves the stored file of an identifier aside ("<identifier>.unreadable-<stamp>") so that
    // nothing overwrites it. Returns the new path.
    std::optional<std::filesystem::path> SetAside(std::string_view identifier,
                                                  std::string_view stamp, std::string& error) const;

    // A lone 64-bit integer, stored as the bare JSON number.
    std::optional<std::int64_t> LoadInt64(std::string_view identifier, std::string& error) const;
    bool SaveInt64(std::string_view identifier, std::int64_t value, std::string& error) const;

    // "{0}/{1}" of the data folder and the identifier; an identifier that would leave the
    // folder ("", ".", "..", anything with a slash) has no path.
    std::optional<std::filesystem::path> PathOf(std::string_view identifier) const;
    const std::filesystem::path& DataDir() const { return _dataDir; }

private:
    std::filesystem::path _dataDir;
    std::string _password;
};

} // namespace selvanor

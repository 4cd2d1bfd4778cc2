#pragma once
// File operations for the app's own stores: whole-file replacement that survives a crash at any
// moment (temporary file, fsync, rename, fsync of the folder), and moving a damaged file aside
// without ever overwriting another.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace selvanor {

// Replaces `target` whole with `bytes`. The file is created with mode 0600. A crash leaves
// either the old content or the new, never a mix. On failure the old file is untouched and
// `error` says why.
bool WriteFileDurably(const std::filesystem::path& target, std::string_view bytes,
                      std::string& error);

enum class ReadStatus { Ok, Absent, Failed };

struct FileRead {
    ReadStatus Status = ReadStatus::Absent;
    std::string Bytes;
    std::string Error;
};

FileRead ReadWholeFile(const std::filesystem::path& file);

// Renames `file` to "<name>.<tag>-<stamp>" (with "-2", "-3", ... when taken) in the same folder,
// never replacing an existing file. Returns the new path, or nullopt with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string_view tag, std::string_view stamp,
                                               std::string& error);

} // namespace selvanor

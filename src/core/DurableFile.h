#pragma once
// File operations for the app's own stores: whole-file replacement that survives a crash at any
// moment (temporary file, fsync, rename, fsync of the folder), moving a damaged file aside
// without ever overwriting another, private folders, and clearing what killed writers left.
// Files are opened without following a symbolic link in their last component and without
// blocking on a FIFO or device: only regular files are read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace selvanor {

// Replaces `target` whole with `bytes`. The file is created with mode 0600 under an unpredictable
// temporary name (".<name>.tmp-XXXXXX"), locked while it is written so that a cleaner can tell
// a live writer's file from a dead one's. A crash leaves either the old content or the new,
// never a mix. On failure the old file is untouched and `error` says why.
bool WriteFileDurably(const std::filesystem::path& target, std::string_view bytes,
                      std::string& error);

enum class ReadStatus { Ok, Absent, Failed };

struct FileRead {
    ReadStatus Status = ReadStatus::Absent;
    std::string Bytes;
    std::string Error;
};

inline constexpr std::size_t DefaultMaxReadBytes = 1024 * 1024;

// The app's own files are never read through a link (someone else may have planted it); a file
// the user names on the command line may be one.
enum class Links { Refuse, Follow };

// A file longer than `maxBytes` is not read (Failed, with the reason).
FileRead ReadWholeFile(const std::filesystem::path& file,
                       std::size_t maxBytes = DefaultMaxReadBytes, Links links = Links::Refuse);

// Creates `folder` (and missing parents) with mode 0700; an existing folder of ours that others
// may enter is narrowed to 0700. False, with `error`, when that cannot be done.
bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string& error);

// Removes the temporary files of WriteFileDurably in `folder` whose writer is gone (their lock is
// free). Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// Whether `name` is one of WriteFileDurably's temporary names.
bool IsTemporaryName(std::string_view name);

// Renames `file` to "<name>.<tag>-<stamp>" (with "-2", "-3", ... when taken) in the same folder,
// never replacing an existing file. Returns the new path, or nullopt with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string_view tag, std::string_view stamp,
                                               std::string& error);

} // namespace selvanor

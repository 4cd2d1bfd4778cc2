/*
 * Replaces, reads, moves and clears files with direct POSIX calls, and describes failures in text.
 * WriteFileDurably and RemoveStaleTemporaries are two halves of one scheme: they share the
 * temporary name pattern and the lock that marks a live writer. MoveAside relies on operations
 * that refuse to replace a file. Neither it nor WriteFileDurably creates folders, so the folder
 * must exist beforehand, for which EnsurePrivateFolder can be used.
 */
#include "core/DurableFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace selvanor {
namespace {

// Reads errno, so it has to run right after the failed call, before any cleanup that could change
// it.
std::string Describe(const char* action, const std::filesystem::path& path) {
    return std::string(action) + " " + path.string() + ": " + std::strerror(errno);
}

// An open descriptor that closes itself.
class Fd {
public:
    // Takes ownership of the descriptor. A negative number from a failed open is accepted and
    // never closed.
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    // A copy would close the same descriptor twice.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return _fd; }
    // Gives up ownership, so that after an explicit close the destructor does not close a number
    // the system may have reused.
    int Release() {
        int fd = _fd;
        _fd = -1;
        return fd;
    }

private:
    int _fd;
};

// A rename changes the folder, not the file, so flushing the file alone does not make its new name
// survive a power loss.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) {
        error = Describe("cannot open folder", folder);
        return false;
    }
    if (::fsync(dir.Get()) != 0) {
        error = Describe("cannot flush folder", folder);
        return false;
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    auto parent = file.parent_path();
    // A bare name such as "save.json" has no parent path; "." stands for the current folder.
    return parent.empty() ? std::filesystem::path{"."} : parent;
}

} // namespace

bool WriteFileDurably(const std::filesystem::path& target, std::string_view bytes,
                      std::string& error) {
    const auto folder = FolderOf(target);
    // The temporary sits beside the target because rename cannot cross file systems. For "a/save"
    // the pattern is "a/.save.tmp-XXXXXX", the form IsTemporaryName recognises.
    std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp creates the file with mode 0600 and a name no one else has.
    Fd fd(::mkstemp(pattern.data()));
    if (fd.Get() < 0) {
        error = Describe("cannot create a temporary file in", folder);
        return false;
    }
    // mkstemp has written the real name over the X's, so the path is taken only now.
    const std::filesystem::path temporary = pattern;
    // Held until the descriptor closes; a cleaner that gets the lock knows the writer is gone.
    ::flock(fd.Get(), LOCK_EX | LOCK_NB);
    // The message is built before close and unlink, which may overwrite errno.
    auto fail = [&](const char* action) {
        error = Describe(action, temporary);
        ::close(fd.Release());
        ::unlink(temporary.c_str());
        return false;
    };
    ::fchmod(fd.Get(), S_IRUSR | S_IWUSR);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may accept fewer bytes than asked: if 4 of 10 are taken, the next round offers the
        // remaining 6. A call interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // The content has to be on disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(fd.Get()) != 0) {
        return fail("cannot flush");
    }
    // close can still report a write error, so it is checked before the old file is replaced. The
    // descriptor is already released here, which is why this branch does its own cleanup instead
    // of calling fail.
    if (::close(fd.Release()) != 0) {
        error = Describe("cannot close", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Describe("cannot replace", target);
        ::unlink(temporary.c_str());
        return false;
    }
    // The target already holds the new content at this point; false here means the folder could
    // not be flushed.
    return SyncFolder(folder, error);
}

FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes, Links links) {
    FileRead result;
    // Non-blocking, so a FIFO planted in place of the file cannot hang us before the check.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                                   (links == Links::Refuse ? O_NOFOLLOW : 0)));
    if (fd.Get() < 0) {
        // Only a missing file or path component counts as Absent; every other failure to open is
        // Failed, so callers can tell "nothing stored" from "cannot read".
        if (errno == ENOENT) {
            result.Status = ReadStatus::Absent;
        } else if (errno == ELOOP) {
            result.Status = ReadStatus::Failed;
            result.Error = file.string() + " is a symbolic link, which is not followed";
        } else {
            result.Status = ReadStatus::Failed;
            result.Error = Describe("cannot open", file);
        }
        return result;
    }
    struct stat info {};
    // Checks the open descriptor, not the path, so the file examined is the one read below even if
    // the name is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.Status = ReadStatus::Failed;
        result.Error = file.string() + " is not a regular file";
        return result;
    }
    // A file of exactly maxBytes is accepted. This check spares reading one already too large; the
    // loop checks again as bytes arrive.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.Status = ReadStatus::Failed;
        result.Error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.Status = ReadStatus::Failed;
            result.Error = Describe("cannot read", file);
            // Partial content is dropped, so a Failed result carries no bytes.
            result.Bytes.clear();
            return result;
        }
        if (n == 0) {
            break;
        }
        if (result.Bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            // it grew while we read
            result.Status = ReadStatus::Failed;
            result.Error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            result.Bytes.clear();
            return result;
        }
        result.Bytes.append(buffer, static_cast<std::size_t>(n));
    }
    result.Status = ReadStatus::Ok;
    return result;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string_view tag, std::string_view stamp,
                                               std::string& error) {
    const auto folder = FolderOf(file);
    const std::string base =
        file.filename().string() + "." + std::string(tag) + "-" + std::string(stamp);
    // With file "a", tag "t" and stamp "s", the names tried are "a.t-s", "a.t-s-2" and so on up to
    // "a.t-s-999".
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const auto candidate =
            folder / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        // RENAME_NOREPLACE tests for the name and takes it in one step, so no other process can
        // slip a file in between. A taken name gives EEXIST and leads to the next candidate.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) ==
            0) {
            // The file has already moved, so a failed folder flush does not turn the result into
            // an error and its message is cleared.
            SyncFolder(folder, error);
            error.clear();
            return candidate;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without no-replace renames: a hard link never replaces either.
            if (::link(file.c_str(), candidate.c_str()) == 0) {
                ::unlink(file.c_str());
                SyncFolder(folder, error);
                error.clear();
                return candidate;
            }
            if (errno == EEXIST) {
                continue;
            }
        }
        error = Describe("cannot move aside", file);
        return std::nullopt;
    }
    error = "cannot find a free name to move " + file.string() + " aside";
    return std::nullopt;
}

namespace {

// Creates what is missing of `folder`, each new level with mode 0700; levels that exist are the
// user's business and stay as they are.
bool CreateMissing(const std::filesystem::path& folder, std::string& error) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        return true;
    }
    if (errno != ENOENT) {
        error = Describe("cannot inspect", folder);
        return false;
    }
    // Parents come first: for "a/b/c" with only "a" present, the recursion makes "a/b" and then
    // "a/b/c". An empty parent ends a relative path, and a parent equal to the folder ends at the
    // root.
    const auto parent = folder.parent_path();
    if (!parent.empty() && parent != folder && !CreateMissing(parent, error)) {
        return false;
    }
    // EEXIST is accepted because another process may have created the level since the stat.
    // Whether the final path is a folder is checked by EnsurePrivateFolder.
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        error = Describe("cannot create", folder);
        return false;
    }
    return true;
}

} // namespace

bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string& error) {
    if (folder.empty()) {
        error = "no folder given";
        return false;
    }
    if (!CreateMissing(folder, error)) {
        return false;
    }
    // Looks at the result afresh, since CreateMissing accepts whatever already exists at the path.
    // Type and owner are checked before the mode, so chmod is tried only on a folder of the
    // effective user.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        error = Describe("cannot inspect", folder);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = folder.string() + " is not a folder";
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        error = folder.string() + " belongs to another user";
        return false;
    }
    // Others must not be able to swap or plant files in it.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(folder.c_str(), S_IRWXU) != 0) {
        error = Describe("cannot make private", folder);
        return false;
    }
    return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    // The error_code forms keep iteration from throwing: a missing folder ends the loop at once
    // and gives 0, and an error midway ends it with the count so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto path = it->path();
        if (!IsTemporaryName(path.filename().string())) {
            continue;
        }
        Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        struct stat info {};
        // Only regular files of the effective user are candidates; whatever fails to open or
        // differs is skipped without an error.
        if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid()) {
            continue;
        }
        // The lock attempt does not wait: while a writer holds the lock it fails and the file
        // stays. The unlink happens with the lock held, and Fd drops it at the end of each round.
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

bool IsTemporaryName(std::string_view name) {
    constexpr std::string_view marker = ".tmp-";
    // Searches from the end because the target's own name may contain the marker. In
    // ".save.tmp-a1B2c3" it is found at 5, and 16 - 5 - 5 leaves the 6 characters mkstemp fills
    // in. Requiring a position above 1 demands at least one character of the target's name after
    // the leading dot.
    const auto at = name.rfind(marker);
    return name.size() > 1 && name.front() == '.' && at != std::string_view::npos && at > 1 &&
           name.size() - at - marker.size() == 6;
}

} // namespace selvanor

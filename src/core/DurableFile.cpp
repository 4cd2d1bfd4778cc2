#include "core/DurableFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace selvanor {
namespace {

std::string Describe(const char* action, const std::filesystem::path& path) {
    return std::string(action) + " " + path.string() + ": " + std::strerror(errno);
}

// An open descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return _fd; }
    int Release() {
        int fd = _fd;
        _fd = -1;
        return fd;
    }

private:
    int _fd;
};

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
    return parent.empty() ? std::filesystem::path{"."} : parent;
}

} // namespace

bool WriteFileDurably(const std::filesystem::path& target, std::string_view bytes,
                      std::string& error) {
    const auto folder = FolderOf(target);
    std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp creates the file with mode 0600 and a name no one else has.
    Fd fd(::mkstemp(pattern.data()));
    if (fd.Get() < 0) {
        error = Describe("cannot create a temporary file in", folder);
        return false;
    }
    const std::filesystem::path temporary = pattern;
    auto fail = [&](const char* action) {
        error = Describe(action, temporary);
        ::close(fd.Release());
        ::unlink(temporary.c_str());
        return false;
    };
    ::fchmod(fd.Get(), S_IRUSR | S_IWUSR);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.Get()) != 0) {
        return fail("cannot flush");
    }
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
    return SyncFolder(folder, error);
}

FileRead ReadWholeFile(const std::filesystem::path& file) {
    FileRead result;
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) {
            result.Status = ReadStatus::Absent;
        } else {
            result.Status = ReadStatus::Failed;
            result.Error = Describe("cannot open", file);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) == 0 && !S_ISREG(info.st_mode)) {
        result.Status = ReadStatus::Failed;
        result.Error = file.string() + " is not a regular file";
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
            result.Bytes.clear();
            return result;
        }
        if (n == 0) {
            break;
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
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const auto candidate =
            folder / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) ==
            0) {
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

} // namespace selvanor

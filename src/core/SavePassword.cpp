/*
 * Finds the password of the save store: the environment variable wins, then the secret file, and
 * when that is absent a new secret is made if the caller allows it. A new secret is written to a
 * temporary file, linked to its final name and then read back, so that starts running at the same
 * time agree on one value. A failure leaves the password unset and puts the reason in the error
 * text.
 */
#include "core/SavePassword.h"

#include "core/Crypto.h"
#include "core/DurableFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace selvanor {
namespace {

// Ample for a secret made here, which takes 45 bytes: 32 random bytes as 44 Base64 characters,
// plus the newline.
constexpr std::size_t MaxSecretBytes = 4096;

// Removes only trailing line ends, such as the newline CreateSecretFile adds. Spaces stay and
// count as part of the secret.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// Publishes `secret` at `target` only if no file is there yet, so two first starts racing each
// other end up with the same secret. The temporary file is written and flushed before linking.
bool CreateSecretFile(const std::filesystem::path& target, const std::string& secret,
                      std::string& error) {
    // The temporary file sits in the target's own folder because a hard link cannot cross file
    // systems.
    std::string pattern = (target.parent_path() / ".save-password.tmp-XXXXXX").string();
    // mkstemp fills in the X's in place, so from here on the pattern holds the real name that is
    // linked and unlinked below.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = "cannot create a file in " + target.parent_path().string() + ": " +
                std::strerror(errno);
        return false;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    // Marks the file as in use, so a start that clears stale temporaries leaves it alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const std::string line = secret + "\n";
    const bool written =
        ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    bool linked = false;
    if (written) {
        // link never replaces an existing file. EEXIST means another start published its secret
        // first, which counts as success although this secret is then dropped.
        linked = ::link(pattern.c_str(), target.c_str()) == 0 || errno == EEXIST;
        if (!linked) {
            error = "cannot create " + target.string() + ": " + std::strerror(errno);
        }
    } else {
        error = "cannot write " + pattern;
    }
    ::unlink(pattern.c_str());
    if (linked) {
        // Flushing the folder makes the new name itself last through a power loss; flushing the
        // file covered only its content.
        int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return linked;
}

} // namespace

// Uses the same set-and-not-empty test as ResolveSavePassword; the two must stay in step or
// messages will name the wrong source.
std::string SavePasswordSource(const std::filesystem::path& configDir) {
    const char* fromEnvironment = std::getenv(SavePasswordVariable);
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return std::string("the save-store password in use is the setting ") + SavePasswordVariable;
    }
    return std::string("the save-store password is the setting ") + SavePasswordVariable +
           " when set, else the secret in " + (configDir / SavePasswordFileName).string();
}

SavePassword ResolveSavePassword(const std::filesystem::path& configDir, bool create) {
    SavePassword result;
    if (const char* fromEnvironment = std::getenv(SavePasswordVariable)) {
        if (*fromEnvironment != '\0') {
            result.Password = fromEnvironment;
            return result;
        }
    }
    const auto file = configDir / SavePasswordFileName;
    FileRead existing = ReadWholeFile(file, MaxSecretBytes);
    if (existing.Status == ReadStatus::Absent && !create) {
        result.Error =
            "no secret in " + file.string() + " and " + SavePasswordVariable + " is not set";
        return result;
    }
    if (existing.Status == ReadStatus::Absent) {
        if (!EnsurePrivateFolder(configDir, result.Error)) {
            return result;
        }
        auto random = RandomBytes(32);
        if (!random) {
            result.Error = "no random bytes for a new save-store secret";
            return result;
        }
        if (!CreateSecretFile(file, Base64Encode(*random), result.Error)) {
            return result;
        }
        // Uses what is on disk, not the bytes just generated: if another start won the race, its
        // secret is the one to use.
        existing = ReadWholeFile(file, MaxSecretBytes);
    }
    if (existing.Status != ReadStatus::Ok) {
        result.Error = existing.Error;
        return result;
    }
    std::string secret = Trimmed(std::move(existing.Bytes));
    if (secret.empty()) {
        // Replacing it would lock out every profile written with the old secret.
        result.Error = file.string() + " is empty; remove it to create a new secret or set " +
                       SavePasswordVariable;
        return result;
    }
    result.Password = std::move(secret);
    return result;
}

} // namespace selvanor

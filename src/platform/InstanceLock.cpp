/*
 * Keeps one instance per data folder with a file lock, and lets a later start send the holder a
 * short message over a Unix socket. Acquire creates the object only when the lock is won; Listen
 * then binds the socket and starts a thread that runs Serve. AskToRaise is the other end, used
 * without an object. The destructor stops the thread first, then removes the socket, and gives up
 * the lock last.
 */
#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr const char* LockName = "instance.lock";
constexpr const char* SocketName = "instance.sock";
// The array is 7 bytes with its terminator; the 6 before it are what is sent and compared.
constexpr char RaiseMessage[] = "raise\n";

// A socket path must fit sockaddr_un; a deeper folder just goes without raising.
bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
    const std::string text = path.string();
    // The terminator needs room too: with Linux's 108-byte sun_path, 107 characters fit and 108
    // are refused.
    if (text.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

engine::Result<InstanceLock::Outcome> InstanceLock::Acquire(const std::filesystem::path& dataDir,
                                                            std::unique_ptr<InstanceLock>& lock) {
    const auto file = dataDir / LockName;
    // O_NOFOLLOW refuses a link in the file's place. O_CLOEXEC matters for the lock itself: flock
    // belongs to the open file, so a helper program inheriting the descriptor could keep the lock
    // after this process ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return engine::Error{"cannot open the lock file " + file.string() + ": " +
                             std::strerror(errno)};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return engine::Error{"the lock file " + file.string() + " is not a regular file"};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return Outcome::HeldElsewhere;
        }
        return engine::Error{"cannot lock " + file.string() + ": " + std::strerror(error)};
    }
    lock.reset(new InstanceLock(fd, dataDir / SocketName));
    return Outcome::Acquired;
}

bool InstanceLock::AskToRaise(const std::filesystem::path& dataDir) {
    sockaddr_un address{};
    if (!FillAddress(dataDir / SocketName, address)) {
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        // MSG_NOSIGNAL turns a connection closed by the other side into an error instead of a
        // SIGPIPE that would end the process. True means the bytes were queued, not that the
        // window was raised.
        sent = ::send(fd, RaiseMessage, sizeof(RaiseMessage) - 1, MSG_NOSIGNAL) ==
               static_cast<ssize_t>(sizeof(RaiseMessage) - 1);
    }
    ::close(fd);
    return sent;
}

bool InstanceLock::Listen(RaiseRequest onRaise) {
    sockaddr_un address{};
    if (_listener.joinable() || !FillAddress(_socketPath, address)) {
        return false;
    }
    // A socket left by a killed instance: we hold the lock, so nobody listens on it any more.
    ::unlink(_socketPath.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // bind creates the socket file under this mask, so only the owner gets access. The mask
    // belongs to the whole process and is put back at once.
    const mode_t old = ::umask(077);
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(old);
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    // Both fields are set before the thread starts, because Serve reads them without a lock.
    _listenFd = fd;
    _onRaise = std::move(onRaise);
    _listener = std::thread([this] { Serve(); });
    return true;
}

void InstanceLock::Serve() {
    for (;;) {
        const int client = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (_stopping) {
            if (client >= 0) {
                ::close(client);
            }
            return;
        }
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return;
        }
        char buffer[sizeof(RaiseMessage)] = {};
        const ssize_t n = ::recv(client, buffer, sizeof(RaiseMessage) - 1, 0);
        ::close(client);
        if (n == static_cast<ssize_t>(sizeof(RaiseMessage) - 1) &&
            std::memcmp(buffer, RaiseMessage, sizeof(RaiseMessage) - 1) == 0 && _onRaise) {
            _onRaise();
        }
    }
}

InstanceLock::~InstanceLock() {
    if (_listener.joinable()) {
        // Set before the shutdown that wakes accept4, so Serve sees the flag when it returns and
        // leaves without answering.
        _stopping = true;
        ::shutdown(_listenFd, SHUT_RDWR);
        _listener.join();
    }
    // The socket goes while the lock is still held. After the release a new instance could bind
    // the same path, and the unlink would remove its socket.
    if (_listenFd >= 0) {
        ::close(_listenFd);
        ::unlink(_socketPath.c_str());
    }
    if (_lockFd >= 0) {
        ::close(_lockFd); // releases the lock
    }
}

} // namespace platform

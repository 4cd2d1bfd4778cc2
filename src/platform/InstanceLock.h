#pragma once
// One running app per data folder: the first start holds a lock file in the folder and listens
// on a socket beside it; a later start on the same folder finds the lock taken and can ask the
// first one to raise its window instead of racing it on the same profile. The lock is the
// kernel's (flock), so it goes with the process, also when it is killed.

#include "engine/Result.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace platform {

class InstanceLock {
public:
    // Called on the listener's own thread when a later start asks to be shown: it must only hand
    // the request over (SDL_PushEvent is safe there).
    using RaiseRequest = std::function<void()>;

    enum class Outcome { Acquired, HeldElsewhere };

    // Takes the lock of `dataDir` (the folder must exist). An error for a lock file that cannot
    // be opened (a link or a folder in its place, say).
    static engine::Result<Outcome> Acquire(const std::filesystem::path& dataDir,
                                           std::unique_ptr<InstanceLock>& lock);
    // Asks the instance holding the lock of `dataDir` to raise its window; false when it does
    // not listen (a headless run) or cannot be reached.
    static bool AskToRaise(const std::filesystem::path& dataDir);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Starts answering AskToRaise. Without it the instance holds the lock and answers nothing.
    bool Listen(RaiseRequest onRaise);

private:
    InstanceLock(int lockFd, std::filesystem::path socketPath)
        : _lockFd(lockFd), _socketPath(std::move(socketPath)) {}
    void Serve();

    int _lockFd = -1;
    int _listenFd = -1;
    std::filesystem::path _socketPath;
    RaiseRequest _onRaise;
    std::atomic<bool> _stopping{false};
    std::thread _listener;
};

} // namespace platform

/*
 * Checks that a folder has one lock holder at a time and that a later start can ask the holder to
 * raise itself. Acquire returns the outcome and fills the pointer only when the lock was taken;
 * destroying that object lets go.
 */
#include "platform/InstanceLock.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::InstanceLock;

// Named by process and test, so neither parallel runs nor tests in one run share a folder.
struct Folder {
    fs::path dir;
    Folder() {
        dir = fs::temp_directory_path() /
              ("selvanor-lock-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Folder() { fs::remove_all(dir); }
};

TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    Folder f;
    std::unique_ptr<InstanceLock> first, second;
    ASSERT_EQ(*InstanceLock::Acquire(f.dir, first), InstanceLock::Outcome::Acquired);
    // Both attempts come from one process, so the lock must also exclude a second holder there.
    EXPECT_EQ(*InstanceLock::Acquire(f.dir, second), InstanceLock::Outcome::HeldElsewhere);
    EXPECT_EQ(second, nullptr);
    // Nobody listens: a raise request has no one to reach.
    EXPECT_FALSE(InstanceLock::AskToRaise(f.dir));
    first.reset();
    EXPECT_EQ(*InstanceLock::Acquire(f.dir, second), InstanceLock::Outcome::Acquired);
}

TEST(InstanceLock, ARaiseRequestReachesTheListeningInstance) {
    Folder f;
    std::unique_ptr<InstanceLock> lock;
    ASSERT_EQ(*InstanceLock::Acquire(f.dir, lock), InstanceLock::Outcome::Acquired);
    std::mutex m;
    std::condition_variable cv;
    int raised = 0;
    ASSERT_TRUE(lock->Listen([&] {
        std::lock_guard<std::mutex> guard(m);
        ++raised;
        cv.notify_all();
    }));
    EXPECT_TRUE(InstanceLock::AskToRaise(f.dir));
    std::unique_lock<std::mutex> guard(m);
    // The condition is checked before waiting, so a request that has already arrived is not
    // missed.
    cv.wait_for(guard, std::chrono::seconds(10), [&] { return raised > 0; });
    EXPECT_EQ(raised, 1);
    // Released first, so that a callback waiting for the mutex cannot hold up the reset.
    guard.unlock();
    lock.reset(); // stops the listener and removes its socket
    EXPECT_FALSE(fs::exists(f.dir / "instance.sock"));
}

TEST(InstanceLock, ALinkInPlaceOfTheLockFileIsRefused) {
    Folder f;
    fs::create_symlink(f.dir / "elsewhere", f.dir / "instance.lock");
    std::unique_ptr<InstanceLock> lock;
    auto outcome = InstanceLock::Acquire(f.dir, lock);
    ASSERT_FALSE(outcome);
    EXPECT_NE(outcome.ErrorMessage().find("instance.lock"), std::string::npos);
    // Opening through the link would have created its target.
    EXPECT_FALSE(fs::exists(f.dir / "elsewhere"));
}

} // namespace

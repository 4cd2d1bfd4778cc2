// The app's files against a hostile or clumsy neighbourhood: FIFOs, links, wide folders, huge
// files, a full disk and what killed writers leave behind.

#include "TempDir.h"
#include "core/DurableFile.h"
#include "core/JsonLinesAnalyticsSink.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace selvanor {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;

// Returns the permission bits together with the set-id and sticky bits, without the file type. If
// stat fails, the zeroed struct gives 0, which does not match the modes expected below.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(FileSafetyTest, OnlyRegularFilesWithinTheLimitAreRead) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0); // would block a plain open for ever
    // The unnamed stream is closed at the end of the statement, so the content is on file before
    // it is read. The link made next points at this readable file, so refusing it can only be due
    // to the link itself.
    std::ofstream(dir / "real") << "secret";
    fs::create_symlink(dir / "real", dir / "link");
    fs::create_directory(dir / "folder");
    std::ofstream(dir / "big") << std::string(2000, 'x');

    struct Case {
        const char* name;
        std::size_t limit;
        const char* why;
    };
    const Case cases[] = {{"fifo", 1000, "not a regular file"},
                          {"link", 1000, "symbolic link"},
                          {"folder", 1000, "not a regular file"},
                          {"big", 1000, "larger than 1000 bytes"}};
    // Each refusal must give its own reason and hand over no bytes, not even the first 1000 of the
    // big file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileRead read = ReadWholeFile(dir / c.name, c.limit);
        EXPECT_EQ(read.Status, ReadStatus::Failed);
        EXPECT_NE(read.Error.find(c.why), std::string::npos) << read.Error;
        EXPECT_TRUE(read.Bytes.empty());
    }
    // The limit is inclusive: 2000 bytes pass with a limit of 2000.
    EXPECT_EQ(ReadWholeFile(dir / "big", 2000).Status, ReadStatus::Ok);
    // A missing file has its own status, so callers can tell it from one that could not be read.
    EXPECT_EQ(ReadWholeFile(dir / "none").Status, ReadStatus::Absent);
}

TEST(FileSafetyTest, FoldersArePrivateWhateverTheUmask) {
    TempDir dir;
    // With a umask of 0 the system removes no permission bits, so the modes below come from the
    // function alone. The umask belongs to the whole process and is put back before the checks.
    const mode_t old = ::umask(0);
    std::string error;
    const fs::path made = dir / "share" / "selvanor";
    EXPECT_TRUE(EnsurePrivateFolder(made, error)) << error;
    fs::create_directory(dir / "wide");
    ::chmod((dir / "wide").c_str(), 0777);
    EXPECT_TRUE(EnsurePrivateFolder(dir / "wide", error)) << error;
    ::umask(old);
    EXPECT_EQ(ModeOf(made), 0700u);
    EXPECT_EQ(ModeOf(made.parent_path()), 0700u); // created by us
    EXPECT_EQ(ModeOf(dir / "wide"), 0700u);       // narrowed

    std::ofstream(dir / "plain") << "x";
    EXPECT_FALSE(EnsurePrivateFolder(dir / "plain", error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

TEST(FileSafetyTest, StaleTemporariesGoLiveOnesAndOtherFilesStay) {
    TempDir dir;
    // Only the first two names have the full pattern: a leading dot, ".tmp-" and six characters
    // after it. "notes.tmp-123456" lacks the dot and ".playerData.tmp-short" has only five
    // characters at the end.
    for (const char* name : {".playerData.tmp-AbC123", ".prefs.json.tmp-zzzzzz", "playerData",
                             "notes.tmp-123456", ".playerData.tmp-short"}) {
        std::ofstream(dir / name) << "x";
    }
    // A writer still at work holds the lock on its file.
    const int live = ::open((dir / ".prefs.json.tmp-zzzzzz").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    // Two names fit the pattern, but one is locked, so just one file goes. Closing the descriptor
    // afterwards gives up the lock.
    EXPECT_EQ(RemoveStaleTemporaries(dir.Path()), 1);
    ::close(live);
    EXPECT_FALSE(fs::exists(dir / ".playerData.tmp-AbC123"));
    for (const char* kept :
         {".prefs.json.tmp-zzzzzz", "playerData", "notes.tmp-123456", ".playerData.tmp-short"}) {
        EXPECT_TRUE(fs::exists(dir / kept)) << kept;
    }
    // A durable write leaves nothing behind.
    std::string error;
    ASSERT_TRUE(WriteFileDurably(dir / "value", "new", error)) << error;
    // A temporary left by the write itself would raise this count to two.
    EXPECT_EQ(RemoveStaleTemporaries(dir.Path()), 1); // the no longer locked one
    EXPECT_EQ(ReadFile(dir / "value"), "new");
}

TEST(FileSafetyTest, AnalyticsNeverAppendsThroughAPlantedLink) {
    TempDir dir;
    fs::create_directory(dir / "data");
    std::ofstream(dir / "notes.txt") << "my notes\n";
    fs::create_symlink(dir / "notes.txt", dir / "data" / JsonLinesAnalyticsSink::FileName);
    std::ostringstream log;
    JsonLinesAnalyticsSink sink(dir / "data", {}, true, 1 << 20, &log);
    sink.RecordEvent(AmplitudeEnum::Horoscope_today);
    // The link leads to a real file that could be written, so unchanged content shows that the
    // event was dropped and not sent through the link.
    EXPECT_EQ(ReadFile(dir / "notes.txt"), "my notes\n");
    EXPECT_NE(log.str().find("analytics not recorded"), std::string::npos);
}

TEST(FileSafetyTest, AFullDiskLeavesNoHalfLineAndReportsItsOwnReason) {
    TempDir dir;
    std::ostringstream log;
    JsonLinesAnalyticsSink sink(dir.Path(), {}, true, 1 << 20, &log);
    sink.RecordEvent(AmplitudeEnum::Horoscope_today);
    const auto file = dir / JsonLinesAnalyticsSink::FileName;
    // The first event is written without the tight limit, and its length is the base for the limit
    // below.
    const std::string before = ReadFile(file);
    ASSERT_FALSE(before.empty());

    // The file may grow by a few bytes only, as on a disk that is nearly full.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. While it
    // is ignored, the write fails with an error instead.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Ten more bytes still fit, so part of the second line can reach the file and has to be taken
    // back for the content to equal before.
    tight.rlim_cur = before.size() + 10;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    // The limit holds for the whole process, so only this call runs under it and the old limit
    // returns before anything is checked.
    sink.RecordEvent(AmplitudeEnum::Horoscope_tomorrow);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(ReadFile(file), before);
    EXPECT_NE(log.str().find("File too large"), std::string::npos) << log.str();
}

} // namespace
} // namespace selvanor

/*
 * Checks that integer preferences survive in preferences.json from one store object to the next,
 * and that a file which cannot be used is set aside and not lost. Each new store on the same
 * folder plays the part of a new program start.
 */
#include "core/PreferenceStore.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace selvanor {
namespace {

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// A fixed time makes the name of the set-aside file predictable: it ends in 20270102T030405.
engine::DateTime Clock() {
    return *engine::DateTime::FromParts(2027, 1, 2, 3, 4, 5);
}

TEST(PreferenceStoreTest, IntegersPersistAcrossStarts) {
    TempDir dir;
    std::ostringstream log;
    {
        PreferenceStore prefs(dir.Path(), Clock, &log);
        EXPECT_EQ(prefs.GetInt("countOfTouches"), 0);
        EXPECT_EQ(prefs.GetInt("numOfClicks", 7), 7);
        // Asking with a default does not store it.
        EXPECT_FALSE(prefs.HasKey("numOfClicks"));
        EXPECT_TRUE(prefs.SetInt("countOfTouches", 3));
        // The smallest int is written as a subtraction because 2147483648 does not fit in an int.
        EXPECT_TRUE(prefs.SetInt("numOfClicks", -2147483647 - 1));
        EXPECT_TRUE(prefs.SetInt("countOfTouches", 4));
    }
    PreferenceStore again(dir.Path(), Clock, &log);
    EXPECT_EQ(again.GetInt("countOfTouches"), 4);
    EXPECT_EQ(again.GetInt("numOfClicks"), -2147483647 - 1);
    EXPECT_TRUE(again.DeleteKey("numOfClicks"));
    EXPECT_EQ(PreferenceStore(dir.Path(), Clock, &log).GetInt("numOfClicks", 9), 9);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "preferences.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(log.str().empty());
}

TEST(PreferenceStoreTest, DamagedFilesAreKeptAside) {
    // In turn: cut-off JSON, a list instead of an object, a number given as text, and a number too
    // large for a 32-bit int.
    const char* damaged[] = {"{", "[1]", R"({"countOfTouches":"3"})",
                             R"({"numOfClicks":9999999999})"};
    for (const char* bytes : damaged) {
        TempDir dir;
        std::ostringstream log;
        WriteFile(dir / "preferences.json", bytes);
        PreferenceStore prefs(dir.Path(), Clock, &log);
        EXPECT_EQ(prefs.GetInt("countOfTouches"), 0) << bytes;
        EXPECT_NE(log.str().find("selvanor: preferences cannot be read"), std::string::npos);
        prefs.SetInt("countOfTouches", 1);
        // The old bytes must still be there unchanged after the new value has been saved.
        EXPECT_EQ(ReadFile(dir / "preferences.json.unreadable-20270102T030405"), bytes);
        EXPECT_EQ(PreferenceStore(dir.Path(), Clock, &log).GetInt("countOfTouches"), 1);
    }
}

} // namespace
} // namespace selvanor

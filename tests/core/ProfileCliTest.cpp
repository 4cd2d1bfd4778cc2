/*
 * Runs the profile command line inside the test process: each test hands an argument list to
 * RunProfileCli together with string streams, temporary folders and a fixed clock, then checks the
 * exit code, the text and the files on disk. The folder lives as long as the Cli object, so later
 * runs in a test find what earlier ones stored, and an import has to come before a show that
 * should succeed. The password travels through the process-wide variable SELVANOR_SAVE_PASSWORD,
 * which ScopedEnv sets and later puts back.
 */
#include "core/ProfileCli.h"

#include "TempDir.h"
#include "core/SaveStore.h"

#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace selvanor {
namespace {

using test_support::ReadFile;
using test_support::ScopedEnv;
using test_support::TempDir;
using test_support::WriteFile;

struct Cli {
    TempDir dir;
    std::ostringstream out, err;
    // The clock is pinned to 2027-03-05 14:25:01, which is why files set aside by these runs end
    // in 20270305T142501.
    ProfileCliSettings Settings() {
        return {dir / "data", dir / "config",
                [] { return *engine::DateTime::FromParts(2027, 3, 5, 14, 25, 1); }};
    }
    // Clearing both streams first makes an empty out or err mean that this run wrote nothing
    // there, whatever earlier runs printed.
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunProfileCli(args, out, err, Settings());
    }
};

// Kept in the exact form the program writes, with its member order, seven-digit fraction and no
// spaces, because the output of show is compared with it byte for byte.
const std::string Profile =
    R"({"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000","CurrentTheme":"DarkTheme",)"
    R"("IsFirstLoad":false,"CountOfDarkWatched":0,"Themes":[{"ThemeState":"LigthTheme","IsThemeOpen":true}]})";

TEST(ProfileCliTest, ImportThenShowRoundTrips) {
    ScopedEnv password("SELVANOR_SAVE_PASSWORD", "one");
    Cli cli;
    EXPECT_EQ(cli.Run({"show"}), 1);
    EXPECT_NE(cli.err.str().find("no profile is stored"), std::string::npos);

    // The byte order mark in front and the newline behind show that import accepts both around the
    // JSON; show then prints the text without the mark and with a single newline.
    WriteFile(cli.dir / "in.json", "\xEF\xBB\xBF" + Profile + "\n");
    ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string()}), 0) << cli.err.str();
    ASSERT_EQ(cli.Run({"show"}), 0) << cli.err.str();
    EXPECT_EQ(cli.out.str(), Profile + "\n");

    const auto stored = cli.dir / "data" / "playerData";
    EXPECT_EQ(ReadFile(stored).substr(0, 3), "\xEF\xBB\xBF");
    struct stat info {};
    ASSERT_EQ(::stat(stored.c_str(), &info), 0);
    // Masking with 0777 drops the file type bits, so what is compared is read and write for the
    // owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Another folder through the option, in both spellings.
    const auto other = (cli.dir / "elsewhere").string();
    // The first spelling stores and the second reads back, so both have to lead to the same
    // folder.
    ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string(), "--data-dir", other}), 0);
    EXPECT_EQ(cli.Run({"show", "--data-dir=" + other}), 0);
    EXPECT_EQ(cli.out.str(), Profile + "\n");
}

TEST(ProfileCliTest, WrongPasswordFailsAndLeavesTheFile) {
    Cli cli;
    WriteFile(cli.dir / "in.json", Profile);
    {
        // This scope ends before the wrong password is set, so the import alone runs with the
        // right one.
        ScopedEnv password("SELVANOR_SAVE_PASSWORD", "right");
        ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string()}), 0) << cli.err.str();
    }
    const auto stored = cli.dir / "data" / "playerData";
    const std::string before = ReadFile(stored);
    ScopedEnv password("SELVANOR_SAVE_PASSWORD", "wrong");
    // Exit code 2 stands for a stored profile that cannot be opened, while 1 is what show gives
    // when none is stored.
    EXPECT_EQ(cli.Run({"show"}), 2);
    EXPECT_NE(cli.err.str().find("cannot be read"), std::string::npos);
    // The newline narrows the search to the password at the end of a line; the word may still
    // occur elsewhere in the message.
    EXPECT_EQ(cli.err.str().find("wrong\n"), std::string::npos);
    EXPECT_TRUE(cli.out.str().empty());
    EXPECT_EQ(ReadFile(stored), before);

    // Importing over it keeps the unreadable bytes aside.
    ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string()}), 0) << cli.err.str();
    EXPECT_EQ(ReadFile(cli.dir / "data" / "playerData.unreadable-20270305T142501"), before);
    // The import enciphered the new file with the password now in force, so show reads it although
    // the older file stays closed to that password.
    EXPECT_EQ(cli.Run({"show"}), 0);
}

TEST(ProfileCliTest, WithoutTheVariableASecretIsCreatedOnce) {
    // A null value unsets the variable, so the outcome does not depend on the environment the
    // tests are started from.
    ScopedEnv password("SELVANOR_SAVE_PASSWORD", nullptr);
    Cli cli;
    WriteFile(cli.dir / "in.json", Profile);
    ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string()}), 0) << cli.err.str();
    EXPECT_TRUE(std::filesystem::exists(cli.dir / "config" / "save-password"));
    // No password is set, so this run can only succeed by reading the secret that import left
    // behind; a newly made one would not decipher the file.
    EXPECT_EQ(cli.Run({"show"}), 0) << cli.err.str();
}

TEST(ProfileCliTest, BadInputIsRefusedWithAReason) {
    ScopedEnv password("SELVANOR_SAVE_PASSWORD", "one");
    Cli cli;
    WriteFile(cli.dir / "bad.json", R"({"UserSex":"Robot"})");
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* errorHas;
    };
    // Mistakes in the arguments give ProfileUsageError, while a well-formed import of an unusable
    // file gives 1. The table only builds paths: the remaining files are written after it and
    // before the loop, and missing.json is never written.
    const Case cases[] = {
        {{}, ProfileUsageError, "missing subcommand"},
        {{"delete"}, ProfileUsageError, "unknown subcommand"},
        {{"import"}, ProfileUsageError, "one file"},
        {{"show", "x"}, ProfileUsageError, "no file"},
        {{"show", "--data-dir"}, ProfileUsageError, "needs a folder"},
        {{"show", "--verbose"}, ProfileUsageError, "unknown option"},
        {{"import", (cli.dir / "missing.json").string()}, 1, "no such file"},
        {{"import", (cli.dir / "bad.json").string()}, 1, "UserSex"},
        {{"import", (cli.dir / "bad.json").string()}, 1, "one of Male, Female"},
        {{"import", (cli.dir / "empty.json").string()}, 1, "lacks the user's answers"},
        {{"import", (cli.dir / "theme.json").string()}, 1, "one of LigthTheme, "},
        {{"import", (cli.dir / "huge.json").string()}, 1, "larger than 65536 bytes"},
        {{"import", (cli.dir / "escape.json").string()}, 1, "\"\\x1B[2J"},
        {{"restore", "a", "b"}, ProfileUsageError, "at most one file"},
    };
    WriteFile(cli.dir / "empty.json", "{}");
    // Sex and birthday are valid here, so the theme name is the one thing left to complain about.
    WriteFile(cli.dir / "theme.json",
              R"({"UserSex":"Male","UserBirthday":"1990-03-05","CurrentTheme":"PlaidTheme"})");
    // The 70000 letters alone pass the limit of 65536 bytes, so the size is what gets reported.
    WriteFile(cli.dir / "huge.json",
              R"({"UserSex":"Male","x":")" + std::string(70000, 'a') + "\"}");
    WriteFile(cli.dir / "escape.json", "{\"UserSex\":\"\\u001b[2J" + std::string(5000, 'b') +
                                           "\",\"UserBirthday\":\"1990-03-05\"}");
    for (const auto& c : cases) {
        EXPECT_EQ(cli.Run(c.args), c.exit) << c.errorHas;
        EXPECT_NE(cli.err.str().find(c.errorHas), std::string::npos) << cli.err.str();
    }
    EXPECT_FALSE(std::filesystem::exists(cli.dir / "data" / "playerData"));
    // Messages quote short excerpts only, with control characters escaped.
    EXPECT_EQ(cli.Run({"import", (cli.dir / "escape.json").string()}), 1);
    EXPECT_EQ(cli.err.str().find('\x1B'), std::string::npos);
    // Quoting the 5000 letters whole would go far beyond 400 characters.
    EXPECT_LT(cli.err.str().size(), 400u) << cli.err.str();
}

TEST(ProfileCliTest, ShowOnlyReadsAndNamesThePasswordSetting) {
    ScopedEnv password("SELVANOR_SAVE_PASSWORD", nullptr);
    Cli cli;
    EXPECT_EQ(cli.Run({"show"}), 1);
    // A stored profile but no secret: said plainly, and no secret is made up.
    WriteFile(cli.dir / "in.json", Profile);
    {
        // When this scope ends the variable is unset again, so the next show has a stored profile
        // but no password.
        ScopedEnv set("SELVANOR_SAVE_PASSWORD", "elsewhere");
        ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string()}), 0) << cli.err.str();
    }
    EXPECT_EQ(cli.Run({"show"}), 2);
    EXPECT_NE(cli.err.str().find("SELVANOR_SAVE_PASSWORD"), std::string::npos) << cli.err.str();
    // Unlike import, show must not create the secret: a new one could not open the profile that is
    // already there.
    EXPECT_FALSE(std::filesystem::exists(cli.dir / "config" / "save-password"));
    // A wrong password names the setting too.
    ScopedEnv wrong("SELVANOR_SAVE_PASSWORD", "wrong");
    EXPECT_EQ(cli.Run({"show"}), 2);
    EXPECT_NE(cli.err.str().find("setting SELVANOR_SAVE_PASSWORD"), std::string::npos)
        << cli.err.str();
}

TEST(ProfileCliTest, ImportKeepsAsideAStoredProfileThatDeciphersButIsNoProfile) {
    ScopedEnv password("SELVANOR_SAVE_PASSWORD", "one");
    Cli cli;
    // What a newer version might write: it deciphers, but this one cannot use it.
    const SaveStore store(cli.dir / "data", "one");
    std::string error;
    // Saving through SaveStore goes round the checks of import, so a sex the parser refuses ends
    // up properly enciphered on disk.
    ASSERT_TRUE(store.Save("playerData", R"({"UserSex":"Other"})", error)) << error;
    const std::string newer = ReadFile(cli.dir / "data" / "playerData");
    WriteFile(cli.dir / "in.json", Profile);
    ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string()}), 0) << cli.err.str();
    // The comparison is on enciphered bytes, so the old file has to be kept as it was and not
    // encoded anew.
    EXPECT_EQ(ReadFile(cli.dir / "data" / "playerData.unreadable-20270305T142501"), newer);
}

TEST(ProfileCliTest, RestorePutsBackAKeptProfileThatReadsAndKeepsTheOneItReplaces) {
    Cli cli;
    WriteFile(cli.dir / "in.json", Profile);
    const auto data = cli.dir / "data";
    {
        ScopedEnv password("SELVANOR_SAVE_PASSWORD", "right");
        ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string()}), 0) << cli.err.str();
    }
    // A start with a mistyped password set the good profile aside; onboarding stored a new one.
    std::filesystem::rename(data / "playerData", data / "playerData.unreadable-20270101T090000");
    // From here on the kept profile needs one password and the newly imported one another, so no
    // single setting reads both.
    ScopedEnv typo("SELVANOR_SAVE_PASSWORD", "rihgt");
    const std::string fresh = R"({"UserSex":"Male","UserBirthday":"2001-01-01T00:00:00.0000000"})";
    WriteFile(cli.dir / "fresh.json", fresh);
    ASSERT_EQ(cli.Run({"import", (cli.dir / "fresh.json").string()}), 0) << cli.err.str();

    // Without a file name, restore lists the kept profiles and says whether each reads with the
    // current password. It exits with 0 even when none does.
    EXPECT_EQ(cli.Run({"restore"}), 0);
    EXPECT_NE(cli.out.str().find("playerData.unreadable-20270101T090000  does not read"),
              std::string::npos)
        << cli.out.str();
    EXPECT_EQ(cli.Run({"restore", "playerData.unreadable-20270101T090000"}), 2);
    EXPECT_NE(cli.err.str().find("nothing changed"), std::string::npos) << cli.err.str();
    EXPECT_NE(cli.err.str().find("SELVANOR_SAVE_PASSWORD"), std::string::npos) << cli.err.str();

    // Objects are destroyed in reverse order, so this one puts the mistyped value back before typo
    // restores the state from before the test.
    ScopedEnv right("SELVANOR_SAVE_PASSWORD", "right");
    EXPECT_EQ(cli.Run({"restore"}), 0);
    EXPECT_NE(cli.out.str().find("reads: Female, born 1990-03-05, DarkTheme"), std::string::npos)
        << cli.out.str();
    ASSERT_EQ(cli.Run({"restore", "playerData.unreadable-20270101T090000"}), 0) << cli.err.str();
    ASSERT_EQ(cli.Run({"show"}), 0) << cli.err.str();
    EXPECT_EQ(cli.out.str(), Profile + "\n");
    // The profile it replaced does not read with this password: kept as unreadable.
    EXPECT_FALSE(std::filesystem::exists(data / "playerData.unreadable-20270101T090000"));
    // The replaced profile gets its name from the fixed clock, 20270305T142501, which tells it
    // apart from the restored one with its January suffix.
    EXPECT_TRUE(std::filesystem::exists(data / "playerData.unreadable-20270305T142501"));
    // A name without a file gives the same exit code as a kept file that does not read.
    EXPECT_EQ(cli.Run({"restore", "playerData.none"}), 2);
}

} // namespace
} // namespace selvanor

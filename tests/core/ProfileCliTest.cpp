#include "core/ProfileCli.h"

#include "TempDir.h"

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
    ProfileCliSettings Settings() {
        return {dir / "data", dir / "config",
                [] { return *engine::DateTime::FromParts(2027, 3, 5, 14, 25, 1); }};
    }
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunProfileCli(args, out, err, Settings());
    }
};

const std::string Profile =
    R"({"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000","CurrentTheme":"DarkTheme",)"
    R"("IsFirstLoad":false,"CountOfDarkWatched":0,"Themes":[{"ThemeState":"LigthTheme","IsThemeOpen":true}]})";

TEST(ProfileCliTest, ImportThenShowRoundTrips) {
    ScopedEnv password("SELVANOR_SAVE_PASSWORD", "one");
    Cli cli;
    EXPECT_EQ(cli.Run({"show"}), 1);
    EXPECT_NE(cli.err.str().find("no profile is stored"), std::string::npos);

    WriteFile(cli.dir / "in.json", "\xEF\xBB\xBF" + Profile + "\n");
    ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string()}), 0) << cli.err.str();
    ASSERT_EQ(cli.Run({"show"}), 0) << cli.err.str();
    EXPECT_EQ(cli.out.str(), Profile + "\n");

    const auto stored = cli.dir / "data" / "playerData";
    EXPECT_EQ(ReadFile(stored).substr(0, 3), "\xEF\xBB\xBF");
    struct stat info {};
    ASSERT_EQ(::stat(stored.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Another folder through the option, in both spellings.
    const auto other = (cli.dir / "elsewhere").string();
    ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string(), "--data-dir", other}), 0);
    EXPECT_EQ(cli.Run({"show", "--data-dir=" + other}), 0);
    EXPECT_EQ(cli.out.str(), Profile + "\n");
}

TEST(ProfileCliTest, WrongPasswordFailsAndLeavesTheFile) {
    Cli cli;
    WriteFile(cli.dir / "in.json", Profile);
    {
        ScopedEnv password("SELVANOR_SAVE_PASSWORD", "right");
        ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string()}), 0) << cli.err.str();
    }
    const auto stored = cli.dir / "data" / "playerData";
    const std::string before = ReadFile(stored);
    ScopedEnv password("SELVANOR_SAVE_PASSWORD", "wrong");
    EXPECT_EQ(cli.Run({"show"}), 2);
    EXPECT_NE(cli.err.str().find("cannot be read"), std::string::npos);
    EXPECT_EQ(cli.err.str().find("wrong\n"), std::string::npos);
    EXPECT_TRUE(cli.out.str().empty());
    EXPECT_EQ(ReadFile(stored), before);

    // Importing over it keeps the unreadable bytes aside.
    ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string()}), 0) << cli.err.str();
    EXPECT_EQ(ReadFile(cli.dir / "data" / "playerData.unreadable-20270305T142501"), before);
    EXPECT_EQ(cli.Run({"show"}), 0);
}

TEST(ProfileCliTest, WithoutTheVariableASecretIsCreatedOnce) {
    ScopedEnv password("SELVANOR_SAVE_PASSWORD", nullptr);
    Cli cli;
    WriteFile(cli.dir / "in.json", Profile);
    ASSERT_EQ(cli.Run({"import", (cli.dir / "in.json").string()}), 0) << cli.err.str();
    EXPECT_TRUE(std::filesystem::exists(cli.dir / "config" / "save-password"));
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
    const Case cases[] = {
        {{}, ProfileUsageError, "missing subcommand"},
        {{"delete"}, ProfileUsageError, "unknown subcommand"},
        {{"import"}, ProfileUsageError, "one file"},
        {{"show", "x"}, ProfileUsageError, "no file"},
        {{"show", "--data-dir"}, ProfileUsageError, "needs a folder"},
        {{"show", "--verbose"}, ProfileUsageError, "unknown option"},
        {{"import", (cli.dir / "missing.json").string()}, 1, "no such file"},
        {{"import", (cli.dir / "bad.json").string()}, 1, "UserSex"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli.Run(c.args), c.exit) << c.errorHas;
        EXPECT_NE(cli.err.str().find(c.errorHas), std::string::npos) << cli.err.str();
    }
    EXPECT_FALSE(std::filesystem::exists(cli.dir / "data" / "playerData"));
}

} // namespace
} // namespace selvanor

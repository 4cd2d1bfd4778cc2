/*
 * Checks which addresses count as openable and how an external opener program is started with
 * them. Small shell scripts in a temporary folder take that program's place, so no browser starts:
 * the arguments they note show what was handed over, and their exit statuses drive the success or
 * the error message that OpenUrl returns.
 */
#include "engine/UrlOpener.h"

#include "core/TempDir.h"
#include "platform/XdgUrlOpener.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A stand-in for xdg-open: notes its arguments, one per line, then exits with `status`.
fs::path Opener(const fs::path& dir, const std::string& name, int status) {
    fs::path script = dir / name;
    // The redirection creates the .args file as soon as the script runs, even with no arguments,
    // so a missing file proves that it never started.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << (dir / (name + ".args")).string() << "\"\nexit " << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(UrlOpener, OnlyHttpsAddressesAreOpenable) {
    for (const char* good :
         {"https://example.org", "https://store.example.org/apps/selvanor?x=1"}) {
        EXPECT_TRUE(engine::IsOpenableUrl(good)) << good;
    }
    // Between them these demand a lower-case scheme at the very start, a host after it, and no
    // space or line break anywhere.
    for (const char* bad : {"", "http://example.org", "file:///etc/passwd", "https://",
                            "https:///path", "HTTPS://example.org", "https://a b", "-https://x",
                            "https://x\n--help", "javascript:alert(1)", "/usr/bin/xterm"}) {
        EXPECT_FALSE(engine::IsOpenableUrl(bad)) << bad;
    }
}

TEST(XdgUrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    selvanor::test_support::TempDir dir;
    const fs::path program = Opener(dir.Path(), "opener", 0);
    platform::XdgUrlOpener opener(program.string());
    // Characters a shell would act upon reach the program untouched.
    const std::string url = "https://example.org/a;touch${IFS}pwned?q=$(id)&x='1'";
    auto opened = opener.OpenUrl(url);
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    // One line means one argument; an address split at some character would fill several.
    EXPECT_EQ(Read(dir.Path() / "opener.args"), url + "\n");
    // The path is relative because a shell acting on the address would run touch in the current
    // folder.
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(XdgUrlOpener, FailuresAreClearErrors) {
    selvanor::test_support::TempDir dir;
    struct Case {
        const char* name;
        std::string program;
        std::string url;
        std::string says;
    };
    // An exit status of 3 is reported as nothing being configured and 4 as a browser that failed,
    // while a missing program and a refused address never get as far as a status.
    const Case cases[] = {
        {"missing", (dir.Path() / "no-such-opener").string(), "https://example.org",
         "is not installed"},
        {"no browser", Opener(dir.Path(), "nobrowser", 3).string(), "https://example.org",
         "no browser or opener is configured"},
        {"browser failed", Opener(dir.Path(), "failing", 4).string(), "https://example.org",
         "the browser failed to start"},
        {"not https", Opener(dir.Path(), "unused", 0).string(), "file:///etc/passwd",
         "only https: addresses open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::XdgUrlOpener opener(c.program);
        auto opened = opener.OpenUrl(c.url);
        ASSERT_FALSE(opened);
        EXPECT_NE(opened.ErrorMessage().find(c.says), std::string::npos) << opened.ErrorMessage();
        EXPECT_EQ(opened.ErrorMessage().find('\n'), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir.Path() / "unused.args")) << "a refused address starts nothing";
}

TEST(XdgUrlOpener, AnOpenerStillRunningAfterTheGraceCountsAsOpened) {
    selvanor::test_support::TempDir dir;
    const fs::path script = dir.Path() / "slow";
    std::ofstream(script) << "#!/bin/sh\nsleep 0.5\nexit 4\n";
    fs::permissions(script, fs::perms::owner_all);
    // The grace of 50 runs out well before the script's half second. Waiting for the end would
    // meet status 4, which the test above expects as an error, so success here shows that OpenUrl
    // did not wait.
    platform::XdgUrlOpener opener(script.string(), 50);
    EXPECT_TRUE(opener.OpenUrl("https://example.org"));
}

} // namespace

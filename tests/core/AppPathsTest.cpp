/*
 * Checks how the default data and config folders follow the environment: a filled XDG variable
 * gives the base, otherwise a path below HOME does, and selvanor is appended either way.
 */
#include "core/AppPaths.h"

#include "TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace selvanor {
namespace {

using test_support::ScopedEnv;

TEST(AppPathsTest, XdgVariablesWinAndUnsetOrEmptyFallBackToHome) {
    struct Case {
        const char* xdg;
        const char* expectedData;
        const char* expectedConfig;
    };
    const Case cases[] = {
        {"/x/base", "/x/base/selvanor", "/x/base/selvanor"},
        {"", "/home/u/.local/share/selvanor", "/home/u/.config/selvanor"},
        {nullptr, "/home/u/.local/share/selvanor", "/home/u/.config/selvanor"},
    };
    ScopedEnv home("HOME", "/home/u");
    for (const auto& c : cases) {
        // Both variables take the row's one value, so the expected paths differ only where HOME is
        // used.
        ScopedEnv data("XDG_DATA_HOME", c.xdg);
        ScopedEnv config("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expectedData));
        EXPECT_EQ(DefaultConfigDir(), std::filesystem::path(c.expectedConfig));
    }
}

} // namespace
} // namespace selvanor

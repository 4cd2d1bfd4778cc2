#include "core/AppPaths.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace selvanor {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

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
        ScopedEnv data("XDG_DATA_HOME", c.xdg);
        ScopedEnv config("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expectedData));
        EXPECT_EQ(DefaultConfigDir(), std::filesystem::path(c.expectedConfig));
    }
}

} // namespace
} // namespace selvanor

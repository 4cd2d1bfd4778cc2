/*
 * Pins down which strings AdsMode::Parse accepts, with the kind, delay and name each one yields,
 * and which it refuses with a one-line error.
 */
#include "platform/AdsMode.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Kind = platform::AdsMode::Kind;

// Modes without a number get a delay of 1.0, and Name() gives back the text that was parsed, so
// "slow:0.5" survives the round trip.
TEST(AdsMode, ParsesEveryMode) {
    struct Case {
        const char* text;
        Kind kind;
        double delay;
        const char* name;
    };
    for (const Case& c :
         {Case{"ready", Kind::Ready, 1.0, "ready"}, Case{"slow:3", Kind::Slow, 3.0, "slow:3"},
          Case{"slow:0.5", Kind::Slow, 0.5, "slow:0.5"}, Case{"slow:0", Kind::Slow, 0.0, "slow:0"},
          Case{"none", Kind::None, 1.0, "none"},
          Case{"fail-show", Kind::FailShow, 1.0, "fail-show"},
          Case{"offline", Kind::Offline, 1.0, "offline"}}) {
        SCOPED_TRACE(c.text);
        auto mode = platform::AdsMode::Parse(c.text);
        ASSERT_TRUE(mode) << mode.ErrorMessage();
        EXPECT_EQ(mode->kind, c.kind);
        EXPECT_DOUBLE_EQ(mode->delaySeconds, c.delay);
        EXPECT_EQ(mode->Name(), c.name);
    }
}

TEST(AdsMode, UnknownModesAreOneLineErrors) {
    // Matching is exact in case, spacing and punctuation. The number after "slow:" must fill the
    // rest of the text, be finite and not negative, and stay below 99999.
    for (const char* bad : {"", "Ready", "slow", "slow:", "slow:-1", "slow:abc", "slow:1s",
                            "slow:nan", "slow:inf", "slow:99999", "offline ", "fail_show"}) {
        SCOPED_TRACE(bad);
        auto mode = platform::AdsMode::Parse(bad);
        ASSERT_FALSE(mode);
        EXPECT_FALSE(mode.ErrorMessage().empty());
        EXPECT_EQ(mode.ErrorMessage().find('\n'), std::string::npos);
    }
}

} // namespace

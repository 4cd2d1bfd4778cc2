// The daily reminder: nothing before onboarding, one pending reminder 23:53:20 after finishing,
// replaced at every later start, old ones cleared first; the stored moment and its damage.

#include "core/SaveStore.h"
#include "parts/ProfileFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace selvanor::profile_test {
namespace {

// Calls the page's methods in the order a user would pass the panels. No sex or birthday is picked
// on the way; the tests rely on one pending reminder at the end.
void FinishOnboarding(ProfileScene& s) {
    s.startMenu->AcceptPolicy();
    s.startMenu->SexPanelClose();
    s.startMenu->BirthdayPanelOpen();
    s.startMenu->BirthdayPanelClose();
    s.startMenu->NotificationsPanelOpen();
}

// A later start on the same folders at another time.
void CopyFolder(const ProfileScene& from, ProfileScene& to) {
    // Has to run before the target's Start, since the profile is read in its first frame. Files
    // already in the target are replaced.
    std::filesystem::copy(from.dir.Path(), to.dir.Path(),
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive);
}

// The start steps run in the first frame, a frame's step after the clock's start: whole
// seconds are what a start "at 18:30:00" promises.
engine::DateTime WholeSeconds(engine::DateTime t) {
    // Drops the part below one second. A start at 18:30:00 runs about 17 ms later, so its reminder
    // is due at 18:23:20.017 and compares equal to 18:23:20 after the cut.
    return engine::DateTime::FromTicks(t.Ticks() - t.Ticks() % engine::DateTime::TicksPerSecond);
}

// Empty when no number could be loaded. The error text is dropped, because the tests ask just
// whether a moment came back.
std::optional<std::int64_t> StoredMoment(const ProfileScene& s) {
    std::string error;
    return s.data.Store().LoadInt64("UsualHoroscopeTime", error);
}

TEST(Reminder, AFirstStartClearsEverythingSchedulesNothingAndStoresNothing) {
    ProfileScene s;
    s.Start();
    // The whole call list is compared, so a register or send on a first start would fail here.
    EXPECT_EQ(s.notifications.Calls,
              (std::vector<std::string>{"cancelScheduled", "cancelDisplayed"}));
    EXPECT_TRUE(s.notifications.Pending.empty());
    EXPECT_FALSE(s.data.Store().Exists("UsualHoroscopeTime"));
}

TEST(Reminder, FinishingAtTenIsDueAtSevenMinutesToTenTheNextDay) {
    ProfileScene s(At(2027, 1, 10, 10, 0, 0));
    s.Start();
    // The start frame moved the clock on by a sixtieth of a second; setting it back allows the
    // exact comparison below.
    s.Clock().Set(At(2027, 1, 10, 10, 0, 0));
    FinishOnboarding(s);
    ASSERT_EQ(s.notifications.Pending.size(), 1u);
    const auto& pending = s.notifications.Pending[0];
    // The delay is 86,000,000 ms, that is 86,000 s: 23 h (82,800 s), 53 min (3,180 s) and 20 s.
    // Added to 10:00:00 it gives 09:53:20 the next day.
    EXPECT_EQ(pending.Notification.FireTime, At(2027, 1, 11, 9, 53, 20));
    EXPECT_EQ(pending.ChannelId, "usualHoroscopeNotification");
    EXPECT_EQ(pending.Notification.Title, "Гороскоп на день");
    EXPECT_EQ(pending.Notification.Text, "Звезды сегодня рекомендуют...");
    EXPECT_EQ(pending.Notification.SmallIcon, "daily_reward_icon_small");
    EXPECT_EQ(pending.Notification.LargeIcon, "daily_reward_icon_large");
    EXPECT_FALSE(pending.Notification.ShouldAutoCancel);
    // What is stored is the moment of scheduling, not the moment the reminder is due.
    EXPECT_EQ(StoredMoment(s), s.scene.GetClock().Now().ToUnixMilliseconds());
}

TEST(Reminder, ALaterStartClearsTheOldReminderFirstThenSchedulesAFreshOne) {
    ProfileScene first(At(2027, 1, 10, 10, 0, 0));
    first.Start();
    FinishOnboarding(first);

    ProfileScene later(At(2027, 1, 12, 18, 30, 0));
    CopyFolder(first, later);
    later.Start();
    // The order is part of the check: cancelling after the send would take the new reminder away
    // as well.
    EXPECT_EQ(later.notifications.Calls,
              (std::vector<std::string>{"cancelScheduled", "cancelDisplayed",
                                        "register:usualHoroscopeNotification",
                                        "send:usualHoroscopeNotification"}));
    ASSERT_EQ(later.notifications.Pending.size(), 1u);
    // 12 January 18:30:00 plus 23:53:20 is 13 January 18:23:20.
    EXPECT_EQ(WholeSeconds(later.notifications.Pending[0].Notification.FireTime),
              At(2027, 1, 13, 18, 23, 20));
    // Compared in whole seconds, because the start ran one frame after 18:30:00. A missing moment
    // becomes 0 and fails the comparison.
    EXPECT_EQ(StoredMoment(later).value_or(0) / 1000,
              At(2027, 1, 12, 18, 30, 0).ToUnixMilliseconds() / 1000);
}

TEST(Reminder, TheChannelIsRegisteredAsTheDesktopShowsIt) {
    ProfileScene s;
    s.Start();
    FinishOnboarding(s);
    ASSERT_EQ(s.notifications.Channels.size(), 1u);
    const auto& channel = s.notifications.Channels[0];
    EXPECT_EQ(channel.Id, "usualHoroscopeNotification");
    EXPECT_EQ(channel.Name, "dailyRewardNotification");
    EXPECT_EQ(channel.Description, "Generic notifications");
    EXPECT_EQ(channel.Importance, engine::NotificationImportance::High);
    EXPECT_FALSE(channel.CanBypassDnd || channel.CanShowBadge || channel.EnableLights ||
                 channel.EnableVibration);
    EXPECT_TRUE(channel.VibrationPattern.empty());
    EXPECT_EQ(channel.LockScreen, engine::LockScreenVisibility::Private);
}

// Each delay is counted from 10:00 on 10 January. 60,000 ms is one minute, giving 10:01:00.
// 90,000,000 ms is 25 h, and with the whole day left out the reminder falls at 11:00 the same day.
TEST(Reminder, TheDelaySplitsIntoHoursMinutesAndSecondsWithoutWholeDays) {
    struct Case {
        std::int64_t delay;
        engine::DateTime due;
    };
    const Case cases[] = {
        {86000000, At(2027, 1, 11, 9, 53, 20)},
        {60000, At(2027, 1, 10, 10, 1, 0)},
        {90000000, At(2027, 1, 10, 11, 0, 0)}, // 25 h: the day is dropped, one hour stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        ProfileScene s(At(2027, 1, 10, 10));
        // Set before Start, but nothing is scheduled there: the folder is new and holds no earlier
        // moment. The single pending reminder comes from the explicit call below.
        s.time->SetUsualHoroscopeReloadTime(c.delay);
        s.Start();
        s.Clock().Set(At(2027, 1, 10, 10));
        s.time->SetupUsualHoroscopeNotification();
        ASSERT_EQ(s.notifications.Pending.size(), 1u);
        EXPECT_EQ(s.notifications.Pending[0].Notification.FireTime, c.due);
    }
}

TEST(Reminder, WithNotificationsOffNothingIsScheduledOrClearedButTheMomentIsStillKept) {
    ProfileScene s;
    s.Start();
    s.push->SetPushNotificationsEnable(false);
    // Cleared after switching off, so that calls made by the start or by the switch itself do not
    // count against the scheduling call.
    s.notifications.Calls.clear();
    s.time->SetupUsualHoroscopeNotification();
    EXPECT_TRUE(s.notifications.Calls.empty());
    EXPECT_TRUE(StoredMoment(s).has_value());
}

TEST(Reminder, TurningNotificationsOffTakesBackWhatIsPending) {
    ProfileScene s;
    s.Start();
    FinishOnboarding(s);
    // Makes sure there is something to take back; otherwise the empty list below would prove
    // nothing.
    ASSERT_EQ(s.notifications.Pending.size(), 1u);
    s.push->SetPushNotificationsEnable(false);
    EXPECT_TRUE(s.notifications.Pending.empty());
}

TEST(Reminder, CheckUsualHoroscopeReschedulesOnlyOnceScheduledBefore) {
    ProfileScene s;
    s.Start();
    s.time->CheckUsualHoroscope();
    EXPECT_TRUE(s.notifications.Pending.empty());
    FinishOnboarding(s);
    // Empties just the recorder's list. The stored moment stays, and it is what makes the second
    // check schedule again while the first one, with no moment stored, did nothing.
    s.notifications.Pending.clear();
    s.time->CheckUsualHoroscope();
    EXPECT_EQ(s.notifications.Pending.size(), 1u);
}

// A damaged moment still says a reminder was scheduled before: it is kept aside with one line
// and a fresh reminder is scheduled.
TEST(Reminder, ADamagedStoredMomentIsKeptAsideAndAFreshReminderScheduled) {
    ProfileScene first;
    first.Start();
    FinishOnboarding(first);
    ProfileScene later(At(2027, 1, 12, 18, 30, 0));
    CopyFolder(first, later);
    std::string error;
    // Written after the copy, which would overwrite it, and before Start, which reads it. The
    // inner quotes belong to the saved value, making it a string where a number is expected.
    ASSERT_TRUE(later.data.Store().Save("UsualHoroscopeTime", "\"not a number\"", error)) << error;

    later.Start();
    EXPECT_NE(later.log.str().find("reminder moment cannot be read"), std::string::npos)
        << later.log.str();
    ASSERT_EQ(later.notifications.Pending.size(), 1u);
    EXPECT_EQ(WholeSeconds(later.notifications.Pending[0].Notification.FireTime),
              At(2027, 1, 13, 18, 23, 20));
    // A fresh moment has taken the place of the damaged one, so the next start can read it.
    EXPECT_EQ(StoredMoment(later).value_or(0) / 1000,
              At(2027, 1, 12, 18, 30, 0).ToUnixMilliseconds() / 1000);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(later.dir.Path())) {
        // rfind with position 0 tests for a prefix, so whatever follows "unreadable" in the file
        // name does not matter.
        keptAside |=
            entry.path().filename().string().rfind("UsualHoroscopeTime.unreadable", 0) == 0;
    }
    EXPECT_TRUE(keptAside);
}

} // namespace
} // namespace selvanor::profile_test

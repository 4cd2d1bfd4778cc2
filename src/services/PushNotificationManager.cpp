/*
 * Turns a delay into one scheduled local notification and takes it back again. Scheduling
 * registers the channel, then sends a notification that fires at the current local time plus the
 * delay; while the on/off flag is off it does neither. Clearing runs at the start step and when
 * the flag goes from on to off.
 */
#include "services/PushNotificationManager.h"

#include "engine/Scene.h"

namespace selvanor {

engine::NotificationChannel PushNotificationManager::Channel() {
    engine::NotificationChannel channel;
    channel.Id = "usualHoroscopeNotification";
    channel.Name = "dailyRewardNotification";
    channel.Description = "Generic notifications";
    channel.Importance = engine::NotificationImportance::High;
    channel.CanBypassDnd = false;
    channel.CanShowBadge = false;
    channel.EnableLights = false;
    channel.EnableVibration = false;
    channel.LockScreen = engine::LockScreenVisibility::Private;
    return channel;
}

void PushNotificationManager::SetupUsualHoroscopeNotification(int hours, int minutes, int seconds) {
    if (!_isPushNotificationsEnable) {
        return;
    }
    engine::NotificationChannel channel = Channel();
    // SendNotification below is given the same id, so the two must change together.
    channel.Id = _usualHoroscopeNotificationID;
    _notifications->RegisterNotificationChannel(channel);

    engine::LocalNotification notification;
    notification.Title = Title;
    notification.Text = Text;
    notification.SmallIcon = SmallIcon;
    notification.LargeIcon = LargeIcon;
    // Widened to 64 bits before multiplying: 23, 53 and 20 give 82800 + 3180 + 20 = 86000 seconds,
    // then ticks.
    notification.FireTime =
        Now().AddTicks((std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds) *
                       engine::DateTime::TicksPerSecond);
    notification.ShouldAutoCancel = false;
    _notifications->SendNotification(notification, _usualHoroscopeNotificationID);
}

void PushNotificationManager::SetPushNotificationsEnable(bool enable) {
    // Turning it on schedules nothing; the caller does that afterwards.
    if (_isPushNotificationsEnable && !enable) {
        ClearNotifications();
    }
    _isPushNotificationsEnable = enable;
}

void PushNotificationManager::ClearNotifications() {
    _notifications->CancelAllScheduledNotifications();
    _notifications->CancelAllDisplayedNotifications();
}

void PushNotificationManager::Start() {
    // A reminder scheduled before this step would be cancelled here.
    if (_isPushNotificationsEnable) {
        ClearNotifications();
    }
}

engine::DateTime PushNotificationManager::Now() const {
    if (_clock) {
        return _clock();
    }
    engine::Scene* scene = GetScene();
    return scene != nullptr ? scene->GetClock().Now() : engine::SystemClock::LocalNow();
}

} // namespace selvanor

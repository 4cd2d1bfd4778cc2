#pragma once
// Talks to the local-notification facility for the daily reminder: registers its channel,
// schedules it a given span after the current local time, and clears the app's old reminders.

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/LocalNotifications.h"

#include <functional>
#include <string>

namespace selvanor {

class PushNotificationManager : public engine::Component {
public:
    using LocalClock = std::function<engine::DateTime()>;

    // Without a clock the scene's clock is used.
    explicit PushNotificationManager(engine::LocalNotifications& notifications,
                                     LocalClock clock = nullptr)
        : _notifications(&notifications), _clock(std::move(clock)) {}

    static engine::NotificationChannel Channel();
    static constexpr const char* Title = "Гороскоп на день";
    static constexpr const char* Text = "Звезды сегодня рекомендуют...";
    static constexpr const char* SmallIcon = "daily_reward_icon_small";
    static constexpr const char* LargeIcon = "daily_reward_icon_large";

    // Registers the channel and schedules the reminder hours:minutes:seconds from now, when
    // notifications are on; otherwise nothing.
    void SetupUsualHoroscopeNotification(int hours, int minutes, int seconds);

    bool IsPushNotificationsEnable() const { return _isPushNotificationsEnable; }
    // The settings switch. Turning it off also takes back what is pending or shown, so "off"
    // means no reminder arrives.
    void SetPushNotificationsEnable(bool enable);

    // Cancels every scheduled reminder, then removes those on display.
    void ClearNotifications();

protected:
    void SetUp() override { _isPushNotificationsEnable = true; }
    void Start() override;

private:
    engine::DateTime Now() const;

    bool _isPushNotificationsEnable = true;
    const std::string _usualHoroscopeNotificationID = "usualHoroscopeNotification";
    engine::LocalNotifications* _notifications;
    LocalClock _clock;
};

} // namespace selvanor

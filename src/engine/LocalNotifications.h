#pragma once
// The local-notification facility: register a channel, schedule one notification for a local
// time, cancel everything scheduled, remove everything on display. Requests are fire and forget:
// callers do not inspect outcomes, and an implementation reports its own problems.

#include "engine/DateTime.h"

#include <string>
#include <vector>

namespace engine {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret, Private, Public };

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
    std::vector<long> VibrationPattern;
    LockScreenVisibility LockScreen = LockScreenVisibility::Private;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct LocalNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon; // app resource names
    std::string LargeIcon;
    DateTime FireTime; // local
    bool ShouldAutoCancel = false;

    friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // Returns the facility's identifier of the scheduled notification.
    virtual int SendNotification(const LocalNotification& notification,
                                 const std::string& channelId) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
};

// Keeps what it is asked, in order, for tests.
class RecordingNotifications : public LocalNotifications {
public:
    struct Scheduled {
        LocalNotification Notification;
        std::string ChannelId;
    };
    void RegisterNotificationChannel(const NotificationChannel& channel) override {
        Calls.push_back("register:" + channel.Id);
        Channels.push_back(channel);
    }
    int SendNotification(const LocalNotification& notification,
                         const std::string& channelId) override {
        Calls.push_back("send:" + channelId);
        Pending.push_back({notification, channelId});
        return static_cast<int>(Pending.size());
    }
    void CancelAllScheduledNotifications() override {
        Calls.push_back("cancelScheduled");
        Pending.clear();
    }
    void CancelAllDisplayedNotifications() override { Calls.push_back("cancelDisplayed"); }

    std::vector<std::string> Calls;
    std::vector<NotificationChannel> Channels;
    std::vector<Scheduled> Pending;
};

} // namespace engine

#pragma once
// The desktop's local notifications. The pending reminder is a record in the app's state folder
// (see ReminderRecord.h); where a systemd user manager runs, a transient user timer also runs
// `selvanor reminder fire` at the due time, which shows it on the session bus. Without a user
// manager the record alone is kept, and one line says so.

#include "engine/LocalNotifications.h"
#include "engine/Result.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Runs a command once at a local time.
class ReminderTimer {
public:
    virtual ~ReminderTimer() = default;
    // Why no timer can be made here; nullopt when one can.
    virtual std::optional<std::string> Unavailable() const = 0;
    virtual engine::Result<bool> Schedule(const engine::DateTime& localTime,
                                          const std::vector<std::string>& command) = 0;
    virtual engine::Result<bool> Cancel() = 0;
};

// A transient unit of the user's systemd manager, "selvanor-reminder.timer", made with
// systemd-run and stopped with systemctl (both run directly, without a shell).
class SystemdUserTimer : public ReminderTimer {
public:
    static constexpr const char* UnitName = "selvanor-reminder";
    std::optional<std::string> Unavailable() const override;
    engine::Result<bool> Schedule(const engine::DateTime& localTime,
                                  const std::vector<std::string>& command) override;
    engine::Result<bool> Cancel() override;

    // The systemd-run command line for a time and a command (for tests and diagnostics).
    static std::vector<std::string> ScheduleCommand(const engine::DateTime& localTime,
                                                    const std::vector<std::string>& command);
};

class DesktopNotifications : public engine::LocalNotifications {
public:
    using CloseShown = std::function<engine::Result<bool>(unsigned id)>;

    // `fireCommand` is what the timer runs at the due time. A null timer keeps the record only;
    // `closeShown` defaults to the session bus; `log` is stderr when null.
    DesktopNotifications(std::filesystem::path stateDir, std::vector<std::string> fireCommand,
                         ReminderTimer* timer, CloseShown closeShown = nullptr,
                         std::ostream* log = nullptr);

    void RegisterNotificationChannel(const engine::NotificationChannel& channel) override;
    int SendNotification(const engine::LocalNotification& notification,
                         const std::string& channelId) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;

    const std::filesystem::path& StateDir() const { return _stateDir; }

private:
    std::ostream& Log() const;

    std::filesystem::path _stateDir;
    std::vector<std::string> _fireCommand;
    ReminderTimer* _timer;
    CloseShown _closeShown;
    std::ostream* _log;
    std::vector<engine::NotificationChannel> _channels;
    bool _toldNoTimer = false;
};

// $XDG_STATE_HOME/selvanor, or ~/.local/state/selvanor.
std::filesystem::path DefaultStateDir();

} // namespace platform

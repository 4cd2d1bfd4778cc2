/*
 * Keeps the daily reminder as a record in the state directory and has a systemd user timer run a
 * command at its time. SendNotification writes the record first and then sets the timer, so
 * trouble with the timer costs only the timer. Cancelling scheduled reminders removes both;
 * cancelling displayed ones uses the id stored for the notification on show. Failures end as log
 * lines and do not reach the caller as errors.
 */
#include "platform/DesktopNotifications.h"

#include "platform/NotificationBus.h"
#include "platform/ReminderRecord.h"
#include "platform/Spawn.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace platform {
namespace {

// Reduces a program's output to one line for an error message: trailing newlines and spaces go
// first, then everything after the first line, so "a\nb\n" gives "a".
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    const auto newline = text.find('\n');
    return newline == std::string::npos ? text : text.substr(0, newline);
}

// Writes the time with zero-padded fields and no zone, which systemd reads as local time.
std::string CalendarTime(const engine::DateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(),
                  t.Day(), t.Hour(), t.Minute(), t.Second());
    return buffer;
}

} // namespace

std::optional<std::string> SystemdUserTimer::Unavailable() const {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty variable counts as unset.
    if (runtime == nullptr || *runtime == '\0') {
        return "no systemd user manager (XDG_RUNTIME_DIR is not set)";
    }
    std::error_code ec;
    // The error code overload does not throw; a path that cannot be examined reads as no manager.
    if (!std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec)) {
        return "no systemd user manager runs";
    }
    return std::nullopt;
}

std::vector<std::string>
SystemdUserTimer::ScheduleCommand(const engine::DateTime& localTime,
                                  const std::vector<std::string>& command) {
    // The fixed unit name allows one reminder timer at a time, and --collect unloads the unit even
    // after a failure so the name does not stay taken. AccuracySec narrows systemd's default
    // window of a minute. The closing "--" keeps options in the fire command from being read as
    // systemd-run's own.
    std::vector<std::string> argv = {"systemd-run",
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit",
                                     UnitName,
                                     "--description",
                                     "Selvanor daily reminder",
                                     "--on-calendar",
                                     CalendarTime(localTime),
                                     "--timer-property=AccuracySec=1s",
                                     "--"};
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

engine::Result<bool> SystemdUserTimer::Schedule(const engine::DateTime& localTime,
                                                const std::vector<std::string>& command) {
    // A timer of the same name left from before would make systemd-run refuse the new one.
    (void)Cancel();
    SpawnResult run = RunProgram(ScheduleCommand(localTime, command));
    // Not started means the program itself could not be run; a nonzero exit code means it ran and
    // refused, and then its output holds the reason.
    if (!run.started) {
        return engine::Error{"systemd-run cannot be run: " + run.error};
    }
    if (run.exitCode != 0) {
        return engine::Error{"systemd-run failed: " + Trimmed(run.output)};
    }
    return true;
}

engine::Result<bool> SystemdUserTimer::Cancel() {
    const std::string timer = std::string(UnitName) + ".timer";
    const std::string service = std::string(UnitName) + ".service";
    // The timer and the service it starts are both stopped, so a reminder command still running
    // ends too.
    SpawnResult run = RunProgram({"systemctl", "--user", "stop", timer, service});
    if (!run.started) {
        return engine::Error{"systemctl cannot be run: " + run.error};
    }
    // Units that are not loaded are already gone; failed ones are forgotten so the name is free.
    RunProgram({"systemctl", "--user", "reset-failed", timer, service});
    // This judges the stop command, not the reset after it. A unit that is not loaded counts as
    // success, so cancelling with nothing scheduled is no error.
    if (run.exitCode != 0 && run.output.find("not loaded") == std::string::npos) {
        return engine::Error{"systemctl failed: " + Trimmed(run.output)};
    }
    return true;
}

// The timer may be null, in which case reminders are only recorded. An empty closeShown is
// replaced by CloseNotification, so the member can be called without a test. The timer and the log
// are kept as plain pointers and must outlive this object.
DesktopNotifications::DesktopNotifications(std::filesystem::path stateDir,
                                           std::vector<std::string> fireCommand,
                                           ReminderTimer* timer, CloseShown closeShown,
                                           std::ostream* log)
    : _stateDir(std::move(stateDir)), _fireCommand(std::move(fireCommand)), _timer(timer),
      _closeShown(closeShown ? std::move(closeShown) : CloseShown(CloseNotification)), _log(log) {}

void DesktopNotifications::RegisterNotificationChannel(const engine::NotificationChannel& channel) {
    // Registering an id again replaces the channel in place, so each id occurs once.
    for (auto& known : _channels) {
        if (known.Id == channel.Id) {
            known = channel;
            return;
        }
    }
    _channels.push_back(channel);
}

int DesktopNotifications::SendNotification(const engine::LocalNotification& notification,
                                           const std::string& channelId) {
    ReminderRecord record;
    record.Notification = notification;
    // An unregistered channel still goes into the record, with its id and otherwise default
    // fields.
    record.Channel.Id = channelId;
    for (const auto& known : _channels) {
        if (known.Id == channelId) {
            record.Channel = known;
        }
    }
    // A reminder that cannot be written gets no timer and returns 0. From here on the result is 1,
    // even when no timer can be set, because the record is kept.
    if (auto written = WriteReminder(_stateDir, record); !written) {
        Log() << "selvanor: the reminder could not be kept: " << written.ErrorMessage() << '\n';
        return 0;
    }
    if (_timer == nullptr) {
        return 1;
    }
    if (auto why = _timer->Unavailable()) {
        // Told once per object, since every later reminder would meet the same lack of a manager.
        if (!_toldNoTimer) {
            Log() << "selvanor: " << *why << "; the reminder is kept in "
                  << (_stateDir / ReminderFileName).string()
                  << " only (`selvanor reminder show` prints it)\n";
            _toldNoTimer = true;
        }
        return 1;
    }
    // Schedule first cancels the timer of the same name, so a new reminder takes the place of the
    // earlier one.
    if (auto scheduled = _timer->Schedule(notification.FireTime, _fireCommand); !scheduled) {
        Log() << "selvanor: no timer for the reminder (" << scheduled.ErrorMessage()
              << "); it is kept in " << (_stateDir / ReminderFileName).string() << " only\n";
    }
    return 1;
}

void DesktopNotifications::CancelAllScheduledNotifications() {
    // A record that cannot be removed does not keep the timer from being stopped.
    if (auto removed = RemoveReminder(_stateDir); !removed) {
        Log() << "selvanor: " << removed.ErrorMessage() << '\n';
    }
    // Without a user manager there is no timer to stop, so this passes silently.
    if (_timer != nullptr && !_timer->Unavailable()) {
        if (auto cancelled = _timer->Cancel(); !cancelled) {
            Log() << "selvanor: the reminder's timer could not be stopped: "
                  << cancelled.ErrorMessage() << '\n';
        }
    }
}

void DesktopNotifications::CancelAllDisplayedNotifications() {
    const auto shown = ReadShownId(_stateDir);
    // No stored id means no notification is known to be on display.
    if (!shown) {
        return;
    }
    if (auto closed = _closeShown(*shown); !closed) {
        Log() << "selvanor: the reminder on display could not be taken off ("
              << closed.ErrorMessage() << ")\n";
    }
    // Either way it is the last we know of it: a later start has nothing more to try.
    RemoveShownId(_stateDir);
}

std::ostream& DesktopNotifications::Log() const {
    return _log != nullptr ? *_log : std::cerr;
}

// XDG_STATE_HOME comes first, then .local/state under HOME, and with neither set the same path
// below the current directory. Empty variables count as unset. The directory is only named here,
// not created.
std::filesystem::path DefaultStateDir() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && *state != '\0') {
        return std::filesystem::path(state) / "selvanor";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr && *home != '\0' ? home : ".") / ".local" /
           "state" / "selvanor";
}

} // namespace platform

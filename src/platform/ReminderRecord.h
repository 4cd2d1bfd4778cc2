#pragma once
// The pending reminder as the desktop keeps it: one small JSON file in the app's state folder
// ("reminder.json"), and the id of the reminder on display ("reminder-shown.json") so that the
// next start can take it off the screen. Both are replaced whole and atomically.

#include "engine/LocalNotifications.h"
#include "engine/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct ReminderRecord {
    engine::NotificationChannel Channel;
    engine::LocalNotification Notification;

    friend bool operator==(const ReminderRecord&, const ReminderRecord&) = default;
};

inline constexpr const char* ReminderFileName = "reminder.json";
inline constexpr const char* ShownReminderFileName = "reminder-shown.json";

std::string ReminderToJson(const ReminderRecord& record);
engine::Result<ReminderRecord> ReminderFromJson(const std::string& json);

// Absent: nullopt without an error; unreadable: an error naming the file.
struct ReminderRead {
    std::optional<ReminderRecord> Record;
    std::string Error;
};
ReminderRead ReadReminder(const std::filesystem::path& stateDir);
engine::Result<bool> WriteReminder(const std::filesystem::path& stateDir,
                                   const ReminderRecord& record);
// True when nothing is left (also when there was nothing).
engine::Result<bool> RemoveReminder(const std::filesystem::path& stateDir);

std::optional<unsigned> ReadShownId(const std::filesystem::path& stateDir);
engine::Result<bool> WriteShownId(const std::filesystem::path& stateDir, unsigned id);
void RemoveShownId(const std::filesystem::path& stateDir);

// What `reminder show` prints: one "key value" line each.
std::string DescribeReminder(const ReminderRecord& record);

// Writes a file whole: a temporary beside it, flushed to disk, then renamed over it (mode 0600;
// the folder is created with mode 0700 when missing).
engine::Result<bool> ReplaceFile(const std::filesystem::path& file, const std::string& bytes);

} // namespace platform

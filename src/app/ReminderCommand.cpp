/*
 * Reads the reminder record of a state folder and either prints it or posts it as a desktop
 * notification. The command line is checked in full before the folder is touched. Firing goes in a
 * fixed order: read the record, post it, keep the notification's id, then remove the record, so a
 * failed post leaves the reminder pending.
 */
#include "app/ReminderCommand.h"

#include "engine/Resources.h"
#include "platform/DesktopNotifications.h"
#include "platform/NotificationBus.h"
#include "platform/ReminderRecord.h"

#include <ostream>

namespace selvanor {
namespace {

// Differs from the 1, 2 and 3 that report the state of a reminder, so a caller can tell a bad
// command line from those.
constexpr int UsageError = 64;

const char* Usage() {
    return "usage: selvanor reminder show [--data-dir DIR]\n"
           "       selvanor reminder fire [--data-dir DIR]\n";
}

// The picture file of an icon resource, or "" when the build has none.
std::string IconPath(const engine::Resources& resources, const std::string& name) {
    // Without this an empty name would look for a file called just ".png".
    if (name.empty()) {
        return {};
    }
    auto file = resources.FindFile("sprites/notification/" + name + ".png");
    // Made absolute because another process opens the picture, and its working folder need not be
    // ours.
    return file ? std::filesystem::absolute(*file).string() : std::string{};
}

int Fire(const std::filesystem::path& stateDir, std::ostream& out, std::ostream& err,
         const engine::Resources& resources) {
    platform::ReminderRead read = platform::ReadReminder(stateDir);
    // No record has two meanings: with an error text it exists but could not be read (2), without
    // one nothing is pending (1).
    if (!read.Record) {
        if (!read.Error.empty()) {
            err << "selvanor: the pending reminder cannot be read: " << read.Error << '\n';
            return 2;
        }
        err << "selvanor: no reminder is pending\n";
        return 1;
    }
    const auto& n = read.Record->Notification;
    platform::BusNotification shown;
    shown.Summary = n.Title;
    shown.Body = n.Text;
    shown.AppIcon = IconPath(resources, n.SmallIcon);
    shown.ImagePath = IconPath(resources, n.LargeIcon);
    // One missing picture is enough for this message; the other, if found, is still sent.
    if (shown.AppIcon.empty() || shown.ImagePath.empty()) {
        err << "selvanor: the reminder's icons are not built; it is shown without them\n";
    }
    auto id = platform::PostNotification(shown);
    // Returning before the record is removed is what lets a later fire try again.
    if (!id) {
        err << "selvanor: the reminder was not shown (" << id.ErrorMessage()
            << "); it stays pending\n";
        return 3;
    }
    // The notification is already on screen by now, so a failure here or in the removal below is
    // only reported and the exit code stays 0.
    if (auto kept = platform::WriteShownId(stateDir, *id); !kept) {
        err << "selvanor: " << kept.ErrorMessage() << '\n';
    }
    // It has fired: nothing is pending until the next start schedules the next one.
    if (auto removed = platform::RemoveReminder(stateDir); !removed) {
        err << "selvanor: " << removed.ErrorMessage() << '\n';
    }
    out << "shown \"" << n.Title << "\" (notification " << *id << ")\n";
    return 0;
}

} // namespace

int RunReminderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const engine::Resources& resources) {
    if (args.empty()) {
        err << Usage();
        return UsageError;
    }
    const std::string& verb = args.front();
    std::optional<std::filesystem::path> dataDir;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // A --data-dir that comes last or has an empty value falls through to the usage error.
        // When the option is given twice, the later folder wins.
        if (args[i] == "--data-dir" && i + 1 < args.size() && !args[i + 1].empty()) {
            dataDir = args[++i];
        } else {
            err << "selvanor: unexpected \"" << args[i] << "\"\n" << Usage();
            return UsageError;
        }
    }
    const std::filesystem::path stateDir = dataDir ? *dataDir : platform::DefaultStateDir();
    if (verb == "show") {
        platform::ReminderRead read = platform::ReadReminder(stateDir);
        if (read.Record) {
            out << platform::DescribeReminder(*read.Record);
            return 0;
        }
        if (!read.Error.empty()) {
            err << "selvanor: the pending reminder cannot be read: " << read.Error << '\n';
            return 2;
        }
        err << "selvanor: no reminder is pending\n";
        return 1;
    }
    if (verb == "fire") {
        return Fire(stateDir, out, err, resources);
    }
    err << "selvanor: unknown reminder command \"" << verb << "\"\n" << Usage();
    return UsageError;
}

// Each word is its own list entry, so a path with spaces needs no quoting. The data folder is made
// absolute because a timer may run the command from another working folder; the executable's path
// is passed on as given.
std::vector<std::string> ReminderFireCommand(const std::filesystem::path& executable,
                                             const std::optional<std::filesystem::path>& dataDir) {
    std::vector<std::string> command = {executable.string(), "reminder", "fire"};
    if (dataDir) {
        command.push_back("--data-dir");
        command.push_back(std::filesystem::absolute(*dataDir).string());
    }
    return command;
}

} // namespace selvanor

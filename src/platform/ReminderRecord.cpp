/*
 * Turns a reminder into JSON and back, and keeps two files in the state folder the caller passes.
 * Both writers go through ReplaceFile, which works on plain bytes and knows nothing of reminders.
 * Reading runs the other way: the text is parsed without exceptions, its members are checked, and
 * a bad one ends as an error value. Nothing is kept in memory between calls, so each read sees the
 * files as they are then.
 */
#include "platform/ReminderRecord.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

const char* ImportanceName(engine::NotificationImportance importance) {
    switch (importance) {
    case engine::NotificationImportance::None:
        return "none";
    case engine::NotificationImportance::Low:
        return "low";
    case engine::NotificationImportance::Default:
        return "default";
    case engine::NotificationImportance::High:
        return "high";
    }
    // Reached only by a value outside the four cases, which a cast can produce.
    return "default";
}

const char* VisibilityName(engine::LockScreenVisibility visibility) {
    switch (visibility) {
    case engine::LockScreenVisibility::Secret:
        return "secret";
    case engine::LockScreenVisibility::Private:
        return "private";
    case engine::LockScreenVisibility::Public:
        return "public";
    }
    return "private";
}

// Call it before anything else can change errno; the copy matters because strerror may reuse its
// buffer.
std::string ErrnoText() {
    return std::strerror(errno);
}

} // namespace

std::string ReminderToJson(const ReminderRecord& record) {
    const auto& c = record.Channel;
    const auto& n = record.Notification;
    // An ordered_json keeps members in the order given here, where the plain json type would sort
    // them by name. Importance is stored as its number, visibility as a word, and ReminderFromJson
    // expects exactly that.
    nlohmann::ordered_json channel = {
        {"id", c.Id},
        {"name", c.Name},
        {"description", c.Description},
        {"importance", static_cast<int>(c.Importance)},
        {"bypassDnd", c.CanBypassDnd},
        {"badge", c.CanShowBadge},
        {"lights", c.EnableLights},
        {"vibration", c.EnableVibration},
        {"vibrationPattern", c.VibrationPattern},
        {"lockScreenVisibility", VisibilityName(c.LockScreen)},
    };
    // The fire time is cut to 19 characters, the length of YYYY-MM-DDTHH:MM:SS, so whatever ToIso
    // puts after the seconds is not stored.
    nlohmann::ordered_json root = {
        {"channel", channel},
        {"title", n.Title},
        {"text", n.Text},
        {"smallIcon", n.SmallIcon},
        {"largeIcon", n.LargeIcon},
        {"fireTime", n.FireTime.ToIso().substr(0, 19)},
        {"autoCancel", n.ShouldAutoCancel},
    };
    return root.dump(2) + "\n";
}

// The channel's id, the title, the text and the fire time are required; other members fall back to
// a default when absent. A member that is present with the wrong type is an error either way.
engine::Result<ReminderRecord> ReminderFromJson(const std::string& json) {
    // With exceptions off, broken JSON gives a discarded value, which is_object() below turns away
    // like an array or a number.
    auto root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object() || !root.contains("channel") || !root["channel"].is_object()) {
        return engine::Error{"not a reminder record"};
    }
    // Both at() on a missing member and a conversion from the wrong type throw, and the one
    // handler below turns them into an error.
    try {
        ReminderRecord record;
        const auto& c = root["channel"];
        record.Channel.Id = c.at("id").get<std::string>();
        record.Channel.Name = c.value("name", "");
        record.Channel.Description = c.value("description", "");
        const int importance = c.value("importance", 3);
        // Checked before the cast, so that no number without an enumerator gets into the record: 1
        // or 5 is refused, an absent member counts as 3.
        if (importance != 0 && importance != 2 && importance != 3 && importance != 4) {
            return engine::Error{"unknown importance " + std::to_string(importance)};
        }
        record.Channel.Importance = static_cast<engine::NotificationImportance>(importance);
        record.Channel.CanBypassDnd = c.value("bypassDnd", false);
        record.Channel.CanShowBadge = c.value("badge", false);
        record.Channel.EnableLights = c.value("lights", false);
        record.Channel.EnableVibration = c.value("vibration", false);
        record.Channel.VibrationPattern = c.value("vibrationPattern", std::vector<long>{});
        // Unlike the importance, an unknown word is no error: it falls back to Private.
        const std::string visibility = c.value("lockScreenVisibility", "private");
        record.Channel.LockScreen = visibility == "public" ? engine::LockScreenVisibility::Public
                                    : visibility == "secret"
                                        ? engine::LockScreenVisibility::Secret
                                        : engine::LockScreenVisibility::Private;
        auto& n = record.Notification;
        n.Title = root.at("title").get<std::string>();
        n.Text = root.at("text").get<std::string>();
        n.SmallIcon = root.value("smallIcon", "");
        n.LargeIcon = root.value("largeIcon", "");
        n.ShouldAutoCancel = root.value("autoCancel", false);
        auto fire = engine::DateTime::ParseIso(root.at("fireTime").get<std::string>());
        if (!fire) {
            return engine::Error{"the fire time is not a date-time"};
        }
        n.FireTime = *fire;
        return record;
    } catch (const nlohmann::json::exception& e) {
        return engine::Error{std::string("a member is missing or of the wrong type (") + e.what() +
                             ")"};
    }
}

ReminderRead ReadReminder(const std::filesystem::path& stateDir) {
    const auto file = stateDir / ReminderFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {std::nullopt, file.string() + " cannot be read"};
    }
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto record = ReminderFromJson(text);
    if (!record) {
        return {std::nullopt, file.string() + ": " + record.ErrorMessage()};
    }
    return {*record, {}};
}

engine::Result<bool> WriteReminder(const std::filesystem::path& stateDir,
                                   const ReminderRecord& record) {
    return ReplaceFile(stateDir / ReminderFileName, ReminderToJson(record));
}

engine::Result<bool> RemoveReminder(const std::filesystem::path& stateDir) {
    std::error_code ec;
    // A file that is not there leaves ec clear, so removing twice succeeds both times.
    std::filesystem::remove(stateDir / ReminderFileName, ec);
    if (ec) {
        return engine::Error{(stateDir / ReminderFileName).string() +
                             " cannot be removed: " + ec.message()};
    }
    return true;
}

std::optional<unsigned> ReadShownId(const std::filesystem::path& stateDir) {
    std::ifstream in(stateDir / ShownReminderFileName, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto root = nlohmann::json::parse(text, nullptr, false);
    // Only a non-negative whole number passes: -1, 1.5 or "7" counts as no id, just as a missing
    // or broken file does.
    if (!root.is_object() || !root.contains("id") || !root["id"].is_number_unsigned()) {
        return std::nullopt;
    }
    return root["id"].get<unsigned>();
}

engine::Result<bool> WriteShownId(const std::filesystem::path& stateDir, unsigned id) {
    return ReplaceFile(stateDir / ShownReminderFileName, nlohmann::json{{"id", id}}.dump() + "\n");
}

// Best effort: a failure is dropped, and the caller is not told.
void RemoveShownId(const std::filesystem::path& stateDir) {
    std::error_code ec;
    std::filesystem::remove(stateDir / ShownReminderFileName, ec);
}

std::string DescribeReminder(const ReminderRecord& record) {
    const auto& c = record.Channel;
    const auto& n = record.Notification;
    std::ostringstream out;
    out << "due " << n.FireTime.ToIso().substr(0, 19) << '\n'
        << "title " << n.Title << '\n'
        << "text " << n.Text << '\n'
        << "channel " << c.Id << " (" << c.Name << ": " << c.Description << "; importance "
        << ImportanceName(c.Importance) << ", lock screen " << VisibilityName(c.LockScreen) << ")\n"
        << "icons " << n.SmallIcon << ' ' << n.LargeIcon << '\n';
    return out.str();
}

// The old file stays untouched until the rename, so a failure before it leaves the earlier
// contents in place.
engine::Result<bool> ReplaceFile(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    // Empty for a bare file name, which means the current folder: there is nothing to create then.
    const auto folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return engine::Error{"cannot create " + folder.string() + ": " + ec.message()};
        }
        ::chmod(folder.c_str(), 0700);
    }
    // Beside the target, because rename cannot move a file across file systems.
    const auto temporary = file.string() + ".tmp";
    // O_TRUNC empties a temporary left by an interrupted run; the mode counts only when the file
    // is created here.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return engine::Error{"cannot write " + temporary + ": " + ErrnoText()};
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        // One write may take fewer bytes than asked: of 300 it may take 200, and the next round
        // then starts at byte 200.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // A signal came before anything was written; the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            // Taken before close and unlink, either of which may overwrite errno.
            const std::string why = ErrnoText();
            ::close(fd);
            ::unlink(temporary.c_str());
            return engine::Error{"cannot write " + temporary + ": " + why};
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string why = ErrnoText();
        ::unlink(temporary.c_str());
        return engine::Error{"cannot write " + temporary + ": " + why};
    }
    // Readers see either the whole old file or the whole new one, as rename swaps the name in one
    // step.
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string why = ErrnoText();
        ::unlink(temporary.c_str());
        return engine::Error{"cannot replace " + file.string() + ": " + why};
    }
    // Flushing the folder makes the rename itself last through a power cut. The new file is
    // already in place, so a failure here is not reported.
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace platform

/*
 * Runs the profile subcommands: the arguments are parsed and checked, then one handler does the
 * work, prints results to `out` and diagnostics to `err`, and returns the exit code. Profiles pass
 * through PlayerDataFromJson on the way in and PlayerDataToJson on the way out, so what is printed
 * or stored is the rebuilt record, without unknown members. Import and Restore check the incoming
 * profile completely before they touch the stored one. Import moves the stored profile aside if it
 * is unusable, Restore whenever there is one, and both give up if that move fails.
 */
#include "core/ProfileCli.h"

#include "core/DataManager.h"
#include "core/DurableFile.h"
#include "core/PlayerData.h"
#include "core/SaveCodec.h"
#include "core/SavePassword.h"
#include "core/SaveStore.h"
#include "engine/Excerpt.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <ostream>

namespace selvanor {
namespace {

constexpr const char* Usage = "usage: selvanor profile show [--data-dir DIR]\n"
                              "       selvanor profile import FILE [--data-dir DIR]\n"
                              "       selvanor profile restore [FILE] [--data-dir DIR]\n";

// A non-empty `error` means parsing stopped or failed, and the other fields may be only partly
// filled.
struct Parsed {
    std::string command;
    std::vector<std::string> positional;
    std::optional<std::filesystem::path> dataDir;
    std::string error;
};

// Options may stand before or after the subcommand. The first bare word is the subcommand and
// later ones are positional, so `args` must begin after the word "profile". A repeated --data-dir
// overrides the earlier one.
Parsed Parse(const std::vector<std::string>& args) {
    Parsed parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--data-dir") {
            if (i + 1 >= args.size()) {
                parsed.error = "--data-dir needs a folder";
                return parsed;
            }
            // The next argument is consumed whatever it looks like, so a folder name starting with
            // "--" is accepted here.
            parsed.dataDir = args[++i];
        } else if (arg.rfind("--data-dir=", 0) == 0) {
            // 11 is the length of "--data-dir=": "--data-dir=/tmp/p" gives "/tmp/p". Nothing after
            // the sign gives an empty path, which the check after the loop turns into an error.
            parsed.dataDir = arg.substr(11);
        } else if (arg.rfind("--", 0) == 0) {
            parsed.error = "unknown option " + engine::QuoteExcerpt(arg);
            return parsed;
        } else if (parsed.command.empty()) {
            parsed.command = arg;
        } else {
            parsed.positional.push_back(arg);
        }
    }
    if (parsed.dataDir && parsed.dataDir->empty()) {
        parsed.error = "--data-dir needs a folder";
    }
    return parsed;
}

// "; the save-store password is ..." when a decoding error points at the password.
std::string PasswordHint(const std::string& error, const std::filesystem::path& configDir) {
    // The match is on the wording of the message, so rewording the decoder's errors can silently
    // drop this hint.
    return error.find("password") != std::string::npos ? "; " + SavePasswordSource(configDir)
                                                       : std::string{};
}

// Whether the stored profile exists but the app could not use it.
bool StoredProfileUnusable(const SaveStore& store) {
    // Two things can fail: the file may not decode, or it may decode to JSON that is not a valid
    // profile. An absent profile returns false, since there is nothing to keep.
    SaveStore::Loaded loaded = store.Load(DataManager::IDENTIFIER);
    if (loaded.Status == SaveStore::LoadStatus::Unreadable) {
        return true;
    }
    return loaded.Status == SaveStore::LoadStatus::Ok && !PlayerDataFromJson(loaded.Json).Data;
}

int Show(const std::filesystem::path& dataDir, const ProfileCliSettings& settings,
         std::ostream& out, std::ostream& err) {
    const auto path = dataDir / std::string(DataManager::IDENTIFIER);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as a stored profile
    // and goes on to Load. Testing before the password is resolved lets an empty folder answer 1
    // even when there is no password.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        err << "selvanor: no profile is stored in " << dataDir.string() << "\n";
        return 1;
    }
    // Showing only reads: a missing secret is not created.
    SavePassword password = ResolveSavePassword(settings.ConfigDir, false);
    if (!password.Password) {
        err << "selvanor: the stored profile " << path.string()
            << " cannot be read: " << password.Error << "; "
            << SavePasswordSource(settings.ConfigDir) << "\n";
        return 2;
    }
    const SaveStore store(dataDir, *password.Password);
    SaveStore::Loaded loaded = store.Load(DataManager::IDENTIFIER);
    // The file may have vanished since the check above, so absence is handled again with the same
    // message and code.
    if (loaded.Status == SaveStore::LoadStatus::Absent) {
        err << "selvanor: no profile is stored in " << dataDir.string() << "\n";
        return 1;
    }
    if (loaded.Status == SaveStore::LoadStatus::Unreadable) {
        err << "selvanor: the stored profile " << path.string()
            << " cannot be read: " << loaded.Error << PasswordHint(loaded.Error, settings.ConfigDir)
            << "\n";
        return 2;
    }
    PlayerDataParse parsed = PlayerDataFromJson(loaded.Json);
    if (!parsed.Data) {
        err << "selvanor: the stored profile " << path.string()
            << " cannot be read: " << parsed.Error << "\n";
        return 2;
    }
    out << PlayerDataToJson(*parsed.Data) << "\n";
    return 0;
}

int Import(const std::filesystem::path& file, const SaveStore& store,
           const ProfileCliSettings& settings, std::ostream& out, std::ostream& err) {
    // The user named this file, so links are followed. The size limit is that of plain JSON, as
    // the input is not an encoded save file.
    FileRead read = ReadWholeFile(file, MaxProfileJsonBytes, Links::Follow);
    if (read.Status != ReadStatus::Ok) {
        err << "selvanor: cannot read " << file.string() << ": "
            << (read.Status == ReadStatus::Absent ? "no such file" : read.Error) << "\n";
        return 1;
    }
    // The view skips a leading byte order mark without copying. It points into read.Bytes, which
    // has to stay alive and unchanged while `text` is used.
    std::string_view text = read.Bytes;
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom) {
        text.remove_prefix(Utf8Bom.size());
    }
    PlayerDataParse parsed = PlayerDataFromJson(text);
    if (!parsed.Data) {
        err << "selvanor: " << file.string() << " is not a profile: " << parsed.Error << "\n";
        return 1;
    }
    if (!parsed.HasAnswers) {
        // Without them the app would skip onboarding with a birthday of year 1.
        err << "selvanor: " << file.string()
            << " is not a profile: it lacks the user's answers (UserSex and UserBirthday)\n";
        return 1;
    }
    // Whatever the app itself could not use is kept, never overwritten.
    if (StoredProfileUnusable(store)) {
        std::string error;
        const auto stamp = FileStamp(settings.Clock ? settings.Clock() : LocalNow());
        auto aside = store.SetAside(DataManager::IDENTIFIER, stamp, error);
        // Without a copy kept aside, the save below would destroy the unreadable profile, so the
        // import stops here.
        if (!aside) {
            err << "selvanor: the stored profile cannot be read and cannot be moved aside ("
                << error << "); nothing imported\n";
            return 2;
        }
        err << "selvanor: the unreadable stored profile was kept as " << aside->string() << "\n";
    }
    std::string error;
    // A stored profile that does read is overwritten here with no copy kept; only an unusable one
    // was moved aside above.
    if (!store.Save(DataManager::IDENTIFIER, PlayerDataToJson(*parsed.Data), error)) {
        err << "selvanor: profile not stored: " << error << "\n";
        return 2;
    }
    out << "selvanor: profile stored in " << store.PathOf(DataManager::IDENTIFIER)->string()
        << "\n";
    return 0;
}

// Profiles kept aside in the data folder, oldest name first.
std::vector<std::filesystem::path> KeptProfiles(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> kept;
    // The trailing dot keeps the profile in force, whose name is the bare identifier, out of the
    // list.
    const std::string prefix = std::string(DataManager::IDENTIFIER) + ".";
    std::error_code ec;
    // A missing folder sets `ec` at once and gives an empty list; an error part-way ends the walk
    // with the names found so far.
    for (std::filesystem::directory_iterator it(dataDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && (name.find(".unreadable-") != std::string::npos ||
                                           name.find(".replaced-") != std::string::npos)) {
            kept.push_back(it->path());
        }
    }
    // Directory order is unspecified. The paths share one parent, so sorting them sorts by file
    // name.
    std::sort(kept.begin(), kept.end());
    return kept;
}

// The profile in a stored file, or why it does not read with `password`.
PlayerDataParse ReadKept(const std::filesystem::path& file, const std::string& password,
                         Links links = Links::Refuse) {
    // Reading, decoding and parsing run in turn, and the first to fail leaves Data empty with its
    // reason in Error. Callers therefore need to test only Data.
    PlayerDataParse result;
    FileRead read = ReadWholeFile(file, SaveCodec::MaxFileBytes, links);
    if (read.Status != ReadStatus::Ok) {
        result.Error = read.Status == ReadStatus::Absent ? "no such file" : read.Error;
        return result;
    }
    SaveCodec::Decoded decoded = SaveCodec::Decode(read.Bytes, password);
    if (!decoded.Ok) {
        result.Error = decoded.Error;
        return result;
    }
    return PlayerDataFromJson(decoded.Json);
}

int Restore(const std::vector<std::string>& positional, const std::filesystem::path& dataDir,
            const ProfileCliSettings& settings, std::ostream& out, std::ostream& err) {
    // Listing needs the password as well, because each kept file is decoded to report whether it
    // reads. Passing false means no secret is created: a new one could not open existing files.
    SavePassword password = ResolveSavePassword(settings.ConfigDir, false);
    if (!password.Password) {
        err << "selvanor: no save-store password: " << password.Error << "; "
            << SavePasswordSource(settings.ConfigDir) << "\n";
        return 2;
    }
    if (positional.empty()) {
        const auto kept = KeptProfiles(dataDir);
        if (kept.empty()) {
            err << "selvanor: no profile is kept aside in " << dataDir.string() << "\n";
            return 1;
        }
        // A file that does not read is reported and the loop goes on; the exit code is 0 either
        // way.
        for (const auto& file : kept) {
            PlayerDataParse parsed = ReadKept(file, *password.Password);
            out << file.filename().string() << "  ";
            if (parsed.Data) {
                // The first ten characters of the ISO text are the date:
                // "1990-05-17T00:00:00.0000000" prints as "1990-05-17".
                out << "reads: " << EnumName(parsed.Data->UserSex) << ", born "
                    << parsed.Data->UserBirthday.ToIso().substr(0, 10) << ", "
                    << EnumName(parsed.Data->CurrentTheme) << "\n";
            } else {
                out << "does not read with the current password: " << parsed.Error << "\n";
            }
        }
        out << "restore one with: selvanor profile restore NAME\n";
        return 0;
    }
    // A bare name is one of the kept files of the data folder.
    const std::filesystem::path named = positional.front();
    // "./name" has a parent path, so it is resolved against the working directory, not the data
    // folder. Links are refused for bare names and followed for paths the user spelled out.
    const bool inDataDir = !named.has_parent_path();
    const auto file = inDataDir ? dataDir / named : named;
    // The profile is held in memory from here on, before anything is moved, so a file that does
    // not read leaves the folder as it was.
    PlayerDataParse parsed =
        ReadKept(file, *password.Password, inDataDir ? Links::Refuse : Links::Follow);
    if (!parsed.Data) {
        err << "selvanor: " << file.string() << " does not read with the current password ("
            << parsed.Error << "); " << SavePasswordSource(settings.ConfigDir)
            << "; nothing changed\n";
        return 2;
    }
    // Cleaning up waits until the file has proved readable, since listing and failed checks must
    // change nothing.
    RemoveStaleTemporaries(dataDir);
    const SaveStore store(dataDir, *password.Password);
    // Stays empty when no profile was stored, which also drops the second half of the final
    // message.
    std::optional<std::filesystem::path> replaced;
    if (store.Exists(DataManager::IDENTIFIER)) {
        // The profile in force is kept too: restoring never loses one.
        std::string error;
        const auto stamp = FileStamp(settings.Clock ? settings.Clock() : LocalNow());
        // StoredProfileUnusable is an argument, so it is evaluated while the profile is still in
        // place. KeptProfiles looks for both words, "unreadable" and "replaced", when it lists
        // what was kept.
        replaced =
            MoveAside(*store.PathOf(DataManager::IDENTIFIER),
                      StoredProfileUnusable(store) ? "unreadable" : "replaced", stamp, error);
        if (!replaced) {
            err << "selvanor: the stored profile cannot be moved aside (" << error
                << "); nothing changed\n";
            return 2;
        }
    }
    std::string error;
    // If this fails, the former profile is already under its new name and the file being restored
    // is still there, so the message no longer says that nothing changed.
    if (!store.Save(DataManager::IDENTIFIER, PlayerDataToJson(*parsed.Data), error)) {
        err << "selvanor: profile not restored: " << error << "\n";
        return 2;
    }
    // Removal waits for a successful save, and its own failure is ignored. A file given with a
    // path is left where it is.
    if (inDataDir) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    out << "selvanor: restored " << file.filename().string() << " as the stored profile";
    if (replaced) {
        out << "; the one it replaces was kept as " << replaced->filename().string();
    }
    out << "\n";
    return 0;
}

} // namespace

engine::DateTime LocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    const auto sub = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch() %
                                                                           std::chrono::seconds(1))
                         .count();
    // tm_year counts from 1900 and tm_mon from 0. A leap second, 60, is clamped to 59.
    // Microseconds times 10 give units of 100 ns: a quarter of a second is 250000, passed as
    // 2500000. Parts that FromParts rejects fall back to the default date-time.
    return engine::DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                       local.tm_hour, local.tm_min,
                                       local.tm_sec > 59 ? 59 : local.tm_sec, sub * 10)
        .value_or(engine::DateTime{});
}

int RunProfileCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const ProfileCliSettings& settings) {
    Parsed parsed = Parse(args);
    // The subcommand rules run only when parsing succeeded, so the first error is the one
    // reported.
    if (parsed.error.empty()) {
        if (parsed.command == "show" && !parsed.positional.empty()) {
            parsed.error = "show takes no file";
        } else if (parsed.command == "import" && parsed.positional.size() != 1) {
            parsed.error = "import takes one file";
        } else if (parsed.command == "restore" && parsed.positional.size() > 1) {
            parsed.error = "restore takes at most one file";
        } else if (parsed.command != "show" && parsed.command != "import" &&
                   parsed.command != "restore") {
            parsed.error = parsed.command.empty()
                               ? "missing subcommand"
                               : "unknown subcommand " + engine::QuoteExcerpt(parsed.command);
        }
    }
    if (!parsed.error.empty()) {
        err << "selvanor: " << parsed.error << "\n" << Usage;
        return ProfileUsageError;
    }
    const auto dataDir = parsed.dataDir.value_or(settings.DataDir);
    if (parsed.command == "show") {
        return Show(dataDir, settings, out, err);
    }
    if (parsed.command == "restore") {
        return Restore(parsed.positional, dataDir, settings, out, err);
    }
    // Only import is left at this point. Unlike show and restore, it does not pass false to forbid
    // creating a secret.
    SavePassword password = ResolveSavePassword(settings.ConfigDir);
    if (!password.Password) {
        err << "selvanor: no save-store password: " << password.Error << "\n";
        return 2;
    }
    const SaveStore store(dataDir, *password.Password);
    // A writer clears what earlier writers, killed mid-write, left behind.
    RemoveStaleTemporaries(store.DataDir());
    return Import(parsed.positional.front(), store, settings, out, err);
}

} // namespace selvanor

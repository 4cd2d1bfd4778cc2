#include "core/ProfileCli.h"

#include "core/DataManager.h"
#include "core/DurableFile.h"
#include "core/PlayerData.h"
#include "core/SaveCodec.h"
#include "core/SavePassword.h"
#include "core/SaveStore.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <ostream>

namespace selvanor {
namespace {

constexpr const char* Usage = "usage: selvanor profile show [--data-dir DIR]\n"
                              "       selvanor profile import FILE [--data-dir DIR]\n";

struct Parsed {
    std::string command;
    std::vector<std::string> positional;
    std::optional<std::filesystem::path> dataDir;
    std::string error;
};

Parsed Parse(const std::vector<std::string>& args) {
    Parsed parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--data-dir") {
            if (i + 1 >= args.size()) {
                parsed.error = "--data-dir needs a folder";
                return parsed;
            }
            parsed.dataDir = args[++i];
        } else if (arg.rfind("--data-dir=", 0) == 0) {
            parsed.dataDir = arg.substr(11);
        } else if (arg.rfind("--", 0) == 0) {
            parsed.error = "unknown option " + arg;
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

int Show(const SaveStore& store, std::ostream& out, std::ostream& err) {
    const auto path = store.PathOf(DataManager::IDENTIFIER)->string();
    SaveStore::Loaded loaded = store.Load(DataManager::IDENTIFIER);
    if (loaded.Status == SaveStore::LoadStatus::Absent) {
        err << "selvanor: no profile is stored in " << store.DataDir().string() << "\n";
        return 1;
    }
    if (loaded.Status == SaveStore::LoadStatus::Unreadable) {
        err << "selvanor: the stored profile " << path << " cannot be read: " << loaded.Error
            << "\n";
        return 2;
    }
    PlayerDataParse parsed = PlayerDataFromJson(loaded.Json);
    if (!parsed.Data) {
        err << "selvanor: the stored profile " << path << " cannot be read: " << parsed.Error
            << "\n";
        return 2;
    }
    out << PlayerDataToJson(*parsed.Data) << "\n";
    return 0;
}

int Import(const std::filesystem::path& file, const SaveStore& store,
           const ProfileCliSettings& settings, std::ostream& out, std::ostream& err) {
    FileRead read = ReadWholeFile(file);
    if (read.Status != ReadStatus::Ok) {
        err << "selvanor: cannot read " << file.string() << ": "
            << (read.Status == ReadStatus::Absent ? "no such file" : read.Error) << "\n";
        return 1;
    }
    std::string_view text = read.Bytes;
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom) {
        text.remove_prefix(Utf8Bom.size());
    }
    PlayerDataParse parsed = PlayerDataFromJson(text);
    if (!parsed.Data) {
        err << "selvanor: " << file.string() << " is not a profile: " << parsed.Error << "\n";
        return 1;
    }
    if (store.Load(DataManager::IDENTIFIER).Status == SaveStore::LoadStatus::Unreadable) {
        std::string error;
        const auto stamp = FileStamp(settings.Clock ? settings.Clock() : LocalNow());
        auto aside = store.SetAside(DataManager::IDENTIFIER, stamp, error);
        if (!aside) {
            err << "selvanor: the stored profile cannot be read and cannot be moved aside ("
                << error << "); nothing imported\n";
            return 2;
        }
        err << "selvanor: the unreadable stored profile was kept as " << aside->string() << "\n";
    }
    std::string error;
    if (!store.Save(DataManager::IDENTIFIER, PlayerDataToJson(*parsed.Data), error)) {
        err << "selvanor: profile not stored: " << error << "\n";
        return 2;
    }
    out << "selvanor: profile stored in " << store.PathOf(DataManager::IDENTIFIER)->string()
        << "\n";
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
    return engine::DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                       local.tm_hour, local.tm_min,
                                       local.tm_sec > 59 ? 59 : local.tm_sec, sub * 10)
        .value_or(engine::DateTime{});
}

int RunProfileCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const ProfileCliSettings& settings) {
    Parsed parsed = Parse(args);
    if (parsed.error.empty()) {
        if (parsed.command == "show" && !parsed.positional.empty()) {
            parsed.error = "show takes no file";
        } else if (parsed.command == "import" && parsed.positional.size() != 1) {
            parsed.error = "import takes one file";
        } else if (parsed.command != "show" && parsed.command != "import") {
            parsed.error = parsed.command.empty() ? "missing subcommand"
                                                  : "unknown subcommand " + parsed.command;
        }
    }
    if (!parsed.error.empty()) {
        err << "selvanor: " << parsed.error << "\n" << Usage;
        return ProfileUsageError;
    }
    SavePassword password = ResolveSavePassword(settings.ConfigDir);
    if (!password.Password) {
        err << "selvanor: no save-store password: " << password.Error << "\n";
        return 2;
    }
    const SaveStore store(parsed.dataDir.value_or(settings.DataDir), *password.Password);
    if (parsed.command == "show") {
        return Show(store, out, err);
    }
    // A writer clears what earlier writers, killed mid-write, left behind.
    RemoveStaleTemporaries(store.DataDir());
    return Import(parsed.positional.front(), store, settings, out, err);
}

} // namespace selvanor

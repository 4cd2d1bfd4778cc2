#pragma once
// Owner of the user's profile: loads it at start, merges in themes the stored record does not
// know yet, tells the scene the profile is ready, and writes the whole record after every change.

#include "core/Enums.h"
#include "core/MulticastAction.h"
#include "core/PlayerData.h"
#include "core/SaveStore.h"
#include "engine/DateTime.h"

#include <filesystem>
#include <functional>
#include <future>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace selvanor {

class DataManager {
public:
    using Clock = std::function<engine::DateTime()>;

    static constexpr std::string_view IDENTIFIER = "playerData";

    // `clock` names files that are set aside; `log` receives the diagnostic lines (stderr when
    // null). The password is only handed to the save store, never logged.
    DataManager(std::filesystem::path dataDir, std::string password, Clock clock,
                std::ostream* log = nullptr);

    // The authored theme list (one entry per theme, in theme order).
    void SetCurrentThemes(std::vector<ThemeData> themes) { _currentThemes = std::move(themes); }
    const std::vector<ThemeData>& CurrentThemes() const { return _currentThemes; }

    MulticastAction<>& DataLoadedAction() { return _dataLoadedAction; }

    engine::DateTime UserBirthday() const { return _playerData.UserBirthday; }
    SexEnum UserSex() const { return _playerData.UserSex; }
    ThemeEnum CurrentTheme() const { return _playerData.CurrentTheme; }
    bool IsFirstLoad() const { return _playerData.IsFirstLoad; }
    // The record in force, read-only.
    const PlayerData& GetPlayerData() const { return _playerData; }

    void SetUserBirthday(engine::DateTime userBirthday);
    void SetUserSex(SexEnum sex);
    void SetTheme(ThemeEnum settingThemeEnum);
    void SetIsFirstLoad(bool isFirst);
    void SetChoosedThemes(ThemeEnum choosedTheme);

    bool IsChoosedThemeOpen(ThemeEnum choosedTheme) const;

    // Writes the whole record; false (with a diagnostic line) when it could not be stored.
    bool SaveData();
    void LoadData();
    // Starts reading and deciphering the stored profile on another thread (the key derivation
    // is most of a load), so that LoadData finds it done; a save before LoadData drops it.
    void PrefetchData();
    void AddOpenThemes();

    const SaveStore& Store() const { return _store; }

private:
    std::ostream& Log() const;

    std::vector<ThemeData> _currentThemes;
    MulticastAction<> _dataLoadedAction;
    PlayerData _playerData;

    SaveStore _store;
    std::future<SaveStore::Loaded> _prefetched;
    Clock _clock;
    std::ostream* _log;
    // Set when an unreadable profile could not be moved aside: writing would destroy it.
    bool _saveBlocked = false;
};

// A file-name-safe stamp of a date-time: "20270305T142501".
std::string FileStamp(const engine::DateTime& time);

} // namespace selvanor

/*
 * Keeps one profile record in memory and writes it whole through the save store after each setter.
 * LoadData takes over the stored record if it can be read and parsed, then adds missing themes and
 * calls the handlers. PrefetchData may run first; its result is used up by whichever comes next,
 * LoadData or SaveData. A theme list passed to SetCurrentThemes has to be in place before LoadData
 * to take part in the merge.
 */
#include "core/DataManager.h"

#include "core/AppPaths.h"
#include "core/SavePassword.h"

#include <cstdio>
#include <iostream>
#include <system_error>

namespace selvanor {

// Zero-padded fields of fixed width, largest unit first, make stamps of four-digit years sort by
// name in time order.
std::string FileStamp(const engine::DateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", time.Year(), time.Month(),
                  time.Day(), time.Hour(), time.Minute(), time.Second());
    return text;
}

DataManager::DataManager(std::filesystem::path dataDir, std::string password, Clock clock,
                         std::ostream* log)
    : _currentThemes(DefaultAuthoredThemes()), _store(std::move(dataDir), std::move(password)),
      _clock(std::move(clock)), _log(log) {}

std::ostream& DataManager::Log() const {
    return _log != nullptr ? *_log : std::cerr;
}

// As in the other setters, the record in memory changes even if the save fails; SaveData logs the
// reason and its result is dropped here.
void DataManager::SetUserBirthday(engine::DateTime userBirthday) {
    _playerData.UserBirthday = userBirthday;
    SaveData();
}

void DataManager::SetUserSex(SexEnum sex) {
    _playerData.UserSex = sex;
    SaveData();
}

void DataManager::SetTheme(ThemeEnum settingThemeEnum) {
    _playerData.CurrentTheme = settingThemeEnum;
    SaveData();
}

void DataManager::SetIsFirstLoad(bool isFirst) {
    _playerData.IsFirstLoad = isFirst;
    SaveData();
}

// Opens the theme and makes it current before one save, so both changes are stored together.
void DataManager::SetChoosedThemes(ThemeEnum choosedTheme) {
    for (auto& theme : _playerData.Themes) {
        if (theme.ThemeState == choosedTheme) {
            theme.IsThemeOpen = true;
        }
    }
    _playerData.CurrentTheme = choosedTheme;
    SaveData();
}

bool DataManager::IsChoosedThemeOpen(ThemeEnum choosedTheme) const {
    for (const auto& theme : _playerData.Themes) {
        if (theme.ThemeState == choosedTheme) {
            return theme.IsThemeOpen;
        }
    }
    // A theme missing from the record counts as closed.
    return false;
}

bool DataManager::SaveData() {
    if (_saveBlocked) {
        Log() << "selvanor: profile not saved: the unreadable stored profile could not be moved "
                 "aside and would be overwritten\n";
        return false;
    }
    // get() waits for a read still in progress, so the store is not read and written at once. It
    // also empties the future, so a later LoadData reads the newly saved record instead of the old
    // result.
    if (_prefetched.valid()) {
        _prefetched.get(); // what it read is about to be replaced
    }
    std::string error;
    if (!_store.Save(IDENTIFIER, PlayerDataToJson(_playerData), error)) {
        Log() << "selvanor: profile not saved: " << error << "\n";
        return false;
    }
    return true;
}

void DataManager::PrefetchData() {
    if (_prefetched.valid()) {
        return;
    }
    try {
        // The task uses this object, which must stay at its address until the read ends.
        // _prefetched is declared after _store and so is destroyed first, and the destructor of a
        // std::async future waits for its task.
        _prefetched = std::async(std::launch::async, [this] { return _store.Load(IDENTIFIER); });
    } catch (const std::system_error&) {
        // No thread to be had: LoadData reads it itself.
    }
}

void DataManager::LoadData() {
    _playerData.IsFirstLoad = true;
    // Taking the result leaves the future empty, so a second LoadData goes to the store again.
    SaveStore::Loaded loaded = _prefetched.valid() ? _prefetched.get() : _store.Load(IDENTIFIER);
    std::string unreadable;
    if (loaded.Status == SaveStore::LoadStatus::Ok) {
        PlayerDataParse parsed = PlayerDataFromJson(loaded.Json);
        if (parsed.Data) {
            _playerData = std::move(*parsed.Data);
        } else {
            // A record that deciphers but does not parse is handled like one that cannot be read:
            // both end up set aside below.
            unreadable = parsed.Error;
        }
    } else if (loaded.Status == SaveStore::LoadStatus::Unreadable) {
        unreadable = loaded.Error;
    } else {
        _playerData.IsFirstLoad = true;
    }
    if (!unreadable.empty()) {
        // Keep the user's bytes: a later save must not overwrite them. The record in force
        // stays the fresh one, so onboarding runs again.
        std::string error;
        const std::string stamp = FileStamp(_clock ? _clock() : engine::DateTime{});
        if (auto aside = _store.SetAside(IDENTIFIER, stamp, error)) {
            // A wrong password is the likely cause: say where it comes from.
            if (unreadable.find("password") != std::string::npos) {
                unreadable += "; " + SavePasswordSource(DefaultConfigDir());
            }
            Log() << "selvanor: stored profile cannot be read (" << unreadable << "); kept as "
                  << aside->string()
                  << ", starting with a new profile (\"selvanor profile restore\" lists the kept "
                     "profiles and puts one back)\n";
        } else {
            _saveBlocked = true;
            Log() << "selvanor: stored profile cannot be read (" << unreadable
                  << ") and cannot be moved aside (" << error
                  << "); it is left in place and no profile will be saved\n";
        }
    }
    // The merge comes before the handlers so that they see the full theme list. Nothing is written
    // here; added themes reach the disk with the next save.
    AddOpenThemes();
    if (_dataLoadedAction.HasHandlers()) {
        _dataLoadedAction.Invoke();
    }
}

// Entries are matched by position, not by theme. With 2 stored and 4 authored, entries 2 and 3 are
// appended and the stored two keep their state, so new themes belong at the end of the authored
// list.
void DataManager::AddOpenThemes() {
    const auto& authored = _currentThemes;
    auto& themes = _playerData.Themes;
    if (authored.size() == themes.size()) {
        return;
    }
    for (std::size_t i = 0; i < authored.size(); ++i) {
        if (i >= themes.size()) {
            themes.push_back(authored[i]);
        }
    }
    if (_playerData.CountOfDarkWatched >= 1 && themes.size() > 1) {
        themes[1].IsThemeOpen = true;
    }
}

} // namespace selvanor

/*
 * Answers a colour request in two steps: it picks a table, the current theme's or the seasonal
 * one, then scans it for the role. Tables are either handed over whole at construction or fetched
 * one by one through the loader, and both ways end in the same mutable caches. The const lookups
 * fill those caches without taking a lock.
 */
#include "theme/ThemeTextColorManager.h"

#include "core/DataManager.h"

namespace selvanor {
namespace {

engine::Color FindIn(const ThemeTextColorSO& table, TextTypeEnum textType) {
    for (const auto& data : table.ThemeTextColorDatas()) {
        if (data.TextTypeEnum == textType) {
            return data.TextColor;
        }
    }
    return engine::Color::White();
}

} // namespace

ThemeTextColorManager::ThemeTextColorManager(const DataManager& dataManager, TableLoader loader,
                                             std::function<void(const std::string&)> warn)
    : _dataManager(&dataManager), _loader(std::move(loader)), _warn(std::move(warn)) {}

ThemeTextColorManager::ThemeTextColorManager(
    const DataManager& dataManager, const std::vector<ThemeTextColorSO>& themeTextColorSOList,
    ThemeTextColorSO valentineTextSO)
    : _dataManager(&dataManager), _valentineTextSO(std::move(valentineTextSO)) {
    // Several tables of one theme are walked in list order: one table of their entries in turn.
    std::map<ThemeEnum, std::vector<ThemeTextColorData>> entries;
    // FindIn stops at the first match, so a role given in two tables of one theme keeps the colour
    // of the earlier table.
    for (const auto& table : themeTextColorSOList) {
        auto& all = entries[table.ThemeType()];
        all.insert(all.end(), table.ThemeTextColorDatas().begin(),
                   table.ThemeTextColorDatas().end());
    }
    // Each listed theme gets a table, an empty one if none was given, so Table() finds it here and
    // does not turn to the loader, which this constructor leaves unset.
    for (const auto& member : EnumMembers<ThemeEnum>::Values) {
        auto it = entries.find(member.Value);
        _tables.emplace(member.Value,
                        ThemeTextColorSO(member.Value, it == entries.end()
                                                           ? std::vector<ThemeTextColorData>{}
                                                           : std::move(it->second)));
    }
}

const ThemeTextColorSO& ThemeTextColorManager::Table(ThemeEnum theme) const {
    if (auto it = _tables.find(theme); it != _tables.end()) {
        return it->second;
    }
    // Stays empty, which FindIn answers with white, unless the load succeeds and the loaded table
    // names the theme asked for.
    ThemeTextColorSO table(theme, {});
    if (_loader) {
        const std::string name(EnumName(theme));
        auto loaded = _loader(name);
        if (!loaded) {
            if (_warn) {
                _warn(loaded.ErrorMessage() + "; its texts are painted white");
            }
        } else if (loaded->ThemeType() == theme) {
            table = std::move(*loaded);
        } else if (_warn) {
            _warn("themes/colors/" + name +
                  ".json holds another theme; its texts are painted white");
        }
    }
    // Stored even after a failed load, so a bad table is read and warned about once and not at
    // each repaint. Map nodes do not move, so the returned reference stays valid when other themes
    // are added.
    return _tables.emplace(theme, std::move(table)).first->second;
}

const ThemeTextColorSO& ThemeTextColorManager::ValentineTable() const {
    if (!_valentineTextSO) {
        auto loaded =
            _loader ? _loader("Valentine") : engine::Result<ThemeTextColorSO>(ThemeTextColorSO{});
        if (!loaded && _warn) {
            _warn(loaded.ErrorMessage());
        }
        _valentineTextSO = loaded ? std::move(*loaded) : ThemeTextColorSO{};
    }
    return *_valentineTextSO;
}

engine::Color ThemeTextColorManager::GetColor(TextTypeEnum textType) const {
    return FindIn(Table(_dataManager->CurrentTheme()), textType);
}

engine::Color ThemeTextColorManager::GetValentineColor(TextTypeEnum textType) const {
    return FindIn(ValentineTable(), textType);
}

} // namespace selvanor

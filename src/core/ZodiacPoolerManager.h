#pragma once
// The twelve sign assets in ZodiacEnum order, and the two questions every page asks of them:
// which sign sits at a position (with wrap-around), and which sign the user's birthday is in.

#include "core/Zodiac.h"
#include "engine/DateTime.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace selvanor {

class DataManager;

class ZodiacPoolerManager {
public:
    ZodiacPoolerManager() = default;
    ZodiacPoolerManager(std::vector<Zodiac> zodiacsPreferences, const DataManager* dataManager)
        : _zodiacsPreferences(std::move(zodiacsPreferences)), _dataManager(dataManager) {}

    void SetZodiacs(std::vector<Zodiac> zodiacs) { _zodiacsPreferences = std::move(zodiacs); }
    void SetDataManager(const DataManager* dataManager) { _dataManager = dataManager; }
    const std::vector<Zodiac>& Zodiacs() const { return _zodiacsPreferences; }

    // Wraps the position into the list (n or more becomes 0, below 0 becomes n - 1), writes it
    // back and returns that asset.
    const Zodiac& GetZodiac(int& numOfZodiac) const;
    // The sign of the profile's birthday, read at the call.
    const Zodiac& GetZodiacWithTime() const;
    // The sign of any date: the first asset whose bottom month holds a day at or after its
    // bottom day, or whose top month holds one at or before its top day; else the first asset.
    const Zodiac& ZodiacOfDate(const engine::DateTime& date) const;

private:
    std::vector<Zodiac> _zodiacsPreferences;
    const DataManager* _dataManager = nullptr;
    Zodiac _none; // answered only for an empty list, a fault of the authored data
};

struct ZodiacLoad {
    std::vector<Zodiac> Zodiacs;
    std::string Error; // set when the data does not meet the invariants; Zodiacs is then empty
};

// Reads the authored sign assets (resources/data/signs.json) and checks them: twelve signs in
// ZodiacEnum order, ranges that start in one month and end in the next, on dates that exist in
// every year, covering every day of the year exactly once.
ZodiacLoad LoadZodiacsFromJson(std::string_view json);
ZodiacLoad LoadZodiacsFromFile(const std::filesystem::path& file);

} // namespace selvanor

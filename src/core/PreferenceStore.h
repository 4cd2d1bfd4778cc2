#pragma once
// Plain integers by key ("countOfTouches", "numOfClicks"), kept as one small JSON object in the
// data folder and written durably at every change.

#include "engine/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

namespace selvanor {

class PreferenceStore {
public:
    static constexpr std::string_view FileName = "preferences.json";
    // A few integers by key; a file far longer is damaged and set aside.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;
    using Clock = std::function<engine::DateTime()>;

    // Reads the file at once. A damaged file is moved aside (one diagnostic line) and the store
    // starts empty; `log` is stderr when null.
    PreferenceStore(std::filesystem::path dataDir, Clock clock, std::ostream* log = nullptr);

    using Values = std::map<std::string, std::int32_t, std::less<>>;
    // The file's text: a JSON object of 32-bit integers. Empty `problem` when it reads.
    static Values Parse(std::string_view text, std::string& problem);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    // Each change is written at once; false (with a diagnostic line) when it could not be.
    bool SetInt(std::string_view key, std::int32_t value);
    bool DeleteKey(std::string_view key);

private:
    bool Write();
    std::ostream& Log() const;

    std::filesystem::path _dataDir;
    Clock _clock;
    std::ostream* _log;
    Values _values;
    bool _writeBlocked = false;
};

} // namespace selvanor

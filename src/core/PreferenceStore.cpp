/*
 * Loads integers by key from one flat JSON object into a map at construction, answers reads from
 * that map and rewrites the whole file on each change. A file that cannot be read or parsed is
 * moved aside before anything is written. If the move fails, writing stays blocked for the life of
 * the object, while the map goes on working in memory.
 */
#include "core/PreferenceStore.h"

#include "core/DataManager.h"
#include "core/DurableFile.h"
#include "engine/Excerpt.h"

#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace selvanor {

PreferenceStore::PreferenceStore(std::filesystem::path dataDir, Clock clock, std::ostream* log)
    : _dataDir(std::move(dataDir)), _clock(std::move(clock)), _log(log) {
    const auto file = _dataDir / FileName;
    FileRead read = ReadWholeFile(file, MaxFileBytes);
    if (read.Status == ReadStatus::Absent) {
        return;
    }
    // A failed read and a failed parse share the recovery path below; Parse clears this text when
    // it accepts the file.
    std::string problem = read.Error;
    if (read.Status == ReadStatus::Ok) {
        _values = Parse(read.Bytes, problem);
    }
    if (problem.empty()) {
        return;
    }
    _values.clear();
    std::string error;
    if (auto aside = MoveAside(file, "unreadable",
                               FileStamp(_clock ? _clock() : engine::DateTime{}), error)) {
        Log() << "selvanor: preferences cannot be read (" << problem << "); kept as "
              << aside->string() << ", starting afresh\n";
    } else {
        _writeBlocked = true;
        Log() << "selvanor: preferences cannot be read (" << problem
              << ") and cannot be moved aside (" << error << "); they will not be written\n";
    }
}

PreferenceStore::Values PreferenceStore::Parse(std::string_view text, std::string& problem) {
    Values values;
    problem.clear();
    // With exceptions off, malformed text yields a discarded value, which is not an object, so it
    // ends in the same message as a wrong root type.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        problem = "not a JSON object";
        return values;
    }
    // One bad entry rejects the whole file. 2147483647 is kept; 2147483648, 1.0 and "1" are
    // refused.
    for (auto it = root.begin(); it != root.end(); ++it) {
        // An unsigned number past the signed range reads as a negative signed one.
        if (!it->is_number_integer() ||
            (it->is_number_unsigned() &&
             it->get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) ||
            it->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            problem = engine::QuoteExcerpt(it.key()) + " is not a 32-bit integer";
            values.clear();
            return values;
        }
        values[it.key()] = it->get<std::int32_t>();
    }
    return values;
}

std::ostream& PreferenceStore::Log() const {
    return _log != nullptr ? *_log : std::cerr;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    // The map is not rolled back when the write fails: false means the value is readable in this
    // run but not on disk.
    _values.insert_or_assign(std::string(key), value);
    return Write();
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Deleting a missing key succeeds without touching the disk, even while writes are blocked.
    if (it == _values.end()) {
        return true;
    }
    _values.erase(it);
    return Write();
}

bool PreferenceStore::Write() {
    if (_writeBlocked) {
        return false;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        root[key] = value;
    }
    std::string error;
    // The folder must exist before the file is written; `error` comes from whichever step failed
    // first.
    if (!EnsurePrivateFolder(_dataDir, error) ||
        !WriteFileDurably(_dataDir / FileName, root.dump() + "\n", error)) {
        Log() << "selvanor: preferences not saved: " << error << "\n";
        return false;
    }
    return true;
}

} // namespace selvanor

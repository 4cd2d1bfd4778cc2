/*
 * Keeps each value as one enciphered file named after its identifier. Each operation first turns
 * the identifier into a path and refuses one that could lead out of the data folder; loading then
 * reads and decodes, while saving encodes and writes. The integer helpers are a layer over the
 * same load and save. Absent and unreadable are kept apart throughout, so a caller can start
 * afresh on the first and set the file aside on the second.
 */
#include "core/SaveStore.h"

#include "core/DurableFile.h"
#include "core/SaveCodec.h"
#include "engine/Excerpt.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace selvanor {

SaveStore::SaveStore(std::filesystem::path dataDir, std::string password)
    : _dataDir(std::move(dataDir)), _password(std::move(password)) {}

// Refuses instead of cleaning up, so two identifiers never end up sharing a file through
// rewriting. A zero byte is refused because system calls would end the path there.
std::optional<std::filesystem::path> SaveStore::PathOf(std::string_view identifier) const {
    if (identifier.empty() || identifier == "." || identifier == ".." ||
        identifier.find('/') != std::string_view::npos ||
        identifier.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return _dataDir / std::string(identifier);
}

SaveStore::Loaded SaveStore::Load(std::string_view identifier) const {
    Loaded result;
    auto path = PathOf(identifier);
    if (!path) {
        result.Status = LoadStatus::Unreadable;
        result.Error = "not a valid identifier: " + engine::QuoteExcerpt(identifier);
        return result;
    }
    FileRead file = ReadWholeFile(*path, SaveCodec::MaxFileBytes);
    if (file.Status == ReadStatus::Absent) {
        result.Status = LoadStatus::Absent;
        return result;
    }
    if (file.Status == ReadStatus::Failed) {
        result.Status = LoadStatus::Unreadable;
        result.Error = file.Error;
        return result;
    }
    SaveCodec::Decoded decoded = SaveCodec::Decode(file.Bytes, _password);
    if (!decoded.Ok) {
        result.Status = LoadStatus::Unreadable;
        result.Error = decoded.Error;
        return result;
    }
    result.Status = LoadStatus::Ok;
    result.Json = std::move(decoded.Json);
    return result;
}

// Tells only that something is at the path, not that it can be deciphered. The error-code form
// keeps a file system error from throwing; it reads as false.
bool SaveStore::Exists(std::string_view identifier) const {
    auto path = PathOf(identifier);
    std::error_code ec;
    return path && std::filesystem::exists(*path, ec);
}

bool SaveStore::Save(std::string_view identifier, std::string_view json, std::string& error) const {
    auto path = PathOf(identifier);
    if (!path) {
        error = "not a valid identifier: " + engine::QuoteExcerpt(identifier);
        return false;
    }
    if (!EnsurePrivateFolder(_dataDir, error)) {
        return false;
    }
    // The whole file is built in memory before the stored one is touched, so a failure here leaves
    // the old value in place.
    auto file = SaveCodec::Encode(json, _password);
    if (!file) {
        error = "cannot encipher the value (no random bytes or key)";
        return false;
    }
    return WriteFileDurably(*path, *file, error);
}

std::optional<std::filesystem::path>
SaveStore::SetAside(std::string_view identifier, std::string_view stamp, std::string& error) const {
    auto path = PathOf(identifier);
    if (!path) {
        error = "not a valid identifier: " + engine::QuoteExcerpt(identifier);
        return std::nullopt;
    }
    return MoveAside(*path, "unreadable", stamp, error);
}

// Nullopt with an empty error means that nothing is stored; with a text it means that the stored
// value cannot be used.
std::optional<std::int64_t> SaveStore::LoadInt64(std::string_view identifier,
                                                 std::string& error) const {
    Loaded loaded = Load(identifier);
    if (loaded.Status != LoadStatus::Ok) {
        error = loaded.Status == LoadStatus::Absent ? std::string{} : loaded.Error;
        return std::nullopt;
    }
    // With exceptions off, bad JSON gives a discarded value, which fails the integer test below.
    auto value = nlohmann::json::parse(loaded.Json, nullptr, false);
    // The library counts unsigned numbers as integers too, and converting one above INT64_MAX
    // would change its value: 9223372036854775807 passes, 9223372036854775808 is refused. So is
    // 3.0, which parses as a float.
    if (value.is_number_integer() &&
        !(value.is_number_unsigned() &&
          value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))) {
        return value.get<std::int64_t>();
    }
    error = "not a 64-bit integer: " + engine::QuoteExcerpt(loaded.Json);
    return std::nullopt;
}

bool SaveStore::SaveInt64(std::string_view identifier, std::int64_t value,
                          std::string& error) const {
    return Save(identifier, std::to_string(value), error);
}

} // namespace selvanor

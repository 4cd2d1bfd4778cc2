/*
 * Turns the season's JSON text into a ValentineSeason or into an error that begins with the
 * source's name. Loading reads the whole file and passes its text and path to the parser, which
 * checks the root, both times, their order, the atlas and the sprites in turn and returns at the
 * first failure. A caller therefore gets a complete season or none.
 */
#include "theme/ValentineSeason.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace selvanor {

// Both ends are the same default time, a span without length that the parser refuses when a file
// gives it.
ValentineSeason NoValentineSeason() {
    return ValentineSeason{ValentineSpan{engine::DateTime{}, engine::DateTime{}}, {}, {}};
}

engine::Result<ValentineSeason> ParseValentineSeason(std::string_view json,
                                                     std::string_view source) {
    const std::string where(source);
    // The false turns off exceptions, so malformed text comes back as a discarded value and is
    // reported like any other error.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return engine::Error{where + ": not a JSON object"};
    }
    auto time = [&](const char* key) -> engine::Result<engine::DateTime> {
        if (!doc.contains(key) || !doc[key].is_string()) {
            return engine::Error{where + ": \"" + key + "\" must be a local time text"};
        }
        const auto parsed = engine::DateTime::ParseIso(doc[key].get<std::string>());
        if (!parsed) {
            return engine::Error{where + ": \"" + key + "\" is not a time YYYY-MM-DDTHH:MM:SS: \"" +
                                 doc[key].get<std::string>() + "\""};
        }
        return *parsed;
    };
    auto after = time("after");
    if (!after) {
        return engine::Error{after.ErrorMessage()};
    }
    auto before = time("before");
    if (!before) {
        return engine::Error{before.ErrorMessage()};
    }
    // Equal times are refused too: a season needs a span longer than zero.
    if (!(*after < *before)) {
        return engine::Error{where + ": \"before\" must come after \"after\""};
    }
    ValentineSeason season{ValentineSpan{*after, *before}, {}, {}};
    // The atlas may be absent and stays empty then; a value of another type is an error.
    if (doc.contains("atlas")) {
        if (!doc["atlas"].is_string()) {
            return engine::Error{where + ": \"atlas\" must be a string"};
        }
        season.Atlas = doc["atlas"].get<std::string>();
    }
    if (doc.contains("sprites")) {
        if (!doc["sprites"].is_object()) {
            return engine::Error{where + ": \"sprites\" must be an object of sprite names"};
        }
        // One entry that is not a string rejects the whole season. The field names are taken as
        // they come, without a check that a picture field exists for them.
        for (const auto& [field, name] : doc["sprites"].items()) {
            if (!name.is_string()) {
                return engine::Error{where + ": sprite \"" + field + "\" must be a name"};
            }
            season.Sprites.emplace(field, name.get<std::string>());
        }
    }
    return season;
}

engine::Result<ValentineSeason> LoadValentineSeason(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return engine::Error{"cannot read " + file.string()};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseValentineSeason(text.str(), file.string());
}

} // namespace selvanor

#pragma once
// The authored season of the Valentine's Day mode (resources/data/valentine.json): the span of
// local time in which the mode is on, and which pictures of which atlas dress it.
//
//   {"after": "2021-02-09T00:00:00", "before": "2021-02-17T00:00:00", "atlas": "Valentine",
//    "sprites": {"_backSprite": "background2", ...}}

#include "engine/Result.h"
#include "theme/ValentineDayController.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace selvanor {

struct ValentineSeason {
    ValentineSpan Span;
    std::string Atlas;
    // field name of ValentineDayController::Authored -> sprite name in Atlas
    std::map<std::string, std::string, std::less<>> Sprites;
};

// A season that is never on: what a missing or unreadable file leaves.
ValentineSeason NoValentineSeason();

// Errors name the file and what is wrong (a bad time, "before" not after "after", ...).
engine::Result<ValentineSeason> ParseValentineSeason(std::string_view json,
                                                     std::string_view source);
engine::Result<ValentineSeason> LoadValentineSeason(const std::filesystem::path& file);

} // namespace selvanor

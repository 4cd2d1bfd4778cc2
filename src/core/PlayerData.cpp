/*
 * Converts the player's profile to and from JSON and supplies the list of themes. The two readers
 * differ in strictness: PlayerDataFromJson tolerates other letter case, numbers for names and
 * absent fields, while ParseAuthoredThemes insists on exact names and complete entries. For a
 * profile, Member finds each field and Reader converts it, remembering the first error; the caller
 * checks that error once, after the last field, so a faulty profile gives an error and no partly
 * filled data.
 */
#include "core/PlayerData.h"

#include "engine/Excerpt.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>

namespace selvanor {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts matter too: tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns a pointer into the object, valid as long as the parsed document lives. Json keeps its
// keys sorted, so if two differ only in letter case, the one that sorts first wins: "USERSEX"
// before "UserSex". A field holding JSON null is found, and does not count as absent.
const Json* Member(const Json& object, std::string_view name) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (SameIgnoringCase(it.key(), name)) {
            return &it.value();
        }
    }
    return nullptr;
}

// The conversions share one contract: an absent field succeeds and leaves out at its default, a
// good one sets out, and a bad one records an error and leaves out alone.
struct Reader {
    std::string error;

    // Keeps the first message, so later errors do not hide it, and returns false so that a
    // conversion can end with "return Fail(...)".
    bool Fail(std::string message) {
        if (error.empty()) {
            error = std::move(message);
        }
        return false;
    }

    // Names as we write them; other writers of the format may differ in letter case or write
    // the number, both of which are accepted.
    template <class E> bool Enum(const Json* value, std::string_view field, E& out) {
        if (value == nullptr) {
            return true;
        }
        if (value->is_string()) {
            const auto& text = value->get_ref<const std::string&>();
            // The exact match goes first, so a correctly written name never depends on the looser
            // comparison below.
            if (auto exact = EnumFromName<E>(text)) {
                out = *exact;
                return true;
            }
            for (const auto& member : EnumMembers<E>::Values) {
                if (SameIgnoringCase(member.Name, text)) {
                    out = member.Value;
                    return true;
                }
            }
            std::string names;
            for (const auto& member : EnumMembers<E>::Values) {
                names += (names.empty() ? "" : ", ") + std::string(member.Name);
            }
            return Fail(std::string(field) + ": unknown value " + engine::QuoteExcerpt(text) +
                        " (one of " + names + ")");
        }
        if (value->is_number_integer()) {
            const auto number = value->get<std::int64_t>();
            // The range is checked before narrowing: 4294967296 cut to 32 bits would be 0 and pass
            // for the first member.
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max() &&
                IsEnumMember<E>(static_cast<std::int32_t>(number))) {
                out = static_cast<E>(number);
                return true;
            }
            return Fail(std::string(field) + ": unknown value " + std::to_string(number));
        }
        return Fail(std::string(field) + ": expected a name");
    }

    bool Bool(const Json* value, std::string_view field, bool& out) {
        if (value == nullptr) {
            return true;
        }
        if (!value->is_boolean()) {
            return Fail(std::string(field) + ": expected true or false");
        }
        out = value->get<bool>();
        return true;
    }

    bool Int32(const Json* value, std::string_view field, std::int32_t& out) {
        if (value == nullptr) {
            return true;
        }
        if (!value->is_number_integer()) {
            return Fail(std::string(field) + ": expected an integer");
        }
        const auto number = value->get<std::int64_t>();
        // Large unsigned numbers need their own test, because 18446744073709551615 read as a
        // signed 64-bit number is -1 and would pass the check below.
        if (value->is_number_unsigned() &&
            value->get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return Fail(std::string(field) + ": out of range");
        }
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return Fail(std::string(field) + ": out of range");
        }
        out = static_cast<std::int32_t>(number);
        return true;
    }

    bool Date(const Json* value, std::string_view field, engine::DateTime& out) {
        if (value == nullptr) {
            return true;
        }
        if (!value->is_string()) {
            return Fail(std::string(field) + ": expected an ISO 8601 date-time");
        }
        if (auto parsed = ParseStoredDateTime(value->get_ref<const std::string&>())) {
            out = *parsed;
            return true;
        }
        return Fail(std::string(field) + ": not a date-time: " +
                    engine::QuoteExcerpt(value->get_ref<const std::string&>()));
    }

    // Our own form has no offset; a writer that adds one ("Z", "+03:00") still means the local
    // wall-clock time it wrote, so the offset is dropped. A bare date means its midnight.
    static std::optional<engine::DateTime> ParseStoredDateTime(std::string_view text) {
        // Our own form is tried unchanged; the trimming below is for text that this rejects.
        if (auto exact = engine::DateTime::ParseIso(text)) {
            return exact;
        }
        std::string_view trimmed = text;
        if (!trimmed.empty() && (trimmed.back() == 'Z' || trimmed.back() == 'z')) {
            trimmed.remove_suffix(1);
        } else if (trimmed.size() > 6 &&
                   (trimmed[trimmed.size() - 6] == '+' || trimmed[trimmed.size() - 6] == '-') &&
                   trimmed[trimmed.size() - 3] == ':') {
            // An offset takes six characters: "08:30:00+03:00" becomes "08:30:00". The test for a
            // colon third from the end keeps a bare date out of this branch, since its sixth
            // character from the end is also a hyphen.
            trimmed.remove_suffix(6);
        } else if (trimmed.size() == 10) {
            return engine::DateTime::ParseIso(std::string(trimmed) + "T00:00:00");
        }
        // Nothing was trimmed, so a second attempt would parse the same text that has already
        // failed.
        if (trimmed.size() == text.size()) {
            return std::nullopt;
        }
        return engine::DateTime::ParseIso(trimmed);
    }
};

} // namespace

// The ordered JSON type writes the fields in the order they are set here. PlayerDataFromJson looks
// for the same names, so a field renamed on one side has to be renamed on the other.
std::string PlayerDataToJson(const PlayerData& data) {
    OrderedJson themes = OrderedJson::array();
    for (const auto& theme : data.Themes) {
        OrderedJson entry = OrderedJson::object();
        entry["ThemeState"] = std::string(EnumName(theme.ThemeState));
        entry["IsThemeOpen"] = theme.IsThemeOpen;
        themes.push_back(std::move(entry));
    }
    OrderedJson root = OrderedJson::object();
    root["UserSex"] = std::string(EnumName(data.UserSex));
    root["UserBirthday"] = data.UserBirthday.ToIso();
    root["CurrentTheme"] = std::string(EnumName(data.CurrentTheme));
    root["IsFirstLoad"] = data.IsFirstLoad;
    root["CountOfDarkWatched"] = data.CountOfDarkWatched;
    root["Themes"] = std::move(themes);
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

PlayerDataParse PlayerDataFromJson(std::string_view json) {
    PlayerDataParse result;
    // Checked before parsing, so an oversized text costs no parsing time or memory.
    if (json.size() > MaxProfileJsonBytes) {
        result.Error = "the profile is longer than " + std::to_string(MaxProfileJsonBytes) +
                       " bytes (" + std::to_string(json.size()) + ")";
        return result;
    }
    // With exceptions turned off, malformed text comes back as a discarded value.
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        result.Error = "not valid JSON";
        return result;
    }
    if (!root.is_object()) {
        result.Error = "the profile is not a JSON object";
        return result;
    }
    // Starts from the defaults, which absent fields keep. The results of the read calls are
    // ignored on purpose, since read.error holds any failure until the check below.
    PlayerData data;
    Reader read;
    read.Enum(Member(root, "UserSex"), "UserSex", data.UserSex);
    read.Date(Member(root, "UserBirthday"), "UserBirthday", data.UserBirthday);
    read.Enum(Member(root, "CurrentTheme"), "CurrentTheme", data.CurrentTheme);
    read.Bool(Member(root, "IsFirstLoad"), "IsFirstLoad", data.IsFirstLoad);
    read.Int32(Member(root, "CountOfDarkWatched"), "CountOfDarkWatched", data.CountOfDarkWatched);
    if (const Json* themes = Member(root, "Themes")) {
        if (!themes->is_array()) {
            read.Fail("Themes: expected a list");
        } else if (themes->size() > MaxThemeEntries) {
            read.Fail("Themes: more than " + std::to_string(MaxThemeEntries) + " entries (" +
                      std::to_string(themes->size()) + ")");
        } else {
            for (const auto& item : *themes) {
                if (!item.is_object()) {
                    read.Fail("Themes: expected a list of objects");
                    break;
                }
                ThemeData entry;
                // A faulty entry is still appended, but the recorded error discards the whole of
                // data afterwards.
                read.Enum(Member(item, "ThemeState"), "Themes.ThemeState", entry.ThemeState);
                read.Bool(Member(item, "IsThemeOpen"), "Themes.IsThemeOpen", entry.IsThemeOpen);
                data.Themes.push_back(entry);
            }
        }
    }
    if (!read.error.empty()) {
        result.Error = read.error;
        return result;
    }
    // Both fields have to be present, not merely have defaults. Their values were already
    // accepted, as an invalid one would have returned above.
    result.HasAnswers =
        Member(root, "UserSex") != nullptr && Member(root, "UserBirthday") != nullptr;
    result.Data = std::move(data);
    return result;
}

// Gives one entry for each theme in the member table: ten, of which three are open. A theme added
// to the table comes out locked unless it is named in the condition below.
std::vector<ThemeData> DefaultAuthoredThemes() {
    std::vector<ThemeData> themes;
    for (const auto& member : EnumMembers<ThemeEnum>::Values) {
        // A dark mode is the first thing users ask for; locking it behind an ad would be hostile.
        const bool open = member.Value == ThemeEnum::LigthTheme ||
                          member.Value == ThemeEnum::DarkTheme ||
                          member.Value == ThemeEnum::BlueTheme;
        themes.push_back({member.Value, open});
    }
    return themes;
}

engine::Result<std::vector<ThemeData>> ParseAuthoredThemes(std::string_view json) {
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return engine::Error{"not a JSON object"};
    }
    const auto list = root.find("Themes");
    // Unlike the profile, where the list may be absent or empty, this one needs at least one
    // entry.
    if (list == root.end() || !list->is_array() || list->empty()) {
        return engine::Error{"\"Themes\" must be a list of at least one theme"};
    }
    std::vector<ThemeData> themes;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        const std::string where = "Themes[" + std::to_string(i) + "]";
        // Each contains has to come before its lookup, because operator[] on a const object must
        // not be given a missing key.
        if (!item.is_object() || !item.contains("ThemeState") || !item["ThemeState"].is_string() ||
            !item.contains("IsThemeOpen") || !item["IsThemeOpen"].is_boolean()) {
            return engine::Error{where + ": needs \"ThemeState\" (a name) and \"IsThemeOpen\""};
        }
        // The name has to match exactly: "darktheme" would pass in a profile but is refused here,
        // with its zero-based position in the message.
        const auto theme = EnumFromName<ThemeEnum>(item["ThemeState"].get<std::string>());
        if (!theme) {
            return engine::Error{where + ": no theme \"" + item["ThemeState"].get<std::string>() +
                                 "\""};
        }
        // Entries keep the order of the list, and a theme named twice appears twice.
        themes.push_back({*theme, item["IsThemeOpen"].get<bool>()});
    }
    return themes;
}

} // namespace selvanor

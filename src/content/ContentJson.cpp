#include "content/ContentJson.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace selvanor {
namespace {

using Json = nlohmann::ordered_json;

struct Failure {
    std::string Reason;
};

[[noreturn]] void Fail(std::string reason) {
    throw Failure{std::move(reason)};
}

std::string_view WithoutBom(std::string_view text) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF) {
        text.remove_prefix(3);
    }
    return text;
}

Json ParseRoot(std::string_view text, Json::value_t expected) {
    text = WithoutBom(text);
    Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        Fail("not JSON");
    }
    if (root.type() != expected) {
        Fail(expected == Json::value_t::object ? "not a JSON object" : "not a JSON array");
    }
    return root;
}

template <class T> Parsed<T> Run(T (*read)(std::string_view), std::string_view text) {
    try {
        return {read(text), {}};
    } catch (const Failure& failure) {
        return {std::nullopt, failure.Reason};
    } catch (const nlohmann::json::exception& e) {
        return {std::nullopt, e.what()};
    }
}

std::string Quote(const std::string& name) {
    return "\"" + name + "\"";
}

void ReadText(const Json& value, const std::string& name, std::string& out) {
    if (value.is_null()) {
        return;
    }
    if (!value.is_string()) {
        Fail(Quote(name) + " is not a text");
    }
    out = value.get_ref<const std::string&>();
}

void ReadTextList(const Json& value, const std::string& name, std::vector<std::string>& out) {
    if (value.is_null()) {
        return;
    }
    if (!value.is_array()) {
        Fail(Quote(name) + " is not a list of texts");
    }
    out.clear();
    for (const auto& item : value) {
        if (!item.is_string()) {
            Fail(Quote(name) + " holds something other than a text");
        }
        out.push_back(item.get_ref<const std::string&>());
    }
}

void ReadInt32(const Json& value, const std::string& name, std::int32_t& out) {
    if (value.is_null()) {
        return;
    }
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            out = static_cast<std::int32_t>(v);
            return;
        }
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max()) {
            out = static_cast<std::int32_t>(v);
            return;
        }
    }
    Fail(Quote(name) + " is not a 32-bit whole number");
}

template <class E> std::optional<E> EnumFromNameIgnoreCase(std::string_view name) {
    for (const auto& member : EnumMembers<E>::Values) {
        if (EqualsIgnoreCase(member.Name, name)) {
            return member.Value;
        }
    }
    return std::nullopt;
}

void ReadMoonPhase(const Json& value, MoonPhaseEnum& out) {
    std::optional<std::int64_t> number;
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (auto phase = EnumFromNameIgnoreCase<MoonPhaseEnum>(name)) {
            out = *phase;
            return;
        }
        if (auto n = ParseDayNumber(name)) {
            number = *n;
        }
    } else if (value.is_number_integer()) {
        number = value.is_number_unsigned()
                     ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                           value.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()))
                     : value.get<std::int64_t>();
    }
    // Only the eight phases: the number indexes the moon page's eight pictures.
    if (number && *number >= 0 && *number <= 7 &&
        IsEnumMember<MoonPhaseEnum>(static_cast<std::int32_t>(*number))) {
        out = static_cast<MoonPhaseEnum>(*number);
        return;
    }
    Fail("\"MoonPhase\" is no moon phase");
}

// Calls `member(name, value)` for every member of a record object.
template <class F> void ForEachMember(const Json& object, F&& member) {
    for (const auto& [name, value] : object.items()) {
        member(name, value);
    }
}

template <class Record, class ReadRecord>
std::map<std::int32_t, Record> ReadDayTable(std::string_view text, ReadRecord&& readRecord) {
    const Json root = ParseRoot(text, Json::value_t::object);
    std::map<std::int32_t, Record> table;
    for (const auto& [key, value] : root.items()) {
        const auto day = ParseDayNumber(key);
        if (!day) {
            Fail("member " + Quote(key) + " is not a day number");
        }
        table[*day] = readRecord(value, key);
    }
    return table;
}

const Json& RequireObject(const Json& value, const std::string& key) {
    if (!value.is_object()) {
        Fail("day " + Quote(key) + " is not an object");
    }
    return value;
}

ZodiacForecastTable ReadZodiacForecastTable(std::string_view text) {
    return ReadDayTable<ZodiacForecastDescrtiption>(
        text, [](const Json& value, const std::string& key) {
            ZodiacForecastDescrtiption record;
            ForEachMember(RequireObject(value, key), [&](const std::string& name, const Json& v) {
                if (EqualsIgnoreCase(name, "Description")) {
                    ReadText(v, name, record.Description);
                }
            });
            return record;
        });
}

MoonCalendarTable ReadMoonCalendarTable(std::string_view text) {
    return ReadDayTable<MoonCalendarDescrition>(
        text, [](const Json& value, const std::string& key) {
            MoonCalendarDescrition record;
            ForEachMember(RequireObject(value, key), [&](const std::string& name, const Json& v) {
                if (EqualsIgnoreCase(name, "MoonPhase")) {
                    ReadMoonPhase(v, record.MoonPhase);
                } else if (EqualsIgnoreCase(name, "AllowText")) {
                    ReadTextList(v, name, record.AllowText);
                } else if (EqualsIgnoreCase(name, "BanText")) {
                    ReadTextList(v, name, record.BanText);
                }
            });
            return record;
        });
}

JapanForecastTable ReadJapanForecastTable(std::string_view text) {
    return ReadDayTable<std::string>(text, [](const Json& value, const std::string& key) {
        if (!value.is_string()) {
            Fail("day " + Quote(key) + " is not a text");
        }
        return value.get<std::string>();
    });
}

CompatibilityTable ReadCompatibilityTable(std::string_view text) {
    const Json root = ParseRoot(text, Json::value_t::object);
    CompatibilityTable table;
    for (const auto& [key, value] : root.items()) {
        const auto sign = EnumFromNameIgnoreCase<ZodiacEnum>(key);
        if (!sign) {
            Fail("member " + Quote(key) + " is not a sign");
        }
        if (!value.is_object()) {
            Fail("sign " + Quote(key) + " is not an object");
        }
        CompatibilityDescription entry;
        ForEachMember(value, [&](const std::string& name, const Json& v) {
            if (EqualsIgnoreCase(name, "LoveText")) {
                ReadText(v, name, entry.LoveText);
            } else if (EqualsIgnoreCase(name, "LoveResult")) {
                ReadInt32(v, name, entry.LoveResult);
            } else if (EqualsIgnoreCase(name, "FriendShipText")) {
                ReadText(v, name, entry.FriendShipText);
            } else if (EqualsIgnoreCase(name, "FriendShipResult")) {
                ReadInt32(v, name, entry.FriendShipResult);
            } else if (EqualsIgnoreCase(name, "WeddingText")) {
                ReadText(v, name, entry.WeddingText);
            } else if (EqualsIgnoreCase(name, "WedResult")) {
                ReadInt32(v, name, entry.WedResult);
            }
        });
        table[*sign] = std::move(entry);
    }
    return table;
}

float ReadChannel(const Json& value) {
    if (!value.is_number()) {
        Fail("\"ColorVisibleColor\" holds something other than a number");
    }
    const double v = value.get<double>();
    if (!(v >= 0.0 && v <= 1.0)) {
        Fail("\"ColorVisibleColor\" channel outside 0..1");
    }
    return static_cast<float>(v);
}

std::vector<ColorData> ReadColorList(std::string_view text) {
    const Json root = ParseRoot(text, Json::value_t::array);
    std::vector<ColorData> colors;
    for (const auto& item : root) {
        if (!item.is_object()) {
            Fail("a colour is not an object");
        }
        ColorData color;
        ForEachMember(item, [&](const std::string& name, const Json& v) {
            if (EqualsIgnoreCase(name, "ColorName")) {
                ReadText(v, name, color.ColorName);
            } else if (EqualsIgnoreCase(name, "ColorVisibleColor")) {
                if (!v.is_array() || v.size() != 4) {
                    Fail("\"ColorVisibleColor\" is not [r, g, b, a]");
                }
                color.ColorVisibleColor = {ReadChannel(v[0]), ReadChannel(v[1]), ReadChannel(v[2]),
                                           ReadChannel(v[3])};
            }
        });
        colors.push_back(std::move(color));
    }
    return colors;
}

// Length of the UTF-8 sequence at `p` that is well formed (RFC 3629, as the JSON reader checks
// it), or 0.
std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const auto in = [](unsigned char c, unsigned char lo, unsigned char hi) {
        return c >= lo && c <= hi;
    };
    const std::size_t left = static_cast<std::size_t>(end - p);
    const unsigned char c = p[0];
    if (in(c, 0xC2, 0xDF)) {
        return left >= 2 && in(p[1], 0x80, 0xBF) ? 2 : 0;
    }
    if (in(c, 0xE0, 0xEF)) {
        const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = c == 0xED ? 0x9F : 0xBF;
        return left >= 3 && in(p[1], lo, hi) && in(p[2], 0x80, 0xBF) ? 3 : 0;
    }
    if (in(c, 0xF0, 0xF4)) {
        const unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
        return left >= 4 && in(p[1], lo, hi) && in(p[2], 0x80, 0xBF) && in(p[3], 0x80, 0xBF) ? 4
                                                                                             : 0;
    }
    return 0;
}

// Reads only what the quick path accepts; every "false" hands the text to the general reader.
class PlainReader {
public:
    explicit PlainReader(std::string_view text)
        : _p(reinterpret_cast<const unsigned char*>(text.data())), _end(_p + text.size()) {}

    bool Take(char c) {
        SkipSpace();
        if (_p < _end && *_p == static_cast<unsigned char>(c)) {
            ++_p;
            return true;
        }
        return false;
    }

    bool String(std::string_view& out) {
        SkipSpace();
        if (_p >= _end || *_p != '"') {
            return false;
        }
        const unsigned char* start = ++_p;
        while (_p < _end) {
            const unsigned char c = *_p;
            if (c == '"') {
                out = {reinterpret_cast<const char*>(start), static_cast<std::size_t>(_p - start)};
                ++_p;
                return true;
            }
            if (c == '\\' || c < 0x20) {
                return false;
            }
            if (c < 0x80) {
                ++_p;
                continue;
            }
            // Two-byte sequences (Cyrillic) inline: they are most of a Russian text.
            if (c >= 0xC2 && c <= 0xDF) {
                if (_end - _p < 2 || (_p[1] & 0xC0) != 0x80) {
                    return false;
                }
                _p += 2;
                continue;
            }
            const std::size_t n = Utf8SequenceLength(_p, _end);
            if (n == 0) {
                return false;
            }
            _p += n;
        }
        return false;
    }

    bool AtEnd() {
        SkipSpace();
        return _p == _end;
    }

private:
    void SkipSpace() {
        while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) {
            ++_p;
        }
    }

    const unsigned char* _p;
    const unsigned char* _end;
};

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
    for (auto n : names) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<ZodiacForecastTable> ReadPlainZodiacForecastTable(std::string_view text) {
    PlainReader in(WithoutBom(text));
    ZodiacForecastTable table;
    if (!in.Take('{')) {
        return std::nullopt;
    }
    std::vector<std::string_view> days;
    std::vector<std::string_view> members;
    if (!in.Take('}')) {
        do {
            std::string_view key;
            if (!in.String(key) || Contains(days, key) || !in.Take(':') || !in.Take('{')) {
                return std::nullopt;
            }
            days.push_back(key);
            const auto day = ParseDayNumber(key);
            if (!day) {
                return std::nullopt;
            }
            ZodiacForecastDescrtiption record;
            members.clear();
            if (!in.Take('}')) {
                do {
                    std::string_view name;
                    std::string_view value;
                    if (!in.String(name) || Contains(members, name) || !in.Take(':') ||
                        !in.String(value)) {
                        return std::nullopt;
                    }
                    members.push_back(name);
                    if (EqualsIgnoreCase(name, "Description")) {
                        record.Description.assign(value);
                    }
                } while (in.Take(','));
                if (!in.Take('}')) {
                    return std::nullopt;
                }
            }
            table[*day] = std::move(record);
        } while (in.Take(','));
        if (!in.Take('}')) {
            return std::nullopt;
        }
    }
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return table;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

std::optional<std::int32_t> ParseDayNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

Parsed<ZodiacForecastTable> ParseZodiacForecastTable(std::string_view text) {
    // The forecast month is read on every page change; the shipped texts take the quick path.
    if (auto table = ReadPlainZodiacForecastTable(text)) {
        return {std::move(table), {}};
    }
    return ParseZodiacForecastTableGeneral(text);
}
Parsed<ZodiacForecastTable> ParseZodiacForecastTableGeneral(std::string_view text) {
    return Run(&ReadZodiacForecastTable, text);
}
Parsed<MoonCalendarTable> ParseMoonCalendarTable(std::string_view text) {
    return Run(&ReadMoonCalendarTable, text);
}
Parsed<JapanForecastTable> ParseJapanForecastTable(std::string_view text) {
    return Run(&ReadJapanForecastTable, text);
}
Parsed<CompatibilityTable> ParseCompatibilityTable(std::string_view text) {
    return Run(&ReadCompatibilityTable, text);
}
Parsed<std::vector<ColorData>> ParseColorList(std::string_view text) {
    return Run(&ReadColorList, text);
}

} // namespace selvanor

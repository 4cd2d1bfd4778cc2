/*
 * Holds one table of caption keys and texts per language, read from JSON files, and writes the
 * current language's texts into the labels. StartWith only chooses the language, while SetLanguage
 * also remembers it and retranslates the elements under _root. Translate looks in the current
 * language's table alone, with no fallback to another, so the tables must be loaded before labels
 * are translated.
 */
#include "services/LocalizationService.h"

#include "core/PreferenceStore.h"
#include "engine/Element.h"
#include "engine/Text.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace selvanor {

// A table already present for the language is replaced as a whole, not merged.
void LocalizationService::AddLanguage(std::string language, Table table) {
    _tables[std::move(language)] = std::move(table);
}

namespace {

// Reads one table file into `table`; `origin` remembers which file gave each key, so a key given
// twice is reported with both files.
engine::Result<bool> ReadTable(const std::filesystem::path& file, LocalizationService::Table& table,
                               std::map<std::string, std::string>& origin) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return engine::Error{"cannot read " + file.string()};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next check catches.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return engine::Error{file.string() + ": not a JSON object of translations"};
    }
    for (const auto& [key, value] : doc.items()) {
        // Values that are not strings are passed over before the duplicate check, so they neither
        // fail the file nor claim their key.
        if (!value.is_string()) {
            continue;
        }
        if (const auto seen = origin.find(key); seen != origin.end()) {
            return engine::Error{"the caption \"" + key + "\" is in both " + seen->second +
                                 " and " + file.string()};
        }
        origin.emplace(key, file.string());
        table.emplace(key, value.get<std::string>());
    }
    return true;
}

} // namespace

// A language may come from one file, from a folder of files, or from both merged. Its table is
// added only after all its files were read, so a failing language changes nothing, but the
// languages before it in the list stay added.
engine::Result<bool> LocalizationService::LoadLanguages(const std::filesystem::path& folder,
                                                        const std::vector<std::string>& languages) {
    for (const auto& language : languages) {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        const auto single = folder / (language + ".json");
        // With an error_code these file checks do not throw; a missing path just counts as false.
        if (std::filesystem::is_regular_file(single, ec)) {
            files.push_back(single);
        }
        const auto perFeature = folder / language;
        if (std::filesystem::is_directory(perFeature, ec)) {
            std::vector<std::filesystem::path> found;
            for (const auto& entry : std::filesystem::directory_iterator(perFeature, ec)) {
                if (entry.path().extension() == ".json") {
                    found.push_back(entry.path());
                }
            }
            // Directory order is unspecified, so sorting makes a duplicate key name the same two
            // files in the same order on each run.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        }
        if (files.empty()) {
            return engine::Error{"cannot read " + single.string() + " nor " + perFeature.string() +
                                 "/*.json"};
        }
        Table table;
        std::map<std::string, std::string> origin;
        for (const auto& file : files) {
            if (auto ok = ReadTable(file, table, origin); !ok) {
                return ok;
            }
        }
        AddLanguage(language, std::move(table));
    }
    return true;
}

std::vector<std::string> LocalizationService::Keys(std::string_view language) const {
    std::vector<std::string> out;
    // An unknown language gives an empty list, the same as an empty table.
    if (const auto table = _tables.find(language); table != _tables.end()) {
        for (const auto& [key, value] : table->second) {
            out.push_back(key);
        }
    }
    return out;
}

// The first non-empty setting decides alone, in the POSIX order of precedence. "ru_RU.UTF-8" gives
// Russian, while "C" in lcAll gives English even if lang starts with "ru"; three empty values give
// English too.
std::string LocalizationService::DetectLanguage(std::string_view lcAll, std::string_view lcMessages,
                                                std::string_view lang) {
    const std::string_view locale = !lcAll.empty()        ? lcAll
                                    : !lcMessages.empty() ? lcMessages
                                                          : lang;
    return locale.substr(0, 2) == "ru" ? "Russian" : "English";
}

void LocalizationService::StartWith(PreferenceStore* store, std::string detected) {
    _store = store;
    _currentLanguage = std::move(detected);
    if (_store != nullptr && _store->HasKey(LanguageKey)) {
        const auto index = _store->GetInt(LanguageKey, -1);
        // An index outside the list is ignored and the detected language stays.
        if (index >= 0 && index < static_cast<int>(std::size(RememberedLanguages))) {
            _currentLanguage = std::string(RememberedLanguages[index]);
        }
    }
}

void LocalizationService::SetLanguage(std::string language) {
    _currentLanguage = std::move(language);
    if (_store != nullptr) {
        // The position in RememberedLanguages is what gets stored, so reordering that list would
        // change the meaning of saved choices. A language outside it is used for this run but
        // leaves the stored index as it was.
        for (std::size_t i = 0; i < std::size(RememberedLanguages); ++i) {
            if (RememberedLanguages[i] == _currentLanguage) {
                _store->SetInt(LanguageKey, static_cast<std::int32_t>(i));
            }
        }
    }
    TranslateAll();
}

std::optional<std::string> LocalizationService::Translate(std::string_view key) const {
    const auto table = _tables.find(_currentLanguage);
    if (table == _tables.end()) {
        return std::nullopt;
    }
    const auto entry = table->second.find(key);
    if (entry == table->second.end()) {
        return std::nullopt;
    }
    std::string text = entry->second;
    for (const auto& [token, value] : _tokens) {
        // The search resumes after the inserted value, so a value that contains its own token is
        // not expanded again. With token "X" and value "XY", "aX" becomes "aXY" and the search
        // goes on from position 3, where it ends.
        for (auto at = text.find(token); at != std::string::npos;
             at = text.find(token, at + value.size())) {
            text.replace(at, token.size(), value);
        }
    }
    return text;
}

void LocalizationService::TranslateAll() const {
    if (_root == nullptr) {
        return;
    }
    _root->Visit([this](engine::Element& element) {
        for (const auto& component : element.Components()) {
            auto* text = dynamic_cast<engine::Text*>(component.get());
            // A label without a caption key is left alone, since there is nothing to look up for
            // it.
            if (text == nullptr || text->CaptionKey().empty()) {
                continue;
            }
            // Without a translation the label keeps the text it already shows.
            if (auto translated = Translate(text->CaptionKey())) {
                text->SetText(std::move(*translated));
            }
        }
    });
}

} // namespace selvanor

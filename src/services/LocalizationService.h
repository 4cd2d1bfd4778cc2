#pragma once
// The localization facility: translation tables by key for each language, the current language,
// and re-translation of every captioned label of the scene when the language changes. A label is
// captioned when its layout gave it a caption key (engine::Text::CaptionKey).
//
// A language's table is merged from resources/i18n/<Language>/<feature>.json (each feature keeps
// its captions in a file of its own) and, if present, resources/i18n/<Language>.json:
// {"main.today": "Сегодня", ...}. A key given by two files is an error naming both. A translation
// may hold tokens such as "{app}", replaced from the facility's token table.

#include "engine/Result.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Element;
}

namespace selvanor {

class PreferenceStore;

class LocalizationService {
public:
    // The preference key of the remembered language: its place in RememberedLanguages.
    static constexpr std::string_view LanguageKey = "language";
    static constexpr std::string_view RememberedLanguages[] = {"Russian", "English"};

    // The language of a locale's settings (LC_ALL, then LC_MESSAGES, then LANG, the first that
    // is set): Russian for "ru…", English otherwise.
    static std::string DetectLanguage(std::string_view lcAll, std::string_view lcMessages,
                                      std::string_view lang);
    // The facility's settings for the start: the language remembered in `store` (when given and
    // known), else `detected`. Later changes through SetLanguage are remembered in `store`.
    void StartWith(PreferenceStore* store, std::string detected);

    using Table = std::map<std::string, std::string, std::less<>>;

    void AddLanguage(std::string language, Table table);
    // Reads <folder>/<language>.json and <folder>/<language>/*.json (in name order) for each
    // language; a file that cannot be read or parsed, a language with no file at all and a key in
    // two files are errors naming the files.
    engine::Result<bool> LoadLanguages(const std::filesystem::path& folder,
                                       const std::vector<std::string>& languages);
    void SetToken(std::string token, std::string value) {
        _tokens[std::move(token)] = std::move(value);
    }

    // Every key of a language's table, in order; empty for a language without one.
    std::vector<std::string> Keys(std::string_view language) const;

    const std::string& CurrentLanguage() const { return _currentLanguage; }
    // Makes the language current (a language without a table is accepted and translates nothing)
    // and re-translates the captioned labels below the root given to Attach.
    void SetLanguage(std::string language);
    // The translation of `key` in the current language with tokens replaced; nullopt when the key
    // has none.
    std::optional<std::string> Translate(std::string_view key) const;

    // The subtree whose captioned labels follow the language (the scene's root).
    void Attach(engine::Element& root) { _root = &root; }
    // Writes the current translation into every captioned label below the root.
    void TranslateAll() const;

private:
    std::map<std::string, Table, std::less<>> _tables;
    std::map<std::string, std::string, std::less<>> _tokens;
    std::string _currentLanguage = "Russian";
    PreferenceStore* _store = nullptr;
    engine::Element* _root = nullptr;
};

} // namespace selvanor

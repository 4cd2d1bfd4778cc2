#include "services/LocalizationService.h"

#include "engine/Element.h"
#include "engine/Text.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace selvanor {

void LocalizationService::AddLanguage(std::string language, Table table) {
    _tables[std::move(language)] = std::move(table);
}

engine::Result<bool> LocalizationService::LoadLanguages(const std::filesystem::path& folder,
                                                        const std::vector<std::string>& languages) {
    for (const auto& language : languages) {
        const auto file = folder / (language + ".json");
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            return engine::Error{"cannot read " + file.string()};
        }
        std::ostringstream text;
        text << in.rdbuf();
        const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            return engine::Error{file.string() + ": not a JSON object of translations"};
        }
        Table table;
        for (const auto& [key, value] : doc.items()) {
            if (value.is_string()) {
                table.emplace(key, value.get<std::string>());
            }
        }
        AddLanguage(language, std::move(table));
    }
    return true;
}

void LocalizationService::SetLanguage(std::string language) {
    _currentLanguage = std::move(language);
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
            if (text == nullptr || text->CaptionKey().empty()) {
                continue;
            }
            if (auto translated = Translate(text->CaptionKey())) {
                text->SetText(std::move(*translated));
            }
        }
    });
}

} // namespace selvanor

/*
 * Keeps its own copy of the service's language, read once in Start, and toggles from that copy;
 * text lookups go straight to the service.
 */
#include "services/LocalizationManager.h"

#include "services/LocalizationService.h"

namespace selvanor {

void LocalizationManager::Start() {
    _currentLanguage = _localizationService->CurrentLanguage();
}

void LocalizationManager::ChangeLanguageOnClick() {
    std::string language;
    if (_currentLanguage == "Russian") {
        language = "English";
    } else if (_currentLanguage == "English") {
        language = "Russian";
    } else {
        return;
    }
    // Copied first, because the next line moves the string away.
    _currentLanguage = language;
    _localizationService->SetLanguage(std::move(language));
}

std::optional<std::string> LocalizationManager::GetTextByKey(std::string_view key) const {
    return _localizationService->Translate(key);
}

} // namespace selvanor

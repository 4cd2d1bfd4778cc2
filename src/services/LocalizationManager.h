#pragma once
// Switches the interface between Russian and English and looks up translated texts by key.

#include "engine/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace selvanor {

class LocalizationService;

class LocalizationManager : public engine::Component {
public:
    explicit LocalizationManager(LocalizationService& localizationService)
        : _localizationService(&localizationService) {}

    // Russian <-> English; any other current language stays.
    void ChangeLanguageOnClick();
    // The translation of `key` in the current language; nullopt when it has none.
    std::optional<std::string> GetTextByKey(std::string_view key) const;
    const std::string& CurrentLanguage() const { return _currentLanguage; }

protected:
    void Start() override;

private:
    LocalizationService* _localizationService;
    std::string _currentLanguage;
};

} // namespace selvanor

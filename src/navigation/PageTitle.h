#pragma once
// Names the page shown in the window's title ("Selvanor — Лунный календарь"): the caption
// "title.<page root's name>" in the current language, or the app's name alone for a page without
// one. It follows page changes and language changes at the next frame.

#include "engine/Component.h"

#include <string>

namespace selvanor {

class LocalizationService;
class PageStateMachine;
class PageState;

class PageTitle : public engine::Component {
public:
    PageTitle(const PageStateMachine& stateMachine, const LocalizationService& localization)
        : _stateMachine(&stateMachine), _localization(&localization) {}

    std::string TitleFor(const PageState* state) const;

protected:
    void Start() override { Refresh(); }
    void Update(float) override { Refresh(); }

private:
    void Refresh();

    const PageStateMachine* _stateMachine;
    const LocalizationService* _localization;
    const PageState* _shownState = nullptr;
    std::string _shownLanguage;
};

} // namespace selvanor

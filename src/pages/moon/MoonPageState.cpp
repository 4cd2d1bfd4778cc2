/*
 * Runs one opening of the moon page in a fixed order: base state, event, component, record, fill.
 * The record goes into MoonPage before SetUIPreferences, which reads only what is stored there.
 */
#include "pages/moon/MoonPageState.h"

#include "content/ContentError.h"
#include "content/DataParser.h"
#include "core/AmplitudeManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "pages/moon/MoonPage.h"
#include "theme/ValentineDayController.h"

namespace selvanor {

void MoonPageState::SetUp() {
    _moonPage = GetComponent<MoonPage>();
}

void MoonPageState::Open() {
    if (_valentineDayController != nullptr) {
        _valentineDayController->PlayMenuParticles();
    }
    PageState::Open();
    _amplitudeManager->LogEvent(AmplitudeEnum::Moon_open);
    // A component not found in SetUp is looked up again at each opening until it turns up.
    if (_moonPage == nullptr) {
        _moonPage = GetComponent<MoonPage>();
    }
    engine::Scene* scene = GetScene();
    if (_moonPage == nullptr || scene == nullptr) {
        engine::LogLine("selvanor: the moon page state has no moon page on its element");
        return;
    }
    // Read once, so the loaded record and the written date belong to the same day even across
    // midnight.
    const engine::DateTime today = scene->GetClock().Now();
    try {
        // The enum value counts months from 0, so month 3 is passed as 2.
        _moonPage->SetMoonCalendarDescription(_dataParser->GetMoonCalendarDescription(
            today.Year(), static_cast<MonthsEnum>(today.Month() - 1), today.Day()));
    } catch (const ContentError& error) {
        engine::LogLine(std::string("selvanor: moon page: ") + error.what());
        return;
    }
    _moonPage->SetUIPreferences(today);
}

} // namespace selvanor

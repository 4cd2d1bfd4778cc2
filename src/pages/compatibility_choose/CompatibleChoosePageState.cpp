/*
 * Ties the choice page to the result side: opening resets the result page, and closing reads the
 * chosen pair, sex and kind from the page's fields and passes them to the data service.
 */
#include "pages/compatibility_choose/CompatibleChoosePageState.h"

#include "content/ContentError.h"
#include "core/AmplitudeManager.h"
#include "engine/Log.h"
#include "pages/compatibility_choose/CompatibilityChoosePage.h"
#include "pages/compatibility_result/CompatibilityDataService.h"
#include "pages/compatibility_result/CompatibilityResultPage.h"

namespace selvanor {

void CompatibleChoosePageState::Open() {
    PageState::Open();
    _amplitudeManager->LogEvent(AmplitudeEnum::Compatibility_open);
    _compatibilityResultPage->SetDefaultValues();
}

void CompatibleChoosePageState::Close() {
    PageState::Close();
    const CompatibilityChoosePage& page = *_compatibilityChoosePage;
    // The service looks the text up before it refills its record or raises its action, so a
    // ContentError caught here means no receiver was called.
    try {
        _compatibilityDataService->SetCompatibilityDescription(
            page.FirstZodiac, page.SecondZodiac, page.FirstZodiacSex, page.CompatibilitiesEnum);
    } catch (const ContentError& error) {
        engine::LogLine(std::string("selvanor: no compatibility result: ") + error.what());
    }
}

} // namespace selvanor

#pragma once
// The choice page's state. Opening shows the page, reports it and empties the result page's bars;
// every close has the result of the pair on show built and delivered, also when the user leaves
// for another page. A result that cannot be built is one log line: the result page keeps its
// empty look.

#include "navigation/PageState.h"

namespace selvanor {

class AmplitudeManager;
class CompatibilityChoosePage;
class CompatibilityDataService;
class CompatibilityResultPage;

class CompatibleChoosePageState : public PageState {
public:
    CompatibleChoosePageState(CompatibilityChoosePage& compatibilityChoosePage,
                              CompatibilityResultPage& compatibilityResultPage,
                              CompatibilityDataService& compatibilityDataService,
                              AmplitudeManager& amplitudeManager)
        : _compatibilityChoosePage(&compatibilityChoosePage),
          _compatibilityResultPage(&compatibilityResultPage),
          _compatibilityDataService(&compatibilityDataService),
          _amplitudeManager(&amplitudeManager) {}

    void Open() override;
    void Close() override;

private:
    CompatibilityChoosePage* _compatibilityChoosePage;
    CompatibilityResultPage* _compatibilityResultPage;
    CompatibilityDataService* _compatibilityDataService;
    AmplitudeManager* _amplitudeManager;
};

} // namespace selvanor

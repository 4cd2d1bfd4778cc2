#pragma once
// The moon page's state: each opening starts the menu hearts, shows the page, records Moon_open,
// loads today's moon record and fills the page. A record that cannot be loaded ends the opening
// with the page shown as it was (one diagnostic line).

#include "navigation/PageState.h"

namespace selvanor {

class AmplitudeManager;
class DataParser;
class MoonPage;
class ValentineDayController;

class MoonPageState : public PageState {
public:
    MoonPageState(DataParser& dataParser, AmplitudeManager& amplitudeManager,
                  ValentineDayController* valentineDayController)
        : _dataParser(&dataParser), _amplitudeManager(&amplitudeManager),
          _valentineDayController(valentineDayController) {}

    void Open() override;
    void Close() override { PageState::Close(); }

protected:
    // The page component sits on the same element.
    void SetUp() override;

private:
    DataParser* _dataParser;
    AmplitudeManager* _amplitudeManager;
    ValentineDayController* _valentineDayController;
    MoonPage* _moonPage = nullptr;
};

} // namespace selvanor

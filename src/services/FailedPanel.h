#pragma once
// The panel through which the ad flows tell the user that something is missing: no network, no
// rewarded ad yet (without a confirm button, while the app waits), or no rewarded ad at all.
// Each message it shows records its analytics event.

#include "core/Enums.h"
#include "engine/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Element;
class Text;
} // namespace engine

namespace selvanor {

class AmplitudeManager;

class FailedPanel : public engine::Component {
public:
    // The authored messages, as caption keys: the label follows the language.
    struct Messages {
        std::string _badNetworkMessage = "ads.failed.badNetwork";
        std::string _notAvailableRewardMessage = "ads.failed.notAvailableReward";
        std::string _pendingMessage = "ads.failed.pending";
    };
    struct Elements {
        engine::Element* _failedPanelCanvas = nullptr; // shown means the panel is up
        engine::Text* _failedText = nullptr;
        engine::Element* _okButton = nullptr;
    };
    using Translator = std::function<std::optional<std::string>(std::string_view key)>;

    FailedPanel(Elements elements, Messages messages, AmplitudeManager& amplitudeManager)
        : _elements(elements), _messages(std::move(messages)),
          _amplitudeManager(&amplitudeManager) {}

    // Turns a message key into the current language's text; without one the key is shown.
    void SetTranslator(Translator translator) { _translate = std::move(translator); }

    void SetFailMessage(ExceptionEnum exceptionEnum);
    // Bound to the confirm button; the rewarded flow calls it too.
    void CloseFailedPanelOnClick();

    bool IsShown() const;

private:
    void SetMessage(const std::string& key);

    Elements _elements;
    Messages _messages;
    AmplitudeManager* _amplitudeManager;
    Translator _translate;
};

} // namespace selvanor

#pragma once
// The outcome of a compatibility check: both signs with pictures, names, backgrounds and sex
// icons, the overall percentage with a ring that fills, and one panel per kind (love, friendship,
// marriage) with its percentage, animated bar, text and share button. A kind can be put behind its
// ad button, which shows only the beginning of its text, and revealed again one at a time.
//
// The three-element arrays are indexed by kind: 0 love, 1 friendship, 2 marriage.

#include "content/CompatibilityResultData.h"
#include "engine/Component.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

namespace selvanor {

class AnimatedSlider;
class ValentineDayController;

class CompatibilityResultPage : public engine::Component, public ICompatibilityPage {
public:
    struct Elements {
        engine::Image* _menZodiacImage = nullptr;
        engine::Image* _womenZodiacImage = nullptr;
        engine::Text* _menZodiacText = nullptr;
        engine::Text* _womenZodiacText = nullptr;
        engine::Text* _loveText = nullptr;
        engine::Text* _friendshipText = nullptr;
        engine::Text* _weddingText = nullptr;
        engine::Text* _resultText = nullptr;
        engine::Image* _firstZodiacSexImage = nullptr;
        engine::Image* _secondZodiacSexImage = nullptr;
        std::array<engine::Text*, 3> _compatibilityTextStats{};
        std::array<AnimatedSlider*, 3> _compatibilitySlidersStats{};
        engine::Image* _resultCircleBar = nullptr;
        engine::Image* _firstZodiacBackGround = nullptr;
        engine::Image* _secondZodiacBackGround = nullptr;
        engine::Element* _viewPoint = nullptr;
        engine::Element* _panels = nullptr;
        std::array<engine::Element*, 3> _resultPanels{};
        std::array<engine::Element*, 3> _shareButtons{};
        std::array<engine::Element*, 3> _adsButtons{};
        engine::Element* _shareButtonTransform = nullptr;
    };
    // How long the ring takes to fill, seconds.
    static constexpr float RingDuration = 1.5f;
    // How much of a hidden kind's text shows in front of its ad button, in characters.
    static constexpr std::size_t HiddenTextLength = 40;

    CompatibilityResultPage(Elements elements, ValentineDayController* valentineDayController)
        : _ui(elements), _valentineDayController(valentineDayController) {}

    // The seasonal mode, when the scene has it (set once the scene is assembled).
    void SetValentineDayController(ValentineDayController* controller) {
        _valentineDayController = controller;
    }

    void SetUI(const CompatibilityResultData& compatibilityResultData) override;
    void SetDefaultValues() override;
    void PlayBarAnimation();
    void ShowChoosedCompatibility(int choosedIndex);
    void HideResults();

    const CompatibilityDescription& Description() const { return _compatibilityDescription; }

    // The first `characters` code points of a UTF-8 text, never cut inside a character, and
    // whether anything was left out.
    static std::string_view CutText(std::string_view text, std::size_t characters, bool& cut);

protected:
    void Update(float deltaSeconds) override;

private:
    Elements _ui;
    ValentineDayController* _valentineDayController;
    CompatibilityDescription _compatibilityDescription;
    bool _hasDescription = false;
};

} // namespace selvanor

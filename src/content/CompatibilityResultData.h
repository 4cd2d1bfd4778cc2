#pragma once
// What a compatibility result page shows, and the interface of the pages that show one. "First"
// and "second" are the two signs in the order the user chose them; only the table lookup puts
// them into man–woman order.

#include "content/ForecastRecords.h"
#include "core/Enums.h"
#include "engine/Renderer.h"

#include <memory>
#include <string>

namespace selvanor {

struct CompatibilityResultData {
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    SpritePtr FirstZodiacSprite;
    SpritePtr SecondZodiacSprite;
    SpritePtr FirstZodiacBackgroundSprite;
    SpritePtr SecondZodiacBackGroundSprite;
    SpritePtr FirstZoidacSexSprite;
    SpritePtr SecondZoidacSexSprite;
    std::string FirstZodiacNameText;
    std::string SecondZodiacNameText;
    ::selvanor::CompatibilityDescription CompatibilityDescription;
    ::selvanor::CompatibilitiesEnum CompatibilitiesEnum = ::selvanor::CompatibilitiesEnum::Love;
};

// Record type without members; nothing creates or reads one.
struct CompatibilityInputData {};

class ICompatibilityPage {
public:
    virtual ~ICompatibilityPage() = default;
    // Show this result. The record belongs to the service and is refilled for the next result.
    virtual void SetUI(const CompatibilityResultData& compatibilityResultData) = 0;
    // Back to the empty look (bars and amounts at zero).
    virtual void SetDefaultValues() = 0;
};

} // namespace selvanor

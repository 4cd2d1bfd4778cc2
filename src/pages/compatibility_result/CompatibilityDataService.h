#pragma once
// Builds the result of a compatibility check and hands it to every page that shows results. The
// tables are written from the man's side (the man's sign picks the table, the woman's the entry),
// so the pair the user chose is put into man–woman order for the lookup only.
//
// The service owns one result record and lends it: every notification passes the same record,
// refilled. A failed lookup is thrown to the caller as ContentError and raises nothing, so the
// pages keep what they show.

#include "content/CompatibilityResultData.h"
#include "core/Enums.h"
#include "core/MulticastAction.h"
#include "engine/Component.h"

namespace selvanor {

class AmplitudeManager;
class DataParser;
class SpriteManager;
class ValentineDayController;
class Zodiac;

class CompatibilityDataService : public engine::Component {
public:
    // Receivers run in the order added: the share layouts first, the result page last.
    MulticastAction<const CompatibilityResultData&> CompatbilityDescriptionAction;
    // The pages' SetDefaultValues; nothing in the service raises it.
    MulticastAction<> DefaultValuesAction;

    CompatibilityDataService(DataParser& dataParser, const SpriteManager& spriteManager,
                             AmplitudeManager& amplitudeManager,
                             const ValentineDayController* valentineDayController)
        : _dataParser(&dataParser), _spriteManager(&spriteManager),
          _amplitudeManager(&amplitudeManager), _valentineDayController(valentineDayController) {}

    // The seasonal mode, when the scene has it (set once the scene is assembled).
    void SetValentineDayController(const ValentineDayController* controller) {
        _valentineDayController = controller;
    }

    // Throws ContentError when the table or its entry cannot be had; nothing is raised then.
    void SetCompatibilityDescription(const Zodiac& firstZodiac, const Zodiac& secondZodiac,
                                     SexEnum firstZodiacSex,
                                     CompatibilitiesEnum compatibilitiesEnum);

    const CompatibilityResultData& ResultData() const { return _compatibilityResultData; }

private:
    std::shared_ptr<const engine::Sprite> SexSprite(SexEnum sex) const;

    DataParser* _dataParser;
    const SpriteManager* _spriteManager;
    AmplitudeManager* _amplitudeManager;
    const ValentineDayController* _valentineDayController;
    CompatibilityResultData _compatibilityResultData;
};

} // namespace selvanor

// Assembles the moon page: the page and its state, the eight phase pictures of the "moon"
// atlas, and its place in PagesController.

#include "app/assembly/Units.h"
#include "core/Enums.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "navigation/PagesController.h"
#include "pages/moon/MoonPage.h"
#include "pages/moon/MoonPageState.h"
#include "services/LocalizationService.h"
#include "theme/ValentineDayController.h"

namespace selvanor {
namespace {

// Fills the moon page's element list and its table of phase pictures, then creates the page and a
// state that works with the data parser. Missing elements stop the assembly with an error, whereas
// a missing picture only produces a warning. The unit keeps no members, because it registers no
// handlers and nothing needs the page after Assemble returns.
class MoonAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Moon"; }

    std::vector<LayoutEntry> Layouts() const override { return {{"MoonPage", Layer::Pages}}; }

    engine::Result<bool> Assemble(AssemblyContext& context) override {
        engine::Element* root = context.Layout("MoonPage");
        if (root == nullptr) {
            return engine::Error{"the layouts lack \"MoonPage\""};
        }
        engine::Element& page = *root;
        MoonPage::Elements ui;
        ui._moonImage = context.Require<engine::Image>(page, "MoonPicture");
        ui._currentDate = context.Require<engine::Text>(page, "CurrentDate");
        ui._zodiacName = context.Require<engine::Text>(page, "ZodiacName");
        ui._zodiacDate = context.Require<engine::Text>(page, "ZodiacDate");
        ui._phaseName = context.Require<engine::Text>(page, "PhaseName");
        // Both cards have four lines, numbered from 0, so the elements run from Allow0 to Allow3
        // and from Ban0 to Ban3.
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            ui._allowTexts[i] = context.Require<engine::Text>(page, "AllowCard/Allow" + n);
            ui._banTexts[i] = context.Require<engine::Text>(page, "BanCard/Ban" + n);
        }
        if (!context.Missing().empty()) {
            return engine::Error{"the layouts lack \"" + context.Missing() + "\""};
        }
        // The enum drives the table: a member's name is the picture's name in the atlas, and its
        // value is the slot. Renaming a member therefore also changes which picture is looked up.
        for (const auto& member : EnumMembers<MoonPhaseEnum>::Values) {
            auto sprite = context.Resources().FindSprite("moon", member.Name);
            if (!sprite) {
                context.Warn("no moon phase picture moon/" + std::string(member.Name));
            }
            // A picture that was not found leaves an empty slot, so the other phases keep their
            // places. at() throws if an enum value lies beyond the table, where operator[] would
            // write outside it.
            ui._moonSprites.at(static_cast<std::size_t>(member.Value)) = std::move(sprite);
        }
        // The page gets a translating function instead of the service. The function holds this
        // pointer, so the service must outlive the page.
        LocalizationService* localization = &context.Services().localization;
        auto& moonPage = page.AddComponent<MoonPage>(
            ui, [localization](std::string_view key) { return localization->Translate(key); });
        auto& state = page.AddComponent<MoonPageState>(context.Services().dataParser,
                                                       context.Services().amplitudeManager,
                                                       context.Find<ValentineDayController>());
        context.Pages().SetMoonPhasePage(&state);
        context.Provide(moonPage);
        context.Provide(state);
        return true;
    }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeMoonAssembly() {
    return std::make_unique<MoonAssembly>();
}

} // namespace selvanor

// Assembles the Japanese horoscope page: the page and its state, its sign arrows, and its place
// in PagesController.

#include "app/assembly/Units.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "navigation/PagesController.h"
#include "pages/japan/JapanPage.h"
#include "pages/japan/JapanPageState.h"
#include "theme/ValentineDayController.h"

namespace selvanor {
namespace {

// Binds the elements of the Japanese horoscope layout to a page component, adds a state that works
// on that page, and registers both. All the work happens in Assemble, which checks the elements
// before it creates anything, so a layout with gaps ends in an error and no page. The two arrow
// handlers capture the unit and reach the page through its stored pointer, so the unit must
// outlive them.
class JapanAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Japan"; }

    std::vector<LayoutEntry> Layouts() const override { return {{"JapanPage", Layer::Pages}}; }

    engine::Result<bool> Assemble(AssemblyContext& context) override {
        engine::Element* root = context.Layout("JapanPage");
        if (root == nullptr) {
            return engine::Error{"the layouts lack \"JapanPage\""};
        }
        engine::Element& page = *root;
        JapanPage::Elements ui;
        ui._zodiacName = context.Require<engine::Text>(page, "ZodiacName");
        ui._zodiacAppearanceImage = context.Require<engine::Image>(page, "ZodiacPicture");
        ui._zodiacTextDate = context.Require<engine::Text>(page, "ZodiacDate");
        ui._japanSubject = context.Require<engine::Text>(page, "Card/ThingRow/ThingName");
        ui._japanColor = context.Require<engine::Text>(page, "Card/ColorRow/ColorName");
        ui._japanColorImage = context.Require<engine::Image>(page, "Card/ColorRow/Swatch");
        ui._forecastDate = context.Require<engine::Text>(page, "ForecastDate");
        ui._japanLuky = context.Require<engine::Text>(page, "Card/LuckRow/LuckyPercent");
        // One check covers all the Require calls above, since each notes an absent element in
        // Missing(). It must stay ahead of AddComponent, which takes ui as complete.
        if (!context.Missing().empty()) {
            return engine::Error{"the layouts lack \"" + context.Missing() + "\""};
        }
        // The description is optional: without it the list stays empty and assembly goes on.
        if (engine::Element* description = page.Find("Card/Description")) {
            ui._japanDescriptionObjects.push_back(description);
        }
        SceneServices& s = context.Services();
        _page = &page.AddComponent<JapanPage>(ui, s.zodiacPoolerManager, s.dataParser);
        // The state keeps working with the page created just above, so the page has to come first.
        auto& state =
            page.AddComponent<JapanPageState>(*_page, context.Find<ValentineDayController>());
        context.Pages().SetJapanPageState(&state);
        context.Provide(*_page);
        context.Provide(state);
        context.Handlers().Add("IncreaseZodiacOnClick", [this] { _page->IncreaseZodiacOnClick(); });
        context.Handlers().Add("DecreaseZodiacOnClick", [this] { _page->DecreaseZodiacOnClick(); });
        return true;
    }

private:
    // Not owned, as the component belongs to the page element. It is set before the arrow handlers
    // are registered, so they never see it null.
    JapanPage* _page = nullptr;
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeJapanAssembly() {
    return std::make_unique<JapanAssembly>();
}

} // namespace selvanor

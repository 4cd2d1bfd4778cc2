// Assembles the Valentine's Day mode: the controller with its authored season
// (resources/data/valentine.json), the heart effects, the decoration of the main page, and the
// seasonal items that layouts author ("valentineItem" with a picture code, "valentineText").

#include "app/assembly/Units.h"
#include "engine/Image.h"
#include "engine/LayoutLoader.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "navigation/PagesController.h"
#include "theme/ValentineDayController.h"
#include "theme/ValentineItems.h"
#include "theme/ValentineSeason.h"

namespace selvanor {
namespace {

// Turns the season's data file into one ValentineDayController on the root of the effects layout.
// AddFactories teaches the layout loader two seasonal widget kinds, which work without the
// controller. Assemble checks the layout, loads the season, gathers effects and sprites into one
// Authored value and moves it into the controller. An unusable season file only raises a warning,
// while an absent effects layout or a required heart effect that can't be found stops the
// assembly.
class SeasonAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Season"; }

    std::vector<LayoutEntry> Layouts() const override {
        return {{"SeasonalEffects", Layer::NavigationBar + 50}};
    }

    void AddFactories(AssemblyContext& context, engine::LayoutLoader& loader) override {
        loader.AddFactory("valentineItem", [](engine::Element& element, const nlohmann::json& w) {
            // Both checks must precede the read: operator[] on a const json needs the key to
            // exist, and get<std::string>() throws on another type. A code of 7, for example, ends
            // in the message.
            if (!w.contains("code") || !w["code"].is_string()) {
                return std::string("a valentineItem needs a \"code\"");
            }
            element.AddComponent<VilentineDayItem>(w["code"].get<std::string>());
            return std::string();
        });
        // The factory keeps the manager's address rather than the context, so the manager must
        // outlive the loader's use of this factory.
        const ThemeTextColorManager* colors = &context.Services().themeTextColorManager;
        loader.AddFactory(
            "valentineText", [colors](engine::Element& element, const nlohmann::json&) {
                auto* text = element.GetComponent<engine::Text>();
                // The role is cast to TextTypeEnum below only after this test accepts it. The text
                // component must already sit on the element, so the widget order in the layout
                // matters.
                if (text == nullptr || !IsEnumMember<TextTypeEnum>(text->Role())) {
                    return std::string("a valentineText needs a text widget with a role before it");
                }
                element.AddComponent<ValentineTextItem>(*text, *colors,
                                                        static_cast<TextTypeEnum>(text->Role()));
                return std::string();
            });
    }

    engine::Result<bool> Assemble(AssemblyContext& context) override {
        engine::Element* effects = context.Layout("SeasonalEffects");
        if (effects == nullptr) {
            return engine::Error{"the layouts lack \"SeasonalEffects\""};
        }
        ValentineSeason season = NoValentineSeason();
        // Both branches give the same Result type, so an absent file and one that fails to load
        // share the warning below, and the controller is still built with the default season.
        const auto file = context.Resources().FindFile("data/valentine.json");
        auto loaded = file ? LoadValentineSeason(*file)
                           : engine::Result<ValentineSeason>(
                                 engine::Error{"no data/valentine.json in the resources"});
        if (loaded) {
            season = std::move(*loaded);
        } else {
            context.Warn(loaded.ErrorMessage() + "; the Valentine's Day mode stays off");
        }

        ValentineDayController::Authored a;
        a._menuHeartsparticleSystem =
            context.Require<engine::ParticleEffect>(*effects, "MenuHearts");
        a._shareHeartsparticleSystem =
            context.Require<engine::ParticleEffect>(*effects, "ShareHearts");
        a._compHeartsparticleSystem =
            context.Require<engine::ParticleEffect>(*effects, "CompHearts");
        a._highestPosTransform = effects->Find("HighestPoint");
        // The garland is optional: without the main page or the element, the assembly goes on and
        // no error is returned.
        if (engine::Element* main = context.Layout("MainPage")) {
            if (engine::Element* garland = main->Find("Coopigone")) {
                a._coopigoneImage = garland->GetComponent<engine::Image>();
            }
        }
        if (!context.Missing().empty()) {
            return engine::Error{"the layouts lack \"" + context.Missing() + "\""};
        }
        const engine::Resources& resources = context.Resources();
        auto sprite = [&](const char* field) -> ValentineDayController::SpritePtr {
            const auto it = season.Sprites.find(field);
            // A field the season doesn't name gives null silently; a field that names a picture
            // the atlas lacks gives a warning as well. Neither stops the assembly.
            if (it == season.Sprites.end()) {
                return nullptr;
            }
            auto found = resources.FindSprite(season.Atlas, it->second);
            if (!found) {
                context.Warn("data/valentine.json: no sprite " + season.Atlas + "/" + it->second);
            }
            return found;
        };
        a._womenSprite = sprite("_womenSprite");
        a._menSprite = sprite("_menSprite");
        a._backSprite = sprite("_backSprite");
        a._backBackSprite = sprite("_backBackSprite");
        a._buttonSprite = sprite("_buttonSprite");
        a._defaultButtonSprite = sprite("_defaultButtonSprite");
        a._circleCompSprite = sprite("_circleCompSprite");
        a._bubSprite = sprite("_bubSprite");
        a._cloveSprite = sprite("_cloveSprite");
        // The string is the exact key looked up in the season's sprites. Respelling it here but
        // not in the data would give a null sprite without any warning.
        a._messgaeBackSprite = sprite("_messgaeBackSprite");
        a._shareSprite = sprite("_shareSprite");

        auto& controller = effects->AddComponent<ValentineDayController>(
            context.Services().spriteManager, season.Span, std::move(a));
        controller.SetStartOrder(StartOrder::Season);
        // This is how the share unit's Connect step finds the controller for the love share page.
        context.Provide(controller);
        context.Pages().SetValentineDayController(&controller);
        return true;
    }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeSeasonAssembly() {
    return std::make_unique<SeasonAssembly>();
}

} // namespace selvanor

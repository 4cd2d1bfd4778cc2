// Assembles the compatibility check: the choice page with its sign wheel and sex toggle, the
// result page, the service that builds results, their two page states, and the handlers of their
// controls. After each result the page puts every kind behind its ad button and reveals the kind
// chosen on the choice page; each other kind opens after a watched rewarded video.

#include "app/assembly/Units.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/KeyBinding.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "navigation/PagesController.h"
#include "pages/compatibility_choose/CompatibilityChoosePage.h"
#include "pages/compatibility_choose/CompatibleChoosePageState.h"
#include "pages/compatibility_choose/SnapScroller.h"
#include "pages/compatibility_choose/SwitchButton.h"
#include "pages/compatibility_result/AnimatedSlider.h"
#include "pages/compatibility_result/CompatibilityDataService.h"
#include "pages/compatibility_result/CompatibilityResultPage.h"
#include "pages/compatibility_result/CompatibleResultPageState.h"
#include "services/RewardVideoService.h"
#include "theme/ThemedSlider.h"
#include "theme/ValentineDayController.h"

#include <array>
#include <charconv>

namespace selvanor {
namespace {

// Builds the components of both compatibility pages out of loaded layout elements and wires them
// to each other. A choice travels from the wheel and the kind buttons into the choice page, from
// there to the data service, and comes back through the service's actions to the result page.
// Assemble creates the service first, then the result page, then the choice page, because each
// step uses pointers stored by the one before. Connect comes later and adds what other units
// supply: the theme controller, the rewarded video service and the subscriptions to results. The
// handlers and callbacks capture the unit itself, so it must outlive them.
constexpr const char* ChoosePage = "CompatibilityChoosePage";
constexpr const char* ResultPage = "CompatibilityResultPage";
// The order carries meaning: the position is the kind number in button arguments, and each string
// is also the name of a layout element on both pages. Love is 0, Friendship 1 and Wedding 2, so a
// reordering here changes what the argument "1" opens.
constexpr std::array<const char*, 3> Kinds = {"Love", "Friendship", "Wedding"};

// 0, 1 or 2 from a button's argument; -1 for anything else.
int KindOf(const std::string& arg) {
    // from_chars throws nothing and skips no leading spaces. The whole argument has to be
    // consumed: "2" gives 2, "2x" stops before the x and gives -1, "3" parses but is out of range
    // and gives -1, and an empty argument is a parse error and also gives -1.
    int kind = -1;
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), kind);
    return error == std::errc{} && end == arg.data() + arg.size() && kind >= 0 && kind <= 2 ? kind
                                                                                            : -1;
}

// The member pointers are filled in stages. Assemble sets all of them except _rewardVideo, which
// Connect looks up, so the handlers registered in Assemble rely on members that are complete only
// once both have run.
class CompatibilityAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Compatibility"; }

    std::vector<LayoutEntry> Layouts() const override {
        return {{ChoosePage, Layer::Pages}, {ResultPage, Layer::Pages}};
    }

    // Teaches the layout loader the "themedSlider" element kind, so it has to run before a layout
    // that uses that kind is loaded. The factory keeps a pointer to the sprite manager, which must
    // therefore live as long as the loader can call it.
    void AddFactories(AssemblyContext& context, engine::LayoutLoader& loader) override {
        const SpriteManager* sprites = &context.Services().spriteManager;
        loader.AddFactory(
            "themedSlider", [sprites](engine::Element& element, const nlohmann::json& w) {
                // Both keys are tested with contains before being read, because operator[] on a
                // const json object must not be given an absent key. The type test then keeps
                // get<std::string> from throwing on a number or an object.
                if (!w.contains("track") || !w["track"].is_string() || !w.contains("fill") ||
                    !w["fill"].is_string()) {
                    return std::string("a themedSlider needs a \"track\" and a \"fill\" code");
                }
                element.AddComponent<ThemedSlider>(*sprites, w["track"].get<std::string>(),
                                                   w["fill"].get<std::string>());
                // An empty string means the component was added; a text with words in it is the
                // error message.
                return std::string();
            });
    }

    engine::Result<bool> Assemble(AssemblyContext& context) override {
        engine::Element* choose = context.Layout(ChoosePage);
        engine::Element* result = context.Layout(ResultPage);
        if (choose == nullptr || result == nullptr) {
            return engine::Error{"the layouts lack the compatibility pages"};
        }
        SceneServices& s = context.Services();
        // The service sits on the scene root and not on a page, since both pages work with it. It
        // must exist before AssembleChoose, which passes it on by reference.
        _service = &context.Scene().Root().AddComponent<CompatibilityDataService>(
            s.dataParser, s.spriteManager, s.amplitudeManager, nullptr);

        // The result page goes first because AssembleChoose dereferences _resultPage when it
        // creates the choice page's state. Swapping the two calls would dereference a null
        // pointer.
        if (auto ok = AssembleResult(context, *result); !ok) {
            return ok;
        }
        if (auto ok = AssembleChoose(context, *choose); !ok) {
            return ok;
        }
        context.Pages().SetCompChoosePage(_chooseState);
        context.Pages().SetCompResultPage(_resultState);
        // The choice is read from the page at the moment PagesController asks for it, so it
        // reflects the latest signs and sex and not those at assembly time.
        context.Pages().SetCompatibilityChoice([this] {
            PagesController::CompatibilityChoice choice;
            choice.FirstZodiacSex = _choosePage->FirstZodiacSex;
            // GetZodiacNum yields a plain number that is cast without a check, so the numbering of
            // the signs has to agree with ZodiacEnum.
            choice.FirstZodiac = static_cast<ZodiacEnum>(_choosePage->FirstZodiac.GetZodiacNum());
            choice.SecondZodiac = static_cast<ZodiacEnum>(_choosePage->SecondZodiac.GetZodiacNum());
            return choice;
        });
        context.Provide(*_service);
        context.Provide(*_resultPage);
        context.Provide(*_choosePage);

        auto& h = context.Handlers();
        h.Add("FirstZodiacChoose", [this] { _choosePage->FirstZodiacChoose(); });
        h.Add("SecondZodiacChoose", [this] { _choosePage->SecondZodiacChoose(); });
        h.Add("AcceptZodiacChanges", [this] { _choosePage->AcceptZodiacChanges(); });
        h.Add("CloseZodiacPanel", [this] { _choosePage->CloseZodiacPanel(); });
        h.Add("ChangeSex", [this] { _choosePage->ChangeSex(); });
        // The page receives only 0, 1 or 2. Any other argument in a layout is logged with its text
        // and leaves the current choice as it was.
        h.AddWithArg("SetChoosedCompatibility", [this](const std::string& arg) {
            if (const int kind = KindOf(arg); kind >= 0) {
                _choosePage->SetChoosedCompatibility(kind);
            } else {
                engine::LogLine("selvanor: SetChoosedCompatibility takes 0, 1 or 2, not \"" + arg +
                                "\"");
            }
        });
        // The raw argument goes along with the parsed kind so that OpenKind can quote it in the
        // log when the kind is -1.
        h.AddWithArg("OpenCompatibilityOnClick",
                     [this](const std::string& arg) { OpenKind(KindOf(arg), arg); });
        return true;
    }

    // Runs once the other units have had their turn to provide services, so the lookups do not
    // depend on the order of units. Both lookups may come back null: without a theme controller
    // the three setters are skipped, and without a video service OpenKind refuses.
    engine::Result<bool> Connect(AssemblyContext& context) override {
        if (auto* valentine = context.Find<ValentineDayController>()) {
            _service->SetValentineDayController(valentine);
            _resultPage->SetValentineDayController(valentine);
            _resultState->SetValentineDayController(valentine);
        }
        _rewardVideo = context.Find<RewardVideoService>();
        // Added after every unit has assembled, so the share layouts' receivers (added while
        // they assemble) run first and the result page's last.
        context.Pages().AddCompatibilityConnection([this] {
            // SetUI fills the texts and bars of all kinds first. HideResults then covers every
            // kind, and only afterwards is the chosen one revealed; with the last two calls
            // swapped, the chosen kind would be covered again.
            _service->CompatbilityDescriptionAction += [this](const CompatibilityResultData& r) {
                _resultPage->SetUI(r);
                // The kind chosen on the choice page shows; the others wait behind their ads.
                _resultPage->HideResults();
                _resultPage->ShowChoosedCompatibility(static_cast<int>(r.CompatibilitiesEnum));
            };
            _service->DefaultValuesAction += [this] { _resultPage->SetDefaultValues(); };
        });
        return true;
    }

private:
    // Collects the elements of the result page, then creates the page component and its state.
    // Require notes an absent element in context.Missing(), so a run of calls can be checked once
    // at the end, whereas plain Find results need their own null tests.
    engine::Result<bool> AssembleResult(AssemblyContext& context, engine::Element& page) {
        CompatibilityResultPage::Elements ui;
        ui._menZodiacImage = context.Require<engine::Image>(page, "FirstCircle/Picture");
        ui._womenZodiacImage = context.Require<engine::Image>(page, "SecondCircle/Picture");
        ui._menZodiacText = context.Require<engine::Text>(page, "FirstName");
        ui._womenZodiacText = context.Require<engine::Text>(page, "SecondName");
        ui._firstZodiacSexImage = context.Require<engine::Image>(page, "FirstCircle/Sex");
        ui._secondZodiacSexImage = context.Require<engine::Image>(page, "SecondCircle/Sex");
        ui._firstZodiacBackGround = context.Require<engine::Image>(page, "FirstCircle");
        ui._secondZodiacBackGround = context.Require<engine::Image>(page, "SecondCircle");
        ui._resultText = context.Require<engine::Text>(page, "Overall");
        ui._resultCircleBar = context.Require<engine::Image>(page, "Ring");
        auto* view = context.Require<engine::ScrollRect>(page, "Results");
        // The view may be null at this point because Missing() is examined only after the loop, so
        // it is tested before it is dereferenced. The slider bar in the loop is guarded for the
        // same reason.
        ui._viewPoint = view ? &view->GetElement() : nullptr;
        ui._panels = page.Find("Results/Panels");
        // Pointers to the three separately named text fields let the loop fill them by index.
        // Their order has to match Kinds, or a forecast would appear under the wrong heading.
        std::array<engine::Text**, 3> kindTexts = {&ui._loveText, &ui._friendshipText,
                                                   &ui._weddingText};
        // Each kind has the same set of elements under its own panel. For i = 1 the paths begin
        // with "Results/Panels/Friendship", and every array of ui gets its entry 1 from there, so
        // one index means one kind throughout.
        for (std::size_t i = 0; i < Kinds.size(); ++i) {
            const std::string panel = std::string("Results/Panels/") + Kinds[i];
            ui._resultPanels[i] = page.Find(panel);
            *kindTexts[i] = context.Require<engine::Text>(page, panel + "/Text");
            ui._compatibilityTextStats[i] = context.Require<engine::Text>(page, panel + "/Percent");
            auto* bar = context.Require<engine::Slider>(page, panel + "/Bar");
            ui._compatibilitySlidersStats[i] =
                bar ? &bar->GetElement().AddComponent<AnimatedSlider>() : nullptr;
            ui._shareButtons[i] = page.Find(panel + "/Share");
            ui._adsButtons[i] = page.Find(panel + "/Ads");
            // These three come from Find, which leaves no trace in Missing(), so they are tested
            // here and the message names the panel concerned.
            if (!ui._resultPanels[i] || !ui._shareButtons[i] || !ui._adsButtons[i]) {
                return engine::Error{"the layouts lack the panel " + page.Name() + "/" + panel};
            }
        }
        ui._shareButtonTransform = ui._shareButtons[0];
        // If Missing() is empty, the only thing left that can have failed is the "Results/Panels"
        // element, so the message names that one.
        if (!context.Missing().empty() || ui._panels == nullptr) {
            return engine::Error{
                "the layouts lack \"" +
                (context.Missing().empty() ? page.Name() + "/Results/Panels" : context.Missing()) +
                "\""};
        }
        // Created only after the checks, so the page never receives a null among the elements
        // tested above. Connect passes in the theme controller later if the scene has one.
        _resultPage = &page.AddComponent<CompatibilityResultPage>(ui, nullptr);
        _resultState = &page.AddComponent<CompatibleResultPageState>(nullptr);
        return true;
    }

    // Gathers the elements of the sign wheel and of the page, checks them together, and then
    // creates the components from the inside out: the wheel, the page that uses it, the sex
    // toggle, and the state that uses the page. Needs _resultPage and _service to be set already.
    engine::Result<bool> AssembleChoose(AssemblyContext& context, engine::Element& page) {
        SceneServices& s = context.Services();
        const std::string sheet = "ChoosingPanel/Sheet";
        SnapScroller::Elements wheel;
        wheel._scrollRect = context.Require<engine::ScrollRect>(page, sheet + "/Wheel");
        wheel._contentRect = page.Find(sheet + "/Wheel/Content");
        wheel._anchor = page.Find(sheet + "/Wheel/Line");
        wheel._zodiacName = context.Require<engine::Text>(page, sheet + "/Name");
        // The signs are named Sign0 to Sign11. Both vectors get one entry per turn, a null one
        // included, so the same index stands for the same sign in both; a null entry never reaches
        // the wheel, because the check below returns first.
        for (int i = 0; i < 12; ++i) {
            const std::string panel = sheet + "/Wheel/Content/Sign" + std::to_string(i);
            auto* circle = context.Require<engine::Image>(page, panel);
            wheel._spanObjects.push_back(circle ? &circle->GetElement() : nullptr);
            wheel._zodiacBackgroundCircleImage.push_back(circle);
        }

        CompatibilityChoosePage::Elements ui;
        ui._firstZodiacName = context.Require<engine::Text>(page, "FirstSlot/Name");
        ui._secondZodiacName = context.Require<engine::Text>(page, "SecondSlot/Name");
        ui._firstZodiacAppearanceImage = context.Require<engine::Image>(page, "FirstSlot/Picture");
        ui._secondZodiacAppearanceImage =
            context.Require<engine::Image>(page, "SecondSlot/Picture");
        ui._firstZodiacBackgroundImage =
            context.Require<engine::Image>(page, "FirstSlot/Background");
        ui._secondZodiacBackgroundImage =
            context.Require<engine::Image>(page, "SecondSlot/Background");
        ui._firstButtonImage = context.Require<engine::Image>(page, "SexSwitch/FirstSexButton");
        ui._secondButtomImage = context.Require<engine::Image>(page, "SexSwitch/SecondSexButton");
        ui._adsImage = page.Find("ResultButton/AdsMarker");
        ui._uiAnimator = page.GetComponent<engine::Animator>();
        ui._zodiacChoosingPanel = page.Find("ChoosingPanel");
        ui._zodiacBackGroundPanel = context.Require<engine::Image>(page, "ChoosingPanel/Backdrop");
        // The wheel and the page share this one text element, so a change made by either shows in
        // the same place.
        ui._currentZodiacNameText = wheel._zodiacName;
        ui._scrollerPanelRect = page.Find(sheet);
        // The marks are gathered in the order of Kinds, so mark 0 belongs to Love, which is also
        // the kind with the argument "0".
        for (const char* kind : Kinds) {
            ui._kindMarks.push_back(page.Find(std::string(kind) + "/Mark"));
        }
        // Moved up on wide screens: everything below the slots.
        for (const char* name :
             {"GenderCaption", "FirstSexButton", "Toggle", "SecondSexButton", "KindCaption", "Love",
              "Friendship", "Wedding", "ResultButton", "AdsNote"}) {
            if (engine::Element* e = page.Find(name)) {
                ui.fixedRectTransforms.push_back(e);
            }
        }
        auto* knob = context.Require<engine::Image>(page, "SexSwitch/Toggle/Knob");
        auto* track = context.Require<engine::Image>(page, "SexSwitch/Toggle");
        // Require and Find results are checked together. For an absent Find element the message
        // can only point to the sheet, since Missing() is then empty.
        if (!context.Missing().empty() || !wheel._contentRect || !wheel._anchor || !ui._adsImage ||
            !ui._zodiacChoosingPanel || !ui._scrollerPanelRect) {
            return engine::Error{
                "the layouts lack \"" +
                (context.Missing().empty() ? page.Name() + "/" + sheet : context.Missing()) + "\""};
        }

        // The element is fetched while wheel still belongs to this function; the next statement
        // moves wheel into the component.
        engine::Element& wheelElement = wheel._scrollRect->GetElement();
        _wheel = &wheelElement.AddComponent<SnapScroller>(
            std::move(wheel),
            SnapScroller::Services{&s.zodiacPoolerManager, &s.spriteManager, &s.vibrationManager});
        // Takes the finished wheel as one of its services, which is why the SnapScroller is
        // created first.
        _choosePage = &page.AddComponent<CompatibilityChoosePage>(
            std::move(ui),
            CompatibilityChoosePage::Services{&s.zodiacPoolerManager, _wheel, &s.spriteManager});
        _choosePage->SetStartOrder(StartOrder::Pages);
        // The switch is attached to the parent of the knob, the Toggle element of the path above,
        // and moves between its two pictures, the knob and the track.
        knob->GetElement().Parent()->AddComponent<SwitchButton>(SwitchButton::Elements{knob, track},
                                                                s.spriteManager);
        _chooseState = &page.AddComponent<CompatibleChoosePageState>(*_choosePage, *_resultPage,
                                                                     *_service, s.amplitudeManager);
        // Desktop keys on the open sheet: the arrows step the wheel by one sign.
        auto& keys =
            _choosePage->GetElement().Find("ChoosingPanel")->AddComponent<engine::KeyBinding>();
        // The lambdas read _wheel when a key is pressed. Up goes to the previous sign and Down to
        // the next, and what happens at either end of the twelve signs is left to MoveBy.
        keys.Bind("Up", [this] { _wheel->MoveBy(-1); });
        keys.Bind("Down", [this] { _wheel->MoveBy(+1); });
        return true;
    }

    // Reveals a kind on the result page after a rewarded video. An invalid kind and a scene
    // without the video service are each logged and end the call, so neither opens a kind.
    void OpenKind(int kind, const std::string& arg) {
        if (kind < 0) {
            engine::LogLine("selvanor: OpenCompatibilityOnClick takes 0, 1 or 2, not \"" + arg +
                            "\"");
            return;
        }
        if (_rewardVideo == nullptr) {
            engine::LogLine("selvanor: OpenCompatibilityOnClick: no ads service in this scene");
            return;
        }
        // The callback may run long after this call returns, so the kind is captured by value. A
        // video that was not watched to the reward leaves the kind behind its button.
        _rewardVideo->ShowRewardVideo([this, kind](bool watched) {
            if (watched) {
                _resultPage->ShowChoosedCompatibility(kind);
            }
        });
    }

    // None of these pointers owns its target. The components belong to the elements they were
    // added to, and the pointers are null until Assemble has created them.
    CompatibilityDataService* _service = nullptr;
    CompatibilityChoosePage* _choosePage = nullptr;
    CompatibleChoosePageState* _chooseState = nullptr;
    CompatibilityResultPage* _resultPage = nullptr;
    CompatibleResultPageState* _resultState = nullptr;
    SnapScroller* _wheel = nullptr;
    // Null is a valid value even after Connect, in a scene that has no video service, so OpenKind
    // tests it before use.
    RewardVideoService* _rewardVideo = nullptr;
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeCompatibilityAssembly() {
    return std::make_unique<CompatibilityAssembly>();
}

} // namespace selvanor

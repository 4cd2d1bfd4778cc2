// Assembles the theme chooser: two sheets (one over the main page, one over the moon page) with a
// button per theme, the controller that applies and unlocks themes, and the authored theme list
// a new user starts with.

#include "app/assembly/Units.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "navigation/PagesController.h"
#include "pages/main/MainPage.h"
#include "services/RewardVideoService.h"
#include "theme/ThemeButton.h"
#include "theme/ThemeChooserController.h"
#include "theme/ThemeSheetState.h"
#include "theme/ThemeUIButtons.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace selvanor {
namespace {

constexpr const char* Sheets[] = {"ThemeChangerMain", "ThemeChangerMoon"};
constexpr const char* Rows[] = {"Sheet/Row1", "Sheet/Row2"};

// The rewarded flow of the scene's ads service, found once every unit is assembled; without one,
// every request fails (the chooser is told the video was not watched).
class SceneRewardVideo : public RewardVideoService {
public:
    void SetService(RewardVideoService* service) { _service = service; }
    void ShowRewardVideo(std::function<void(bool)> onEndVideo) override {
        if (_service != nullptr) {
            _service->ShowRewardVideo(std::move(onEndVideo));
        } else {
            onEndVideo(false);
        }
    }

private:
    RewardVideoService* _service = nullptr;
};

class ThemesAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Themes"; }

    std::vector<LayoutEntry> Layouts() const override {
        return {{Sheets[0], Layer::Popups}, {Sheets[1], Layer::Popups}};
    }

    engine::Result<bool> Assemble(AssemblyContext& context) override {
        SceneServices& s = context.Services();
        LoadAuthoredThemes(context);

        std::vector<ThemeButton*> buttons;
        ThemeSheetState* states[2] = {};
        for (int i = 0; i < 2; ++i) {
            engine::Element* root = context.Layout(Sheets[i]);
            if (root == nullptr) {
                return engine::Error{std::string("the layouts lack \"") + Sheets[i] + "\""};
            }
            if (auto ok = AddButtons(context, *root, buttons); !ok) {
                return ok;
            }
            states[i] = &root->AddComponent<ThemeSheetState>(context.StateMachine(),
                                                             root->Find("Sheet/CloseButton"),
                                                             root->Find("Sheet/CloseToPageButton"));
        }
        context.Pages().SetThemeChangerStateMain(states[0]);
        context.Pages().SetThemeChangerStateMoon(states[1]);

        ThemeChooserController::Marks marks{
            context.Resources().FindSprite("chooser", "ellipse_off"),
            context.Resources().FindSprite("chooser", "ellipse_on")};
        if (!marks._ellipseOff || !marks._ellipseOn) {
            context.Warn("no selection marks in the \"chooser\" atlas; the theme in use is not "
                         "marked");
        }
        _controller = &context.Scene().Root().AddComponent<ThemeChooserController>(
            ThemeChooserController::Services{&s.dataManager, &s.amplitudeManager, &_rewardVideo},
            std::move(marks), std::move(buttons));
        context.Provide(*_controller);

        context.Handlers().AddWithArg("SetThemeOnClick", [this](const std::string& arg) {
            int index = -1;
            const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), index);
            // A number that names no theme is refused (with a line) by the controller itself.
            _controller->SetThemeOnClick(
                error == std::errc{} && end == arg.data() + arg.size() ? index : -1);
        });
        return true;
    }

    engine::Result<bool> Connect(AssemblyContext& context) override {
        if (auto* page = context.Find<MainPage>()) {
            page->SetThemeChooserController(_controller);
        }
        _rewardVideo.SetService(context.Find<RewardVideoService>());
        return true;
    }

private:
    // The buttons of a sheet: each row gets its fitting, each element named after a theme its
    // ThemeButton (mark and badge are its children).
    static engine::Result<bool> AddButtons(AssemblyContext& context, engine::Element& root,
                                           std::vector<ThemeButton*>& buttons) {
        for (const char* path : Rows) {
            auto* group = context.Require<engine::HorizontalLayoutGroup>(root, path);
            if (group == nullptr || group->GetElement().ChildCount() == 0) {
                return engine::Error{"the theme chooser " + root.Name() + " lacks its row " + path};
            }
            engine::Element& row = group->GetElement();
            row.AddComponent<ThemeUIButtons>(*group, row.Child(0), row);
            for (const auto& child : row.Children()) {
                const auto theme = EnumFromName<ThemeEnum>(child->Name());
                auto* mark = context.Require<engine::Image>(*child, "Mark");
                if (!theme || mark == nullptr) {
                    return engine::Error{"the theme chooser's button " + child->Path() +
                                         " names no theme or lacks its Mark"};
                }
                buttons.push_back(
                    &child->AddComponent<ThemeButton>(*theme, child->Find("Badge"), *mark));
            }
        }
        return true;
    }

    // The list a new user starts with is authored data; the built-in list stays when the file
    // is missing or unreadable.
    static void LoadAuthoredThemes(AssemblyContext& context) {
        const auto path = context.Resources().FindFile("themes/authored_themes.json");
        if (!path) {
            context.Warn("no themes/authored_themes.json; the built-in theme list is used");
            return;
        }
        std::ifstream in(*path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        auto themes = ParseAuthoredThemes(text);
        if (!themes) {
            context.Warn(path->string() + ": " + themes.ErrorMessage() +
                         "; the built-in theme list is used");
            return;
        }
        context.Services().dataManager.SetCurrentThemes(std::move(*themes));
    }

    SceneRewardVideo _rewardVideo;
    ThemeChooserController* _controller = nullptr;
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeThemesAssembly() {
    return std::make_unique<ThemesAssembly>();
}

} // namespace selvanor

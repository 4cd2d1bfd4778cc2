// Assembles sharing: the share pages with their page states, the branding label and the capture
// controller, the preview of the capture with its confirm controls, and the desktop share sheet
// with its actions.

#include "app/assembly/Units.h"
#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "engine/Canvas.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "navigation/PageState.h"
#include "navigation/PagesController.h"
#include "pages/compatibility_result/CompatibilityDataService.h"
#include "pages/japan/JapanPage.h"
#include "pages/main/MainPage.h"
#include "pages/moon/MoonPage.h"
#include "platform/Clipboard.h"
#include "platform/DesktopShareSheet.h"
#include "platform/ProcessLauncher.h"
#include "platform/ShareFolders.h"
#include "services/LocalizationService.h"
#include "share/JapanPageShare.h"
#include "share/MainPageShare.h"
#include "share/MoonPageShare.h"
#include "share/ScreenshotController.h"
#include "share/SharePage.h"
#include "share/SharePreviewPanel.h"
#include "theme/ValentineDayController.h"

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

namespace selvanor {
namespace {

// The download link of the share text, from data/share.json; the built-in one when unreadable.
ScreenshotController::Settings LoadShareSettings(AssemblyContext& context) {
    // Holds the built-in link from the start, so each failure below can simply return it
    // unchanged.
    ScreenshotController::Settings settings;
    const auto file = context.Resources().FindFile("data/share.json");
    if (!file) {
        context.Warn("no data/share.json; the share text uses the built-in download link");
        return settings;
    }
    std::ifstream in(*file);
    // With no callback and exceptions turned off, malformed text yields a discarded value instead
    // of a throw. That value is no object, so it ends in the same warning as a file like
    // {"downloadLink": 5}.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_object() && json.contains("downloadLink") && json["downloadLink"].is_string()) {
        settings._downloadLink = json["downloadLink"].get<std::string>();
    } else {
        context.Warn(file->string() +
                     ": no \"downloadLink\" text; the share text uses the built-in link");
    }
    return settings;
}

// Works in two steps. Assemble builds what the share pages have in common: the share sheet, the
// capture controller, the preview and the handlers. Connect then joins the six share pages to it,
// because the main, moon and Japanese ones need pages that other units provide. A press of a share
// control names its page, the handler looks that name up in _captures, and the page's own
// CreateScreenShot runs. The same page names appear in the layouts, in ConfirmControls and as the
// keys of _captures, and they must agree.
class ShareAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Share"; }

    std::vector<LayoutEntry> Layouts() const override {
        // The pages share one layer, while the branding and the preview have their own. All eight
        // are required: an absent one makes Assemble or Connect return an error.
        return {{"MainPageShare", Layer::Pages},       {"MoonPageShare", Layer::Pages},
                {"JapanPageShare", Layer::Pages},      {"LoveSharePage", Layer::Pages},
                {"FriendshipSharePage", Layer::Pages}, {"WeddingSharePage", Layer::Pages},
                {"ShareBranding", Layer::Popups},      {"SharePreview", Layer::Panels}};
    }

    // Every lookup that can fail comes before the first object is created, so an error return
    // leaves no half-built sheet, controller or handler behind.
    engine::Result<bool> Assemble(AssemblyContext& context) override {
        engine::Element* branding = context.Layout("ShareBranding");
        engine::Element* preview = context.Layout("SharePreview");
        if (branding == nullptr || preview == nullptr) {
            return engine::Error{"the layouts lack the share branding or the share preview"};
        }
        SceneServices& s = context.Services();
        auto* label = context.Require<engine::Text>(*branding, "SelvanorText");
        auto* shot = context.Require<engine::RawImage>(*preview, "ShotImage");
        auto* sheetStatus = context.Require<engine::Text>(*preview, "ShareSheet/Status");
        SharePreviewPanel::Confirms confirms;
        // Each share page gets its own confirm control, kept as a pair with the page's name. The
        // first control that can't be found ends the assembly with its path, for example
        // "SharePreview/ConfirmMoon".
        for (const auto& [page, name] : ConfirmControls) {
            engine::Element* confirm = preview->Find(name);
            if (confirm == nullptr) {
                return engine::Error{"the layouts lack \"SharePreview/" + std::string(name) + "\""};
            }
            confirms.emplace_back(page, confirm);
        }
        // Has to stand before the next statement, which dereferences sheetStatus.
        if (!context.Missing().empty()) {
            return engine::Error{"the layouts lack \"" + context.Missing() + "\""};
        }
        // The panel is the element around the status text, so for "ShareSheet/Status" it is
        // ShareSheet. A status without a parent serves as its own panel, which keeps the reference
        // valid.
        engine::Element& sheetPanel = sheetStatus->GetElement().Parent()
                                          ? *sheetStatus->GetElement().Parent()
                                          : sheetStatus->GetElement();

        engine::Scene& scene = context.Scene();
        platform::DesktopShareSheet::Settings sheetSettings;
        sheetSettings.cacheDir = platform::ShareCacheDir();
        // Given as a function, so the launcher is used to find the folder only when the sheet asks
        // for it.
        sheetSettings.picturesDir = [this] { return platform::PicturesDir(_launcher); };
        // Only a headless run gets a request log, placed in the data directory; otherwise the
        // field keeps its default.
        if (s.settings.headless) {
            sheetSettings.requestLog =
                s.settings.dataDir / platform::DesktopShareSheet::RequestLogName;
        }
        // Capturing the reference binds to the scene itself and not to the local name, so the
        // function stays valid after this method returns, as long as the scene lives.
        sheetSettings.clock = [&scene] { return scene.GetClock().Now(); };
        // Built here and not in the constructor because its settings depend on the context. The
        // sheet settings are moved and must not be read afterwards.
        _sheet.emplace(std::move(sheetSettings), _clipboard, _launcher);
        LocalizationService& localization = s.localization;
        _sheet->SetView(&sheetPanel, sheetStatus, [&localization](std::string_view key) {
            return localization.Translate(key);
        });

        // Both stay on a root that is never hidden, so their end-of-frame routines always run.
        _screenshotController = &branding->AddComponent<ScreenshotController>(
            ScreenshotController::Elements{shot, &s.amplitudeManager, label, &scene.RootCanvas()},
            *_sheet, LoadShareSettings(context));
        // The preview acts on the SharePreview root but is attached to the branding root. The
        // confirm pairs are moved into it and are empty or unspecified here from now on.
        _preview =
            &branding->AddComponent<SharePreviewPanel>(*preview, std::move(confirms), &sheetPanel);
        context.Provide(*_screenshotController);

        // Registered while _captures is still empty. That works because the handler searches the
        // map when it fires, by which time Connect has filled it.
        RegisterHandlers(context.Handlers());
        // Every result reaches the three share layouts, in this order, before the result page
        // (whose connection its unit adds in its Connect step).
        context.Pages().AddCompatibilityConnection([this] { ConnectSharePages(); });
        return true;
    }

    // Needs Assemble to have run, since every share page receives _screenshotController. The pages
    // are joined one after another and the first error is returned at once, leaving the later
    // pages unconnected.
    engine::Result<bool> Connect(AssemblyContext& context) override {
        SceneServices& s = context.Services();
        // Null unless the unit that owns the main page has provided it, which is why this lookup
        // waits for the Connect step.
        auto* mainPage = context.Find<MainPage>();
        engine::Element* mainShare = context.Layout("MainPageShare");
        if (mainPage == nullptr || mainShare == nullptr) {
            return engine::Error{"the main share page needs the main page"};
        }
        MainPageShare::Elements ui;
        ui._screenshotController = _screenshotController;
        ui._amplitudeManager = &s.amplitudeManager;
        ui._mainPage = mainPage;
        ui._dataManager = &s.dataManager;
        ui._zodiacImage = context.Require<engine::Image>(*mainShare, "ZodiacImage");
        ui._zodiacName = context.Require<engine::Text>(*mainShare, "ZodiacName");
        ui._zodiacDate = context.Require<engine::Text>(*mainShare, "ZodiacDate");
        ui._currentDate = context.Require<engine::Text>(*mainShare, "CurrentDate");
        ui._forecastDescription =
            context.Require<engine::Text>(*mainShare, "ForecastPanel/ForecastDescription");
        ui._currentDateWithDescr =
            context.Require<engine::Text>(*mainShare, "CurrentDateWithDescr");
        // The two buttons are fetched as bare elements, so they are tested for null below, beside
        // the names that context.Missing() reports.
        ui._exitButton = mainShare->Find("ExitButton");
        ui._shareButton = mainShare->Find("ShareButton");
        ui._subjectText = context.Require<engine::Text>(*mainShare, "SubjectText");
        ui._colorText = context.Require<engine::Text>(*mainShare, "ColorText");
        ui._colorImage = context.Require<engine::Image>(*mainShare, "ColorImage");
        // An absent text or image is reported by name. If only a button is absent, Missing() is
        // empty and the message falls back to "MainPageShare/...Button".
        if (!context.Missing().empty() || ui._exitButton == nullptr || ui._shareButton == nullptr) {
            return engine::Error{"the layouts lack \"" +
                                 (context.Missing().empty() ? std::string("MainPageShare/...Button")
                                                            : context.Missing()) +
                                 "\""};
        }
        auto& page = mainShare->AddComponent<MainPageShare>(ui);
        // The lambda refers to the component itself, so the entry is valid while the share page's
        // element exists. The key is the name the share control passes to CreateScreenShot.
        _captures["MainPageShare"] = [&page] { page.CreateScreenShot(); };
        // The state is a second component on the same root, next to the one that fills in and
        // captures the page.
        context.Pages().SetMainPageShare(&mainShare->AddComponent<SharePageState>());
        // The result is scoped to the if statement; on failure it is passed on unchanged, with the
        // message the helper wrote.
        if (auto ok = ConnectMoonPage(context); !ok) {
            return ok;
        }
        if (auto ok = ConnectJapanPage(context); !ok) {
            return ok;
        }
        return ConnectCompatibilityPages(context);
    }

private:
    // Always returns an error, in the type the callers return, so they can write it as a single
    // return. With only a button absent on the moon page, the text reads
    // "MoonPageShare/...Button".
    engine::Result<bool> Missing(AssemblyContext& context, const std::string& page) {
        return engine::Error{"the layouts lack \"" +
                             (context.Missing().empty() ? page + "/...Button" : context.Missing()) +
                             "\""};
    }

    // Follows the same order as the main page: find the source page and the layout, collect the
    // widgets, check them all, and only then add components and register the capture.
    engine::Result<bool> ConnectMoonPage(AssemblyContext& context) {
        auto* moonPage = context.Find<MoonPage>();
        engine::Element* root = context.Layout("MoonPageShare");
        if (moonPage == nullptr || root == nullptr) {
            return engine::Error{"the moon share page needs the moon page"};
        }
        MoonPageShare::Elements ui;
        ui._moonPage = moonPage;
        ui._screenshotController = _screenshotController;
        ui._moonImage = context.Require<engine::Image>(*root, "MoonImage");
        ui._currentDate = context.Require<engine::Text>(*root, "CurrentDate");
        ui._shareButton = root->Find("ShareButton");
        ui._exitButton = root->Find("ExitButton");
        ui._descriptionWithDate = context.Require<engine::Text>(*root, "DescriptionWithDate");
        // Collects Allow0 to Allow3 and Ban0 to Ban3, so entry i of each list is the widget
        // numbered i. The layout must have all eight, because each absent one makes the check
        // below fail.
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            ui._allowTexts.push_back(context.Require<engine::Text>(*root, "ListPanel/Allow" + n));
            ui._banTexts.push_back(context.Require<engine::Text>(*root, "ListPanel/Ban" + n));
        }
        if (!context.Missing().empty() || ui._exitButton == nullptr || ui._shareButton == nullptr) {
            return Missing(context, "MoonPageShare");
        }
        // Moved because the struct carries the two lists of texts; ui must not be used after this.
        auto& page = root->AddComponent<MoonPageShare>(std::move(ui));
        _captures["MoonPageShare"] = [&page] { page.CreateScreenShot(); };
        context.Pages().SetMoonPageShare(&root->AddComponent<SharePageState>());
        return true;
    }

    // Takes its texts and pictures partly from LuckPanel and partly from the layout's root; the
    // names are paths relative to that root, so moving a widget in the layout means changing its
    // path here.
    engine::Result<bool> ConnectJapanPage(AssemblyContext& context) {
        auto* japanPage = context.Find<JapanPage>();
        engine::Element* root = context.Layout("JapanPageShare");
        if (japanPage == nullptr || root == nullptr) {
            return engine::Error{"the Japanese share page needs the Japanese page"};
        }
        JapanPageShare::Elements ui;
        ui._japanPage = japanPage;
        ui._screenshotController = _screenshotController;
        ui._zodiacAppearanceImage = context.Require<engine::Image>(*root, "ZodiacAppearanceImage");
        ui._japanSubjectText = context.Require<engine::Text>(*root, "LuckPanel/JapanSubjectText");
        ui._japanColorText = context.Require<engine::Text>(*root, "LuckPanel/JapanColorText");
        ui._japanColorImage = context.Require<engine::Image>(*root, "LuckPanel/JapanColorImage");
        ui._forecastDate = context.Require<engine::Text>(*root, "ForecastDate");
        ui._zodiacName = context.Require<engine::Text>(*root, "ZodiacName");
        ui._exitButton = root->Find("ExitButton");
        ui._shareButton = root->Find("ShareButton");
        if (!context.Missing().empty() || ui._exitButton == nullptr || ui._shareButton == nullptr) {
            return Missing(context, "JapanPageShare");
        }
        auto& page = root->AddComponent<JapanPageShare>(ui);
        _captures["JapanPageShare"] = [&page] { page.CreateScreenShot(); };
        context.Pages().SetJapanSharePageState(&root->AddComponent<SharePageState>());
        return true;
    }

    // The parts every compatibility share layout has.
    std::optional<SharePage::Elements> SharePageElements(AssemblyContext& context,
                                                         engine::Element& root) {
        SharePage::Elements ui;
        ui._descriptionText =
            context.Require<engine::Text>(root, "DescriptionPanel/DescriptionText");
        ui._amountImage = context.Require<engine::Image>(root, "AmountImage");
        ui._amountResult = context.Require<engine::Text>(root, "AmountResult");
        ui._firstZodiacName = context.Require<engine::Text>(root, "FirstZodiacName");
        ui._secondZodiacName = context.Require<engine::Text>(root, "SecondZodiacName");
        ui._firstZodiacSexImage = context.Require<engine::Image>(root, "FirstZodiacSexImage");
        ui._secondZodiacSexImage = context.Require<engine::Image>(root, "SecondZodiacSexImage");
        ui._firstZodiacImage = context.Require<engine::Image>(root, "FirstZodiacImage");
        ui._secondZodiacImage = context.Require<engine::Image>(root, "SecondZodiacImage");
        ui._firstZodiacBackground = context.Require<engine::Image>(root, "FirstZodiacBackground");
        // The member and the widget name are spelled differently. The string is what has to match
        // the layout.
        ui._secondZodaicBackground = context.Require<engine::Image>(root, "SecondZodiacBackground");
        ui._exitButton = root.Find("ExitButton");
        ui._shareButton = root.Find("ShareButton");
        ui._screenshotController = _screenshotController;
        // Missing() belongs to the context and not to one layout, so a gap found in the first
        // layout also makes the calls for the later ones return nothing. The caller then reports
        // them together.
        if (!context.Missing().empty() || ui._exitButton == nullptr || ui._shareButton == nullptr) {
            return std::nullopt;
        }
        return ui;
    }

    // Connects three layouts that share one set of widgets. All three are collected before any is
    // tested, so either every compatibility page gets its component or none does.
    engine::Result<bool> ConnectCompatibilityPages(AssemblyContext& context) {
        engine::Element* love = context.Layout("LoveSharePage");
        engine::Element* friendship = context.Layout("FriendshipSharePage");
        engine::Element* wedding = context.Layout("WeddingSharePage");
        if (love == nullptr || friendship == nullptr || wedding == nullptr) {
            return engine::Error{"the layouts lack a compatibility share page"};
        }
        auto loveUi = SharePageElements(context, *love);
        auto friendshipUi = SharePageElements(context, *friendship);
        auto weddingUi = SharePageElements(context, *wedding);
        // An empty Missing() here means that only a button was not found, and the message can't
        // say which page it belongs to.
        if (!loveUi || !friendshipUi || !weddingUi) {
            return engine::Error{"the layouts lack \"" +
                                 (context.Missing().empty() ? std::string("a share page's button")
                                                            : context.Missing()) +
                                 "\""};
        }
        // The order love, friendship, wedding is used twice more: the names below are matched to
        // it by index, and ConnectSharePages subscribes the pages in it. Only the love page takes
        // the Valentine's Day controller.
        _sharePages = {
            &love->AddComponent<LoveSharePage>(*loveUi, context.Find<ValentineDayController>()),
            &friendship->AddComponent<FriendshipSharePage>(*friendshipUi),
            &wedding->AddComponent<WeddingSharePage>(*weddingUi)};
        // Must list the pages in the order of _sharePages. Index 1, for instance, stores the
        // friendship page's capture under "FriendshipSharePage"; a swap would make a control
        // capture the wrong page.
        const char* names[] = {"LoveSharePage", "FriendshipSharePage", "WeddingSharePage"};
        for (std::size_t i = 0; i < _sharePages.size(); ++i) {
            // A copy of the pointer for each round, captured by value, so each entry keeps its own
            // page after the loop ends.
            SharePage* page = _sharePages[i];
            _captures[names[i]] = [page] { page->CreateScreenShot(); };
        }
        context.Pages().SetLoveSharePageState(&love->AddComponent<SharePageState>());
        context.Pages().SetFriendshipPageState(&friendship->AddComponent<SharePageState>());
        context.Pages().SetWeddingPageState(&wedding->AddComponent<SharePageState>());
        // May be null, and that is no error here: the share pages then exist but receive no
        // results, as ConnectSharePages checks before subscribing.
        _compatibilityDataService = context.Find<CompatibilityDataService>();
        return true;
    }

    // Called through the connection handed to the page controller in Assemble, and useful only
    // after Connect has set the service and the pages. Each run adds two subscriptions per page,
    // six in all, so a second run would subscribe every page again.
    void ConnectSharePages() {
        // Without the compatibility feature there are no results to show.
        if (_compatibilityDataService == nullptr) {
            return;
        }
        for (SharePage* page : _sharePages) {
            // The service keeps the page's pointer inside the subscription, so the page must exist
            // for as long as results can be announced.
            _compatibilityDataService->CompatbilityDescriptionAction.Add(
                [page](const CompatibilityResultData& data) { page->SetUI(data); });
            _compatibilityDataService->DefaultValuesAction.Add(
                [page] { page->SetDefaultValues(); });
        }
    }

    // Which confirm control of the preview belongs to which share page.
    static constexpr std::pair<const char*, const char*> ConfirmControls[] = {
        {"MainPageShare", "ConfirmMain"},
        {"MoonPageShare", "ConfirmMoon"},
        {"JapanPageShare", "ConfirmJapan"},
        {"LoveSharePage", "ConfirmLove"},
        {"FriendshipSharePage", "ConfirmFriendship"},
        {"WeddingSharePage", "ConfirmWedding"},
    };

    // Called after the sheet, the controller and the preview have been set, since the handlers use
    // them without a check. They capture the unit, which must therefore outlive the registry's use
    // of them.
    void RegisterHandlers(engine::HandlerRegistry& h) {
        // The share control names its page; the capture runs on that page.
        h.AddWithArg("CreateScreenShot", [this](const std::string& page) {
            // Looked up with find because operator[] would insert an empty function for an unknown
            // name, and calling that throws. An unknown name is logged and otherwise ignored.
            const auto it = _captures.find(page);
            if (it == _captures.end()) {
                engine::LogLine("selvanor: CreateScreenShot: no share page " + page);
                return;
            }
            it->second();
        });
        // Takes the page's name, the same kind of name the confirm controls were paired with in
        // Assemble.
        h.AddWithArg("OpenSharePreview",
                     [this](const std::string& page) { _preview->OpenAfterCapture(page); });
        h.Add("CloseSharePreview", [this] { _preview->Close(); });
        h.Add("ShareMain", [this] { _screenshotController->ShareMain(); });
        h.Add("ShareMoon", [this] { _screenshotController->ShareMoon(); });
        h.Add("ShareCompatibleLove", [this] { _screenshotController->ShareCompatibleLove(); });
        // A control must use exactly this spelling, since the handler is registered under this
        // string.
        h.Add("ShareCompatibleFrienship",
              [this] { _screenshotController->ShareCompatibleFrienship(); });
        h.Add("ShareCompatibleWedding",
              [this] { _screenshotController->ShareCompatibleWedding(); });
        // This and the next three act on the sheet directly, without the capture controller.
        // _sheet is an optional, and using it while empty would be undefined, so it must be filled
        // before any of them fires.
        h.Add("SaveSharedPicture", [this] { _sheet->SavePicture(); });
        h.Add("CopyShareText", [this] { _sheet->CopyText(); });
        h.Add("OpenSharedPicture", [this] { _sheet->OpenPicture(); });
        h.Add("EmailSharedPicture", [this] { _sheet->EmailPicture(); });
    }

    // The clipboard and the launcher are declared before the sheet that is built with them, so
    // they are destroyed after it. Keep this order.
    platform::SdlClipboard _clipboard;
    platform::ProcessLauncher _launcher;
    std::optional<platform::DesktopShareSheet> _sheet;
    ScreenshotController* _screenshotController = nullptr;
    SharePreviewPanel* _preview = nullptr;
    // Filled in Connect with one entry per share page, six once every page has been joined.
    std::map<std::string, std::function<void()>, std::less<>> _captures;
    // The pages are owned by their layouts' elements; these pointers only serve to subscribe them
    // to results, in the order stored.
    std::vector<SharePage*> _sharePages;
    CompatibilityDataService* _compatibilityDataService = nullptr;
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeShareAssembly() {
    return std::make_unique<ShareAssembly>();
}

} // namespace selvanor

#include "app/AppRunner.h"

#include "app/AppScene.h"
#include "app/DemoScene.h"
#include "app/ReminderCommand.h"
#include "app/ResourceRoots.h"
#include "core/AppPaths.h"
#include "core/DurableFile.h"
#include "core/JsonLinesAnalyticsSink.h"
#include "core/SavePassword.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Script.h"
#include "platform/DesktopNotifications.h"
#include "platform/HeadlessBackend.h"
#include "platform/InstanceLock.h"
#include "platform/RememberedFonts.h"
#include "platform/SdlHaptics.h"
#include "platform/SpriteCache.h"
#include "platform/WindowBackend.h"
#include "platform/WindowLoop.h"

#include <SDL.h>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <thread>

namespace selvanor {
namespace {

volatile std::sig_atomic_t stopRequested = 0;
extern "C" void OnStopSignal(int) {
    stopRequested = 1;
}

// Far more than any script needs.
constexpr std::size_t MaxScriptBytes = 1024 * 1024;

// Scripted frames are exactly this long, so a script always sees the same times.
constexpr double ScriptFrameSeconds = 1.0 / 60.0;

engine::Result<engine::Resources> MakeResources(const AppOptions& options) {
    std::vector<std::filesystem::path> roots;
    for (const auto& dir : options.resourceDirs) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            return engine::Error{"resources folder " + dir.string() + " cannot be read"};
        }
        std::filesystem::directory_iterator probe(dir, ec);
        if (ec) {
            return engine::Error{"resources folder " + dir.string() +
                                 " cannot be read: " + ec.message()};
        }
        roots.push_back(dir);
    }
    for (auto& builtIn : BuiltInResourceRoots()) {
        roots.push_back(std::move(builtIn));
    }
    return engine::Resources(std::move(roots));
}

std::unique_ptr<engine::Clock> MakeClock(const AppOptions& options, bool scripted) {
    if (scripted) {
        return std::make_unique<engine::ManualClock>(options.now ? *options.now
                                                                 : engine::SystemClock::LocalNow());
    }
    if (options.now) {
        return std::make_unique<engine::StartedClock>(*options.now);
    }
    return std::make_unique<engine::SystemClock>();
}

// Everything the app's scene needs, assembled in one place.
struct App {
    // First, so that it ends last: the sprites of the last frame are written while all else ends.
    std::optional<platform::SpriteCache> spriteCache;
    // Declared before the scene so that it outlives it: the scene's components point into it.
    std::unique_ptr<AppScene> appScene;
    engine::Resources resources;
    std::unique_ptr<engine::Scene> scene;
    platform::SdlHaptics haptics;
    std::filesystem::path dataDir;
    std::unique_ptr<platform::InstanceLock> instanceLock;
    // Set when the app ends itself (the onboarding's decline); the loops stop at once.
    bool quitRequested = false;
    engine::ScriptRunner* scriptRunner = nullptr;
};

// The program itself, for the timer that shows the reminder later.
std::filesystem::path OwnExecutable() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("selvanor") : path;
}

// Exit code of a start that finds another app running on the same data folder.
constexpr int AlreadyRunningExit = 3;

// One app per data folder, so two writers never race on one profile. Returns the exit code
// when this start must stop (`raise`: ask the running window to come to the front first).
std::optional<int> TakeInstanceLock(App& app, bool raise, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(app.dataDir, ec);
    if (ec) {
        err << "selvanor: cannot create the data folder " << app.dataDir.string() << ": "
            << ec.message() << '\n';
        return 1;
    }
    auto outcome = platform::InstanceLock::Acquire(app.dataDir, app.instanceLock);
    if (!outcome) {
        err << "selvanor: " << outcome.ErrorMessage() << '\n';
        return 1;
    }
    if (*outcome == platform::InstanceLock::Outcome::Acquired) {
        return std::nullopt;
    }
    if (raise && platform::InstanceLock::AskToRaise(app.dataDir)) {
        err << "selvanor: Selvanor is already running on " << app.dataDir.string()
            << "; its window was brought to the front\n";
        return 0;
    }
    err << "selvanor: Selvanor is already running on the data folder " << app.dataDir.string()
        << " (one app per folder: close it, or start with another --data-dir)\n";
    return AlreadyRunningExit;
}

// Decoded pictures are kept in the user's cache folder, so later starts skip inflating them;
// the font files fontconfig chose are remembered there too.
void UseSpriteCache(App& app, platform::SdlRenderer& renderer) {
    if (auto dir = platform::SpriteCache::DefaultDir()) {
        app.spriteCache.emplace(*dir);
        renderer.SetSpriteCache(&*app.spriteCache);
    }
    if (auto fonts = platform::RememberedFonts::DefaultFile()) {
        renderer.SetRememberedFonts(*fonts);
    }
}

engine::Result<bool> Assemble(App& app, const AppOptions& options, std::ostream& err) {
    std::vector<std::string> warnings;
    if (options.demo) {
        auto built = BuildDemoScene(*app.scene, app.resources, warnings);
        if (!built) {
            return built;
        }
    } else {
        std::string folderError;
        if (!EnsurePrivateFolder(app.dataDir, folderError)) {
            return engine::Error{"cannot use the data folder: " + folderError};
        }
        // What writers killed mid-write left behind (their files are no longer locked).
        RemoveStaleTemporaries(app.dataDir);
        RemoveStaleTemporaries(DefaultConfigDir());
        SavePassword password = ResolveSavePassword(DefaultConfigDir());
        if (!password.Password) {
            return engine::Error{"no save-store password: " + password.Error};
        }
        auto env = [](const char* name) {
            const char* value = std::getenv(name);
            return std::string_view(value != nullptr ? value : "");
        };
        AppSceneSettings settings{
            app.dataDir, std::move(*password.Password), !options.noAnalytics && AnalyticsWanted({}),
            LocalizationService::DetectLanguage(env("LC_ALL"), env("LC_MESSAGES"), env("LANG"))};
        settings.headless = options.headless;
        settings.stateDir = options.dataDir ? *options.dataDir : platform::DefaultStateDir();
        settings.reminderFireCommand = ReminderFireCommand(OwnExecutable(), options.dataDir);
        settings.quit = [&app] {
            app.quitRequested = true;
            if (app.scriptRunner != nullptr) {
                app.scriptRunner->Stop();
            }
        };
        if (auto ads = ResolveAdsMode(options)) {
            settings.adsMode = *ads;
        }
        auto built =
            AppScene::Build(*app.scene, app.resources, std::move(settings), app.haptics, warnings);
        if (!built) {
            return engine::Error{built.ErrorMessage()};
        }
        app.appScene = std::move(*built);
    }
    for (const auto& w : warnings) {
        engine::LogLine("selvanor: " + w);
    }
    app.scene->Assemble();
    return true;
}

} // namespace

int RunApp(const AppOptions& options, std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << AppUsage();
        return 0;
    }
    if (auto ads = ResolveAdsMode(options); !ads) {
        err << "selvanor: " << ads.ErrorMessage() << '\n';
        return 2;
    }
    auto resources = MakeResources(options);
    if (!resources) {
        err << "selvanor: " << resources.ErrorMessage() << '\n';
        return 1;
    }
    const bool scripted = options.script.has_value();
    std::vector<engine::ScriptCommand> commands;
    if (scripted) {
        // A regular file of bounded size: a folder or /dev/zero is one clear error.
        FileRead file = ReadWholeFile(*options.script, MaxScriptBytes, Links::Follow);
        if (file.Status != ReadStatus::Ok) {
            err << "selvanor: cannot read script " << options.script->string() << ": "
                << (file.Status == ReadStatus::Absent ? "no such file" : file.Error) << '\n';
            return 1;
        }
        auto parsed = engine::ParseScript(file.Bytes);
        if (!parsed) {
            err << "selvanor: " << options.script->string() << ": " << parsed.ErrorMessage()
                << '\n';
            return 1;
        }
        commands = std::move(*parsed);
    }

    App app{std::nullopt,
            nullptr,
            std::move(*resources),
            std::make_unique<engine::Scene>(MakeClock(options, scripted)),
            {},
            options.dataDir ? *options.dataDir : DefaultDataDir()};
    app.scene->SetResources(&app.resources);

    if (!options.demo) {
        if (auto stop = TakeInstanceLock(app, !options.headless, err)) {
            return *stop;
        }
    }

    if (options.headless) {
        const int w = options.width.value_or(platform::HeadlessBackend::DefaultWidth);
        const int h = options.height.value_or(platform::HeadlessBackend::DefaultHeight);
        auto backend = platform::HeadlessBackend::Create(w, h);
        if (!backend) {
            err << "selvanor: " << backend.ErrorMessage() << '\n';
            return 1;
        }
        app.scene->SetScreenSize(w, h);
        UseSpriteCache(app, (*backend)->Renderer());
        app.scene->SetRenderer(&(*backend)->Renderer());
        if (auto ok = Assemble(app, options, err); !ok) {
            err << "selvanor: " << ok.ErrorMessage() << '\n';
            return 1;
        }
        if (scripted) {
            engine::ScriptRunner runner(*app.scene,
                                        [&] { app.scene->RunFrame(ScriptFrameSeconds); });
            app.scriptRunner = &runner;
            auto result = runner.Run(commands);
            app.scriptRunner = nullptr;
            if (!result) {
                err << "selvanor: " << options.script->string() << ": " << result.ErrorMessage()
                    << '\n';
                return 1;
            }
            return 0;
        }
        // Headless without a script: run in real time until stopped.
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
        auto last = std::chrono::steady_clock::now();
        while (stopRequested == 0 && !app.quitRequested) {
            const auto now = std::chrono::steady_clock::now();
            app.scene->RunFrame(std::chrono::duration<double>(now - last).count());
            last = now;
            std::this_thread::sleep_for(app.scene->NeedsFrame() ? std::chrono::milliseconds(16)
                                                                : std::chrono::milliseconds(100));
        }
        return 0;
    }

    if (scripted) {
        err << "selvanor: --script needs --headless\n";
        return 1;
    }
    auto window = platform::WindowBackend::Create(options.width, options.height, "Selvanor",
                                                  options.softwareRenderer);
    if (!window) {
        err << "selvanor: " << window.ErrorMessage() << '\n';
        return 1;
    }
    if (const auto icon = app.resources.FindFile("icons/selvanor-64.png")) {
        (*window)->SetIcon(icon->string());
    }
    // The listener hands raise requests to the window: it must stop before the window goes.
    struct StopListening {
        App& app;
        ~StopListening() { app.instanceLock.reset(); }
    } stopListening{app};
    if (app.instanceLock) {
        app.instanceLock->Listen([w = window->get()] { w->RequestRaise(); });
    }
    app.scene->SetScreenSize((*window)->Width(), (*window)->Height());
    UseSpriteCache(app, (*window)->Renderer());
    app.scene->SetRenderer(&(*window)->Renderer());
    if (auto ok = Assemble(app, options, err); !ok) {
        err << "selvanor: " << ok.ErrorMessage() << '\n';
        return 1;
    }
    // SDL turns SIGINT and SIGTERM into a quit event, which also wakes an idle loop.
    const auto keepRunning = [&app] { return !app.quitRequested; };
    platform::RunWindowLoop(
        *app.scene, **window, keepRunning, [&](const platform::WindowLoopStats& stats) {
            if (options.frameStats) {
                err << "selvanor: idle after " << stats.frames << " frames, " << stats.drawnFrames
                    << " drawn (" << (*window)->RendererName() << ")" << std::endl;
            }
        });
    return 0;
}

} // namespace selvanor

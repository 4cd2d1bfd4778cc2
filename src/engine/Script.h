#pragma once
// Scripts that drive a scene through its real input path, one command per line:
//
//   frames N                    run N frames
//   wait SECONDS                run as many frames as SECONDS take at the target frame rate
//   tap X Y                     touch down on one frame, up on the next
//   tap-element PATH            tap the centre of an element ("Page/Button")
//   tap-button HANDLER [ARG]    tap the centre of the one shown, interactable button bound to
//                               HANDLER (with the argument ARG, when given)
//   key NAME                    press and release a key, named as SDL names it ("Page Up")
//   type TEXT                   type TEXT (the rest of the line) into the focused text field
//   swipe X1 Y1 X2 Y2 [SECONDS] touch down, move a step every frame (0.25 s by default), up
//   wheel X Y NOTCHES           turn the mouse wheel over a point (negative: towards the user)
//   shot FILE.png               write the frame as it stands as an RGB PNG
//   dump FILE.json              write the scene description (see SceneDump.h)
//   quit                        stop here
//
// Blank lines and lines starting with '#' are skipped. Coordinates are screen pixels with the
// origin at the top-left corner, like a screenshot. A bad line stops the parse (or the run) with
// its line number.

#include "engine/Result.h"
#include "engine/Scene.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum class Kind {
        Frames,
        Wait,
        Tap,
        TapElement,
        TapButton,
        Key,
        Type,
        Swipe,
        Wheel,
        Shot,
        Dump,
        Quit
    };
    Kind kind = Kind::Frames;
    int line = 0;
    int frames = 0;
    double seconds = 0.0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string argument;                  // file, element path, handler name, key name or text
    std::optional<std::string> handlerArg; // tap-button's ARG
};

// A day of frames: a longer wait or swipe is a typing error (and would overflow the frame count).
inline constexpr int MaxScriptSeconds = 86400;

// Errors read "line N: what is wrong".
Result<std::vector<ScriptCommand>> ParseScript(std::string_view text);

class ScriptRunner {
public:
    // `runFrame` runs one whole frame (the platform's frame, so the scene is drawn).
    ScriptRunner(Scene& scene, std::function<void()> runFrame)
        : _scene(scene), _runFrame(std::move(runFrame)) {}
    // Runs until the end, `quit` or Stop(); a failing command reports "line N: …".
    Result<bool> Run(const std::vector<ScriptCommand>& commands);
    // Ends the run after the frame in progress, as when the app quits itself.
    void Stop() { _stopped = true; }

private:
    Vec2 ToScreen(float x, float y) const;
    void Frames(int count);
    Result<Vec2> FindButton(const ScriptCommand& c) const;

    Scene& _scene;
    std::function<void()> _runFrame;
    bool _stopped = false;
};

} // namespace engine

/*
 * Turns script text into a list of commands and then plays that list against a live scene.
 * ParseScript checks the form of each line up front, so a malformed line is reported before any
 * frame has run. ScriptRunner::Run then takes the commands in order, feeds pointer, wheel, key and
 * text events into the scene's Input, and calls the frame callback so that the scene can react
 * between one event and the next. Elements and buttons are looked up only when their command is
 * reached, because earlier commands may have changed what is on screen. The first failure ends the
 * run, and the effects of earlier commands stay.
 */
#include "engine/Script.h"

#include "engine/Button.h"
#include "engine/Excerpt.h"
#include "engine/Keys.h"
#include "engine/Png.h"
#include "engine/SceneDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Splits on runs of whitespace, so no word is ever empty and a blank line gives an empty list.
// ParseScript relies on this when it reads words[0][0].
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream stream{std::string(line)};
    std::string word;
    while (stream >> word) {
        out.push_back(word);
    }
    return out;
}

// Accepts the word only if the number uses up all of it: "12px" stops at 'p' and fails, as does a
// leading '+'. Since from_chars also reads "inf" and "nan", isfinite turns those away before they
// can reach coordinates or frame counts.
bool ToDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

// Whole numbers only: "2.5" stops at the dot and fails, and a value too large for an int comes
// back as an error code instead of wrapping.
bool ToInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// The line after its verb and the blanks that follow it, with trailing blanks removed.
std::string RestOfLine(std::string_view line, std::string_view verb) {
    // The verb is the first word, so its first occurrence is the command itself even if the text
    // repeats it. Blanks inside the rest survive: "type  a  b " gives "a  b", which joining the
    // split words would not.
    std::size_t at = line.find(verb);
    at = at == std::string_view::npos ? line.size() : at + verb.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
        ++at;
    }
    std::string_view rest = line.substr(at);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) {
        rest.remove_suffix(1);
    }
    return std::string(rest);
}

// Names the wanted binding for FindButton's error messages, mentioning the argument only when the
// script gave one.
std::string Describe(const ScriptCommand& c) {
    return "\"" + c.argument + "\"" +
           (c.handlerArg ? " with argument \"" + *c.handlerArg + "\"" : "");
}

} // namespace

Result<std::vector<ScriptCommand>> ParseScript(std::string_view text) {
    std::vector<ScriptCommand> out;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <=, text that ends in a newline gets one last pass over an empty line, which is skipped
    // like any blank one.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches what a text
        // editor shows.
        ++lineNumber;
        // Scripts saved with CRLF line ends would otherwise carry the '\r' into the quoted error
        // text and into the rest of the line used by key and type.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto words = Split(line);
        // The emptiness test must come first, since words[0] does not exist on a blank line.
        // Testing the first word and not the first character lets comments be indented.
        if (words.empty() || words[0][0] == '#') {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        auto fail = [&](const std::string& why) {
            return Error{"line " + std::to_string(lineNumber) + ": " + why + ": " +
                         QuoteExcerpt(line)};
        };
        ScriptCommand c;
        c.line = lineNumber;
        const std::string& verb = words[0];
        const std::size_t args = words.size() - 1;
        if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            // The argument count is tested first so that words[1] is read only when it exists; the
            // other commands follow the same order. Zero frames is accepted and does nothing.
            if (args != 1 || !ToInt(words[1], c.frames) || c.frames < 0) {
                return fail("frames takes one whole number of frames");
            }
        } else if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (args != 1 || !ToDouble(words[1], c.seconds) || c.seconds < 0) {
                return fail("wait takes a number of seconds");
            }
            // Keeps the later conversion to an int frame count in range: 86400 seconds at 60
            // frames per second is 5184000 frames.
            if (c.seconds > MaxScriptSeconds) {
                return fail("wait takes at most " + std::to_string(MaxScriptSeconds) + " seconds");
            }
        } else if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            double x, y;
            if (args != 2 || !ToDouble(words[1], x) || !ToDouble(words[2], y)) {
                return fail("tap takes X Y");
            }
            c.x1 = static_cast<float>(x);
            c.y1 = static_cast<float>(y);
        } else if (verb == "wheel") {
            c.kind = ScriptCommand::Kind::Wheel;
            double v[3];
            if (args != 3 || !ToDouble(words[1], v[0]) || !ToDouble(words[2], v[1]) ||
                !ToDouble(words[3], v[2]) || v[2] == 0.0) {
                return fail("wheel takes X Y and a number of notches other than 0");
            }
            c.x1 = static_cast<float>(v[0]);
            c.y1 = static_cast<float>(v[1]);
            // A wheel command has no duration, so its notch count travels in the seconds field,
            // sign included. Run reads it back from there.
            c.seconds = v[2];
        } else if (verb == "tap-element") {
            c.kind = ScriptCommand::Kind::TapElement;
            if (args != 1) {
                return fail("tap-element takes one element path");
            }
            c.argument = words[1];
        } else if (verb == "tap-button") {
            c.kind = ScriptCommand::Kind::TapButton;
            if (args != 1 && args != 2) {
                return fail("tap-button takes a handler name and an optional argument");
            }
            c.argument = words[1];
            // Without a second word handlerArg stays unset, which FindButton takes as "any
            // argument", not as "no argument".
            if (args == 2) {
                c.handlerArg = words[2];
            }
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
            // Taken from the whole line and not from words[1], because a key name may contain
            // blanks, as "Page Up" does.
            c.argument = RestOfLine(line, verb);
            if (!IsKeyName(c.argument)) {
                return fail("key takes a key name such as Left, Escape or Page Up");
            }
        } else if (verb == "type") {
            c.kind = ScriptCommand::Kind::Type;
            c.argument = RestOfLine(line, verb);
            if (c.argument.empty()) {
                return fail("type takes the text to type");
            }
        } else if (verb == "swipe") {
            c.kind = ScriptCommand::Kind::Swipe;
            // The fifth slot holds the default duration and is overwritten only when a fifth
            // argument is given.
            double v[5] = {0, 0, 0, 0, 0.25};
            // Must precede the loop: it keeps i within the five slots of v and i + 1 within words.
            if (args != 4 && args != 5) {
                return fail("swipe takes X1 Y1 X2 Y2 [SECONDS]");
            }
            for (std::size_t i = 0; i < args; ++i) {
                if (!ToDouble(words[i + 1], v[i])) {
                    return fail("swipe takes X1 Y1 X2 Y2 [SECONDS]");
                }
            }
            if (v[4] < 0) {
                return fail("swipe takes a duration of 0 seconds or more");
            }
            if (v[4] > MaxScriptSeconds) {
                return fail("swipe takes at most " + std::to_string(MaxScriptSeconds) + " seconds");
            }
            c.x1 = static_cast<float>(v[0]);
            c.y1 = static_cast<float>(v[1]);
            c.x2 = static_cast<float>(v[2]);
            c.y2 = static_cast<float>(v[3]);
            c.seconds = v[4];
        } else if (verb == "shot" || verb == "dump") {
            c.kind = verb == "shot" ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::Dump;
            if (args != 1) {
                return fail(verb + " takes one file name");
            }
            c.argument = words[1];
        } else if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            if (args != 0) {
                return fail("quit takes nothing");
            }
        } else {
            return fail("unknown command " + QuoteExcerpt(verb));
        }
        out.push_back(std::move(c));
        if (end == text.size()) {
            break;
        }
    }
    return out;
}

// Flips y from the script's top-left origin to the engine's upward axis. On a screen 1920 pixels
// high, a script y of 100 becomes 1820.
Vec2 ScriptRunner::ToScreen(float x, float y) const {
    return {x, static_cast<float>(_scene.ScreenHeight()) - y};
}

// Finds the single button a tap-button command means and returns the point to tap, in the engine's
// y-up pixels. It first collects the matching buttons, insists on exactly one, and then checks
// through HitTest that a tap at its centre would reach it. Having no match, several matches or a
// covered button is an error that names the elements concerned, so a script cannot tap the wrong
// control unnoticed.
Result<Vec2> ScriptRunner::FindButton(const ScriptCommand& c) const {
    std::vector<Button*> found;
    _scene.Root().Visit([&](Element& e) {
        if (!e.Shown()) {
            return;
        }
        for (const auto& component : e.Components()) {
            auto* b = dynamic_cast<Button*>(component.get());
            if (b == nullptr || !b->IsActive() || !b->Interactable()) {
                continue;
            }
            const auto& names = b->HandlerNames();
            if (std::find(names.begin(), names.end(), c.argument) == names.end()) {
                continue;
            }
            // When the script names no argument, buttons sharing the handler all match whatever
            // argument they carry, and two of them make the command ambiguous.
            if (c.handlerArg && b->HandlerArg() != c.handlerArg) {
                continue;
            }
            found.push_back(b);
        }
    });
    if (found.empty()) {
        return Error{"no shown, interactable button is bound to " + Describe(c)};
    }
    if (found.size() > 1) {
        std::string paths;
        for (Button* b : found) {
            paths += (paths.empty() ? "" : ", ") + b->GetElement().Path();
        }
        return Error{std::to_string(found.size()) + " shown buttons are bound to " + Describe(c) +
                     ": " + paths};
    }
    const Vec2 at = found[0]->GetElement().WorldRect().center();
    // The tap goes through the real input path, so a control drawn over the button would take it.
    Element* hit = _scene.HitTest(at);
    // The hit may be a child of the button, such as its label, so the search climbs towards the
    // root. The first active, interactable button on the way is the one that counts: if it is
    // another button, or there is none at all, the target is reported as covered.
    for (Element* e = hit; e != nullptr; e = e->Parent()) {
        if (auto* b = e->GetComponent<Button>(); b && b->IsActive() && b->Interactable()) {
            if (b != found[0]) {
                return Error{"the button " + found[0]->GetElement().Path() + " bound to " +
                             Describe(c) + " is covered by " + hit->Path()};
            }
            return at;
        }
    }
    return Error{"the button " + found[0]->GetElement().Path() + " bound to " + Describe(c) +
                 " is covered by " + (hit != nullptr ? hit->Path() : std::string("nothing"))};
}

// Checks _stopped before each frame, so a Stop() made from inside the callback lets that frame
// finish and drops the rest.
void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !_stopped; ++i) {
        _runFrame();
    }
}

// Plays the commands in order, returning true at the end, at quit or after Stop(). Nothing here
// clears _stopped, so once stopped, a runner performs no commands in later calls either.
Result<bool> ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    // Without a positive target rate, durations are converted at 60 frames per second.
    const int fps = _scene.TargetFrameRate() > 0 ? _scene.TargetFrameRate() : 60;
    for (const ScriptCommand& c : commands) {
        if (_stopped) {
            break;
        }
        auto fail = [&](const std::string& why) {
            return Error{"line " + std::to_string(c.line) + ": " + why};
        };
        Input& input = _scene.GetInput();
        switch (c.kind) {
        case ScriptCommand::Kind::Frames:
            Frames(c.frames);
            break;
        case ScriptCommand::Kind::Wait:
            // Rounds to the nearest frame: at 60 frames per second 0.5 seconds is 30 frames, while
            // 0.005 seconds is 0.3 and runs none.
            Frames(static_cast<int>(std::llround(c.seconds * fps)));
            break;
        case ScriptCommand::Kind::Tap:
        case ScriptCommand::Kind::TapElement: {
            Vec2 at = ToScreen(c.x1, c.y1);
            if (c.kind == ScriptCommand::Kind::TapElement) {
                Element* e = _scene.FindElement(c.argument);
                if (e == nullptr) {
                    return fail("no element " + QuoteExcerpt(c.argument));
                }
                if (!e->Shown()) {
                    return fail("element " + QuoteExcerpt(c.argument) + " is hidden");
                }
                // Unlike tap-button, this does not check that the element is on top at its centre.
                at = e->WorldRect().center();
            }
            // Press and release are given to separate frames so that the scene sees the pointer
            // held down for one frame. Both use the point found beforehand, even if the element
            // moves in between.
            input.PointerDown(0, at);
            Frames(1);
            input.PointerUp(0, at);
            Frames(1);
            break;
        }
        case ScriptCommand::Kind::TapButton: {
            auto at = FindButton(c);
            if (!at) {
                return fail(at.ErrorMessage());
            }
            input.PointerDown(0, *at);
            Frames(1);
            input.PointerUp(0, *at);
            Frames(1);
            break;
        }
        case ScriptCommand::Kind::Wheel:
            input.Wheel(ToScreen(c.x1, c.y1), static_cast<float>(c.seconds));
            Frames(1);
            break;
        case ScriptCommand::Kind::Key:
            input.KeyDown(c.argument);
            Frames(1);
            break;
        case ScriptCommand::Kind::Type:
            input.TextInput(c.argument);
            Frames(1);
            break;
        case ScriptCommand::Kind::Swipe: {
            const Vec2 from = ToScreen(c.x1, c.y1), to = ToScreen(c.x2, c.y2);
            // At least one step, so a swipe of 0 seconds still moves. The default 0.25 seconds at
            // 60 frames per second gives 15 moves, plus one frame each for the press and the
            // release.
            const int steps = std::max(1, static_cast<int>(std::llround(c.seconds * fps)));
            input.PointerDown(0, from);
            Frames(1);
            for (int i = 1; i <= steps; ++i) {
                // Runs from 1/steps to 1, so the last move has already arrived at the end point
                // when the pointer is released there.
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                input.PointerMove(0, from + (to - from) * t);
                Frames(1);
            }
            input.PointerUp(0, to);
            Frames(1);
            break;
        }
        case ScriptCommand::Kind::Shot: {
            // A script may begin with shot; one frame is run first so that there is a drawn
            // picture to capture. Otherwise no frame is added and the current one is kept.
            if (_scene.FrameCount() == 0) {
                Frames(1);
            }
            const RgbImage image = _scene.CaptureScreen();
            if (image.width == 0) {
                return fail("nothing to capture: no renderer");
            }
            auto written = WritePngFile(image, c.argument);
            if (!written) {
                return fail(written.ErrorMessage());
            }
            break;
        }
        case ScriptCommand::Kind::Dump: {
            if (_scene.FrameCount() == 0) {
                Frames(1);
            }
            std::ofstream out(c.argument, std::ios::binary | std::ios::trunc);
            out << DumpScene(_scene).dump(1) << '\n';
            // Closing flushes what is still buffered, so the single test afterwards catches a
            // failed open, a failed write and a failed flush alike.
            out.close();
            if (!out) {
                return fail("cannot write " + c.argument);
            }
            break;
        }
        case ScriptCommand::Kind::Quit:
            return true;
        }
    }
    return true;
}

} // namespace engine

#pragma once
// The scene: one tree of elements under a root canvas, every component on it, and the frame loop
// that drives them. Everything runs on one thread.
//
// One frame (RunFrame):
//   1. first starts of components that became active (explicit start order, see Component.h)
//   2. input: the touch list is rebuilt; touches press buttons and drag scroll views
//   3. per-frame steps (Update)
//   4. deferred routines waiting for a next frame or for seconds
//   5. tweens
//   6. fixed steps, as many as the elapsed time asks (0.02 s interval by default)
//   7. layout (layout groups)
//   8. draw: only what changed since the last drawn frame is redrawn; nothing at all when
//      nothing changed
//   9. routines waiting for the end of the frame, in the order they began waiting (a capture
//      taken there sees the finished frame)
//
// Draw on demand: NeedsFrame() tells the platform whether anything is pending (input, a tween, a
// routine, a moving scroll view, particles, an animator, a change to draw); when not, the
// platform sleeps until input or NextWakeTime().

#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Element.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/RoutineScheduler.h"
#include "engine/Tween.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Graphic;
class Resources;
class ScrollRect;
class Button;
class TextField;

class Scene {
public:
    // Without a clock the scene uses the system's local time.
    explicit Scene(std::unique_ptr<Clock> clock = nullptr);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The root element: the screen, carrying the canvas. Pages are its children.
    Element& Root() { return *_root; }
    const Element& Root() const { return *_root; }
    Canvas& RootCanvas() { return *_canvas; }
    // Screen size in pixels; also recomputes the canvas scale factor and redraws everything.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    // Recomputes the root's layout from the canvas (after changing its reference size).
    void ApplyCanvas();

    Clock& GetClock() { return *_clock; }
    void SetClock(std::unique_ptr<Clock> clock);
    Input& GetInput() { return _input; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }
    void SetRenderer(Renderer* renderer);
    Renderer* GetRenderer() const { return _renderer; }
    // The resource loader the app chose; may be null.
    void SetResources(Resources* resources) { _resources = resources; }
    Resources* GetResources() const { return _resources; }

    // Runs every component's SetUp (in the order added), then OnShown of every active one.
    void Assemble();
    bool Assembled() const { return _assembled; }

    // One whole frame of `deltaSeconds`.
    void RunFrame(double deltaSeconds);
    bool NeedsFrame() const;
    // The scene time at which a routine's seconds wait falls due, if any.
    std::optional<double> NextWakeTime() const { return _routines.NextDueTime(); }

    double Time() const { return _time; }
    float DeltaTime() const { return _deltaTime; }
    std::uint64_t FrameCount() const { return _frame; }
    std::uint64_t DrawnFrameCount() const { return _drawnFrames; }
    // Pixels repainted by the last drawn frame (the changed areas), for measurements.
    long long LastRedrawnPixels() const { return _lastRedrawnPixels; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { _fixedDeltaTime = seconds > 0 ? seconds : 0.02f; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    Color BackgroundColor{0, 0, 0, 1};
    // How far a touch must move before it becomes a drag and no longer a tap, in layout units
    // (times the root canvas's scale factor), so a gesture does the same on every screen.
    float DragThresholdUnits = 8.0f;
    float DragThresholdPixels() const;

    // Every active component of a kind, in the order added.
    template <class T> std::vector<T*> FindShown() const {
        std::vector<T*> out;
        for (Component* c : _components) {
            if (auto* t = dynamic_cast<T*>(c); t != nullptr && IsComponentActive(*c)) {
                out.push_back(t);
            }
        }
        return out;
    }
    // The first component of a kind, shown or not (the scene's one component of that kind).
    // Remembered per kind: components are only ever appended, so a found one stays the first
    // and a miss needs only the ones added since (many set-ups ask for the same controller).
    template <class T> T* FindFirst() const {
        FirstOfKind& memo = _firstOfKind[std::type_index(typeid(T))];
        if (memo.found == nullptr) {
            for (std::size_t i = memo.searched; i < _components.size(); ++i) {
                if (auto* t = dynamic_cast<T*>(_components[i])) {
                    memo.found = t;
                    break;
                }
            }
            memo.searched = _components.size();
        }
        return static_cast<T*>(memo.found);
    }
    // What the window's title says (the page shown); the window follows its changes.
    const std::string& Title() const { return _title; }
    std::uint64_t TitleVersion() const { return _titleVersion; }
    void SetTitle(std::string title) {
        if (title != _title) {
            _title = std::move(title);
            ++_titleVersion;
        }
    }
    // An element by path below the root ("Page/Panel/Title"); nullptr if none.
    Element* FindElement(std::string_view path) const { return _root->Find(path); }

    // The last shown element in drawing order that takes touches at a screen point (pixels, y up).
    Element* HitTest(Vec2 point) const;

    // A key press (SDL key name): the focused text field takes Backspace and Return; otherwise
    // the topmost shown, interactable button listing the key is clicked, or the topmost shown
    // KeyBinding that binds it runs. Returns whether anything took the key. Keys queued on the
    // input arrive here during the frame, after the touches.
    bool PressKey(std::string_view name);
    // The text field that typed text goes to (a tap on a field focuses it, a tap elsewhere
    // clears the focus); null when none.
    TextField* FocusedTextField() const { return _focused; }
    void Focus(TextField* field) { _focused = field; }

    void RequestRedraw() { _redrawRequested = true; }
    // Forgets what is on screen, so the next frame redraws everything.
    void InvalidateAll();
    // The finished frame as it stands (empty without a renderer).
    RgbImage CaptureScreen();

    // The component's lifecycle bookkeeping (used by Element and Component).
    void Register(Component& component);
    void Adopted(Element& subtree);
    void ActivityChanged(Element& subtree);
    void RefreshActivity(Component& component);

private:
    struct DrawItem {
        const Graphic* graphic;
        IntRect bounds;             // union of the areas
        std::vector<IntRect> areas; // where it paints, clipped
        IntRect clip;
        std::uint64_t version;
        IntRect opaque; // pixels it paints opaquely (empty if none)
    };
    struct Pointer {
        Button* press = nullptr;
        ScrollRect* scroll = nullptr;
        Vec2 start;
        bool dragging = false;
    };
    static bool IsComponentActive(const Component& c);
    void RunStarts();
    void ProcessPointers();
    void ProcessHover();
    void ProcessKeys();
    void ProcessWheel();
    TextField* ActiveFocus() const;
    void CollectDrawItems(Element& element, IntRect clip, std::vector<DrawItem>& out) const;
    void Draw();

    std::unique_ptr<Element> _root;
    Canvas* _canvas = nullptr;
    std::unique_ptr<Clock> _clock;
    Input _input;
    TweenManager _tweens;
    RoutineScheduler _routines;
    Renderer* _renderer = nullptr;
    Resources* _resources = nullptr;
    static void LayoutShown(Element& e);
    std::vector<Component*> _components;
    struct FirstOfKind {
        void* found = nullptr; // a T* of the kind it is kept under
        std::size_t searched = 0;
    };
    mutable std::unordered_map<std::type_index, FirstOfKind> _firstOfKind;
    std::uint64_t _nextSequence = 1;
    bool _assembled = false;

    int _screenWidth = 1080;
    int _screenHeight = 2340;
    double _time = 0.0;
    float _deltaTime = 0.0f;
    std::uint64_t _frame = 0;
    std::uint64_t _drawnFrames = 0;
    long long _lastRedrawnPixels = 0;
    float _fixedDeltaTime = 0.02f;
    double _fixedAccumulator = 0.0;
    int _targetFrameRate = 60;

    bool _redrawRequested = true;
    bool _fullRedraw = true;
    std::unordered_map<const Graphic*, DrawItem> _onScreen;
    std::unordered_map<std::int64_t, Pointer> _pointers;
    Button* _hovered = nullptr;
    std::string _title;
    std::uint64_t _titleVersion = 0;
    std::uint64_t _hoverVersion = 0;
    TextField* _focused = nullptr;
};

} // namespace engine

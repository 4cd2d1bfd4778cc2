/*
 * Builds a tree of elements and their widgets from a JSON layout. Load finds the file by name,
 * LoadFile reads it, and LoadText parses it and starts BuildElement, which calls itself for each
 * child and AddWidget for each widget. Reader fetches the fields and remembers the first mistake,
 * so code can read many fields and check once. Errors travel up as strings, empty meaning success,
 * and end the load; a missing sprite only adds a warning. Handler names are merely stored on the
 * widgets, and BindHandlers must be called on the finished tree to connect them.
 */
#include "engine/LayoutLoader.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/FitHeightToText.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/RawImage.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextField.h"
#include "engine/VerticalLayoutGroup.h"

#include <fstream>
#include <iterator>

namespace engine {
namespace {

using nlohmann::json;

// A tiny reader that turns type mismatches into diagnostics instead of exceptions.
struct Reader {
    // Both references must outlive the reader, so the text for "where" has to be a named string in
    // the caller and not a temporary.
    const json& node;
    const std::string& where;
    std::string error;

    bool Has(const char* key) const { return node.contains(key); }

    void Fail(const std::string& message) {
        // Only the first mistake is kept. Reading goes on with fallback values, so the caller must
        // check "error" before it uses the result.
        if (error.empty()) {
            error = where + ": " + message;
        }
    }
    float Number(const char* key, float fallback) {
        // Only a missing key gives the fallback quietly. A key that is present with null is a type
        // mismatch and records an error.
        if (!node.contains(key)) {
            return fallback;
        }
        if (!node[key].is_number()) {
            Fail(std::string("\"") + key + "\" must be a number");
            return fallback;
        }
        return node[key].get<float>();
    }
    bool Bool(const char* key, bool fallback) {
        if (!node.contains(key)) {
            return fallback;
        }
        if (!node[key].is_boolean()) {
            Fail(std::string("\"") + key + "\" must be true or false");
            return fallback;
        }
        return node[key].get<bool>();
    }
    std::string String(const char* key, const std::string& fallback = {}) {
        if (!node.contains(key)) {
            return fallback;
        }
        if (!node[key].is_string()) {
            Fail(std::string("\"") + key + "\" must be a string");
            return fallback;
        }
        return node[key].get<std::string>();
    }
    // Accepts one string or a list, so "onClick": "a" and "onClick": ["a"] give the same result. A
    // missing key gives an empty list without an error.
    std::vector<std::string> Strings(const char* key) {
        std::vector<std::string> out;
        if (!node.contains(key)) {
            return out;
        }
        const json& v = node[key];
        if (v.is_string()) {
            out.push_back(v.get<std::string>());
        } else if (v.is_array()) {
            for (const json& item : v) {
                if (!item.is_string()) {
                    Fail(std::string("\"") + key + "\" must hold strings");
                    // One bad item discards the whole list, so no partly read list gets through.
                    return {};
                }
                out.push_back(item.get<std::string>());
            }
        } else {
            Fail(std::string("\"") + key + "\" must be a string or a list of strings");
        }
        return out;
    }
    // The key must exist: unlike the other readers this one does not test for it, and indexing a
    // constant JSON object with a missing key is undefined. Callers check first. An empty result
    // means the list was refused, since each caller asks for at least two numbers.
    std::vector<float> Numbers(const char* key, std::size_t minCount, std::size_t maxCount) {
        std::vector<float> out;
        const json& v = node[key];
        if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
            Fail(std::string("\"") + key + "\" must be a list of " + std::to_string(minCount) +
                 (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
            return {};
        }
        for (const json& item : v) {
            if (!item.is_number()) {
                Fail(std::string("\"") + key + "\" must hold numbers");
                return {};
            }
            out.push_back(item.get<float>());
        }
        return out;
    }
    // Both numbers must be there; a list of any other length records an error and gives the
    // fallback.
    Vec2 Pair(const char* key, Vec2 fallback) {
        if (!node.contains(key)) {
            return fallback;
        }
        const auto v = Numbers(key, 2, 2);
        return v.size() == 2 ? Vec2{v[0], v[1]} : fallback;
    }
    // Takes hex text or a list of numbers. "#ff8000" becomes red 255/255 = 1, green 128/255 =
    // about 0.502, blue 0 and alpha 1; an eight-digit form also sets alpha. List values are used
    // as written, without clamping or dividing by 255.
    Color ColorValue(const char* key, Color fallback) {
        if (!node.contains(key)) {
            return fallback;
        }
        const json& v = node[key];
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // The digits are all checked here because std::stoi below would throw on text that is
            // not a number, and would stop early at a bad second digit.
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                auto byte = [&](std::size_t at) {
                    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
                };
                return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            }
            Fail(std::string("\"") + key + "\" must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
            return fallback;
        }
        const auto n = Numbers(key, 3, 4);
        // Fewer than three numbers come back only when the list was refused, and the error is then
        // already recorded.
        if (n.size() < 3) {
            return fallback;
        }
        return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
    }
};

// A layout group's "padding": [left, right, top, bottom].
template <class Group> void ReadPadding(Reader& r, Group& group) {
    // Without the key, or with a refused list, the group keeps the padding it was created with.
    if (!r.Has("padding")) {
        return;
    }
    const auto p = r.Numbers("padding", 4, 4);
    if (p.size() == 4) {
        group.PaddingLeft = p[0];
        group.PaddingRight = p[1];
        group.PaddingTop = p[2];
        group.PaddingBottom = p[3];
    }
}

// The table is built on the first call and shared by all later ones.
const std::unordered_map<std::string, TextAnchor>& Alignments() {
    static const std::unordered_map<std::string, TextAnchor> table{
        {"upperLeft", TextAnchor::UpperLeft},       {"upperCenter", TextAnchor::UpperCenter},
        {"upperRight", TextAnchor::UpperRight},     {"middleLeft", TextAnchor::MiddleLeft},
        {"middleCenter", TextAnchor::MiddleCenter}, {"middleRight", TextAnchor::MiddleRight},
        {"lowerLeft", TextAnchor::LowerLeft},       {"lowerCenter", TextAnchor::LowerCenter},
        {"lowerRight", TextAnchor::LowerRight},
    };
    return table;
}

} // namespace

// Registering a kind again replaces its factory. AddWidget compares the built-in kinds first, so a
// factory under a name such as "image" is never reached.
void LayoutLoader::AddFactory(std::string kind, Factory factory) {
    _factories[std::move(kind)] = std::move(factory);
}

Result<LayoutFile> LayoutLoader::Load(std::string_view name) const {
    if (_resources == nullptr) {
        return Error{"no resources to load layout \"" + std::string(name) + "\" from"};
    }
    const auto file = _resources->FindFile("layouts/" + std::string(name) + ".json");
    if (!file) {
        return Error{"no layout \"" + std::string(name) + "\" (layouts/" + std::string(name) +
                     ".json) under the resource folders"};
    }
    return LoadFile(*file);
}

Result<LayoutFile> LayoutLoader::LoadFile(const std::filesystem::path& file) const {
    // Binary mode hands the bytes over unchanged, without newline translation on Windows.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return Error{"cannot open layout " + file.string()};
    }
    const std::string text((std::istreambuf_iterator<char>(stream)),
                           std::istreambuf_iterator<char>());
    // A byte order mark at the start is cut off before parsing. The file's path becomes the prefix
    // of the error messages.
    return LoadText(Resources::StripBom(text), file.string());
}

Result<LayoutFile> LayoutLoader::LoadText(std::string_view text, std::string_view source) const {
    // With exceptions switched off, broken text yields a discarded value, which is tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        return Error{std::string(source) + ": not valid JSON"};
    }
    if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
        return Error{std::string(source) + ": a layout is an object with a \"root\" element"};
    }
    LayoutFile out;
    if (doc.contains("canvas")) {
        const std::string where = std::string(source) + ": canvas";
        Reader r{doc["canvas"], where, {}};
        if (!doc["canvas"].is_object()) {
            return Error{where + " must be an object"};
        }
        // Starts from the default settings and uses each as the fallback, so a layout can give
        // just the fields it changes. The result is stored only when all of them were read without
        // a mistake.
        CanvasSettings c;
        c.referenceWidth = r.Number("referenceWidth", c.referenceWidth);
        c.referenceHeight = r.Number("referenceHeight", c.referenceHeight);
        c.match = r.Number("match", c.match);
        c.fit = r.Bool("fit", c.fit);
        if (!r.error.empty()) {
            return Error{r.error};
        }
        out.canvas = c;
    }
    // The root's name is checked here because BuildElement checks only the names of children. It
    // also starts the path that the messages show.
    const json& root = doc["root"];
    const std::string name = root.contains("name") && root["name"].is_string()
                                 ? root["name"].get<std::string>()
                                 : std::string();
    if (name.empty()) {
        return Error{std::string(source) + ": the root element needs a \"name\""};
    }
    out.root = std::make_unique<Element>(name);
    std::string error;
    try {
        error = BuildElement(root, *out.root, name, out.warnings);
    } catch (const nlohmann::json::exception& e) {
        // A value of an unexpected type that a check above missed: still one clear line.
        error = std::string("unexpected value: ") + e.what();
    }
    // The half-built tree is owned by "out" and is freed when this returns an error, so a caller
    // gets a whole layout or none.
    if (!error.empty()) {
        return Error{std::string(source) + ": " + error};
    }
    return out;
}

// Applies one node to an element that already exists, then creates and fills its children. The
// order is fixed: own fields, widgets, children, and last the scroll view contents, which can only
// be found once the children are there. The first error ends the walk and is passed up unchanged,
// as it already holds the path.
std::string LayoutLoader::BuildElement(const json& node, Element& element, const std::string& path,
                                       std::vector<std::string>& warnings) const {
    static const std::vector<std::string> known{"name", "shown", "rect", "widgets", "children"};
    // An unknown field is an error and not skipped, so a misspelt "childern" cannot silently drop
    // a whole branch.
    for (const auto& [key, value] : node.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            return path + ": unknown field \"" + key + "\"";
        }
    }
    Reader r{node, path, {}};
    element.SetShown(r.Bool("shown", true));
    if (node.contains("rect")) {
        const json& rect = node["rect"];
        if (!rect.is_object()) {
            return path + ": \"rect\" must be an object";
        }
        Reader rr{rect, path, {}};
        if (rect.contains("anchors")) {
            const std::string preset = rr.String("anchors");
            // The preset goes first, because each pair below falls back to the element's current
            // value. With "stretch" and "anchorMin": [0, 0.5], the upper anchor stays at [1, 1]
            // and the element covers the upper half of its parent.
            if (preset == "stretch") {
                element.SetAnchors({0, 0}, {1, 1});
                element.SetSizeDelta({0, 0});
            } else {
                rr.Fail("\"anchors\" knows only \"stretch\"");
            }
        }
        element.SetAnchorMin(rr.Pair("anchorMin", element.AnchorMin()));
        element.SetAnchorMax(rr.Pair("anchorMax", element.AnchorMax()));
        element.SetPivot(rr.Pair("pivot", element.Pivot()));
        element.SetAnchoredPosition(rr.Pair("position", element.AnchoredPosition()));
        element.SetSizeDelta(rr.Pair("size", element.SizeDelta()));
        if (rect.contains("scale")) {
            const auto s = rr.Numbers("scale", 2, 3);
            // Two numbers leave the third scale factor at 1. An empty list here means a recorded
            // error, which is returned below.
            if (s.size() >= 2) {
                element.SetLocalScale({s[0], s[1], s.size() == 3 ? s[2] : 1.0f});
            }
        }
        if (!rr.error.empty()) {
            return rr.error;
        }
    }
    if (!r.error.empty()) {
        return r.error;
    }
    if (node.contains("widgets")) {
        if (!node["widgets"].is_array()) {
            return path + ": \"widgets\" must be a list";
        }
        // Widgets are added in list order, which matters where one widget looks for another on the
        // same element, as a text field does.
        for (const json& widget : node["widgets"]) {
            if (std::string e = AddWidget(widget, element, path, warnings); !e.empty()) {
                return e;
            }
        }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) {
            return path + ": \"children\" must be a list";
        }
        for (const json& child : node["children"]) {
            if (!child.is_object() || !child.contains("name") || !child["name"].is_string() ||
                child["name"].get<std::string>().empty()) {
                return path + ": every child needs a \"name\"";
            }
            const std::string name = child["name"].get<std::string>();
            // The slash separates names in paths, so a name holding one would make a path
            // ambiguous.
            if (name.find('/') != std::string::npos) {
                return path + ": the name \"" + name + "\" may not hold '/'";
            }
            Element& c = element.AddChild(name);
            if (std::string e = BuildElement(child, c, path + "/" + name, warnings); !e.empty()) {
                return e;
            }
        }
    }
    // Scroll views name their content by a path below themselves, known only now.
    if (node.contains("widgets")) {
        // By now AddWidget has accepted each of these widgets, so each is an object with a text
        // "kind", and a scroll view's component is on the element.
        for (const json& widget : node["widgets"]) {
            if (widget.value("kind", "") == "scrollView") {
                const std::string content = widget.value("content", "");
                Element* target = element.Find(content);
                // The view itself is refused as content, as are an empty path and one that leads
                // nowhere.
                if (content.empty() || target == nullptr || target == &element) {
                    return path + ": scroll view content \"" + content + "\" is not a child";
                }
                element.GetComponent<ScrollRect>()->SetContent(target);
            }
        }
    }
    return {};
}

// Adds the component for one widget and sets it from the fields. The component is attached before
// its fields are read, so after an error it is still on the element; LoadText then drops the whole
// tree.
std::string LayoutLoader::AddWidget(const json& widget, Element& element, const std::string& path,
                                    std::vector<std::string>& warnings) const {
    if (!widget.is_object() || !widget.contains("kind") || !widget["kind"].is_string()) {
        return path + ": every widget needs a \"kind\"";
    }
    const std::string kind = widget["kind"].get<std::string>();
    const std::string where = path + " (" + kind + ")";
    Reader r{widget, where, {}};
    // Looks up the sprite named by the given key in the widget's single "atlas", so a slider's
    // fill and track share one atlas. No name means no sprite. A name without an atlas is an
    // error, while a sprite that cannot be found is only a warning and leaves the widget without
    // it.
    auto sprite = [&](const char* key) -> std::shared_ptr<const Sprite> {
        const std::string name = r.String(key);
        if (name.empty()) {
            return nullptr;
        }
        const std::string atlas = r.String("atlas");
        if (atlas.empty()) {
            r.Fail(std::string("\"") + key + "\" needs an \"atlas\"");
            return nullptr;
        }
        auto found = _resources ? _resources->FindSprite(atlas, name) : nullptr;
        if (!found) {
            warnings.push_back(where + ": no sprite \"" + name + "\" in atlas \"" + atlas + "\"");
        }
        return found;
    };
    // Each built-in kind sets this, so that "enabled" can be handled once at the end.
    Component* added = nullptr;
    if (kind == "image") {
        auto& image = element.AddComponent<Image>();
        image.SetSprite(sprite("sprite"));
        image.SetColor(r.ColorValue("color", Color::White()));
        const std::string method = r.String("fillMethod", "none");
        if (method == "radial") {
            image.SetFillMethod(FillMethod::Radial360);
        } else if (method != "none") {
            r.Fail("\"fillMethod\" is \"none\" or \"radial\"");
        }
        // The amount is stored even when the method is "none", but it affects drawing only with a
        // radial fill.
        image.SetFillAmount(r.Number("fill", 1.0f));
        image.SetFillClockwise(r.Bool("clockwise", true));
        const std::string origin = r.String("fillOrigin", "top");
        static const std::unordered_map<std::string, FillOrigin> origins{
            {"top", FillOrigin::Top},
            {"right", FillOrigin::Right},
            {"bottom", FillOrigin::Bottom},
            {"left", FillOrigin::Left}};
        if (auto it = origins.find(origin); it != origins.end()) {
            image.SetFillOrigin(it->second);
        } else {
            r.Fail("\"fillOrigin\" is top, right, bottom or left");
        }
        image.SetRaycastTarget(r.Bool("raycast", true));
        added = &image;
    } else if (kind == "rawImage") {
        auto& raw = element.AddComponent<RawImage>();
        raw.SetColor(r.ColorValue("color", Color::White()));
        raw.SetRaycastTarget(r.Bool("raycast", true));
        added = &raw;
    } else if (kind == "text") {
        auto& text = element.AddComponent<Text>();
        text.SetText(r.String("text"));
        text.SetFontSize(r.Number("fontSize", 14.0f));
        text.SetBold(r.Bool("bold", false));
        text.SetColor(r.ColorValue("color", Color{0, 0, 0, 1}));
        const std::string alignment = r.String("alignment", "upperLeft");
        if (auto it = Alignments().find(alignment); it != Alignments().end()) {
            text.SetAlignment(it->second);
        } else {
            r.Fail("unknown \"alignment\" \"" + alignment + "\"");
        }
        text.SetWrap(r.Bool("wrap", true));
        // The number is cut to a whole one, so 2.7 becomes 2; -1 stands for a missing role.
        text.SetRole(static_cast<int>(r.Number("role", -1)));
        text.SetCaptionKey(r.String("caption"));
        // Off unless asked for, unlike images, so a label lying over a button does not stop the
        // touches meant for it.
        text.SetRaycastTarget(r.Bool("raycast", false));
        added = &text;
    } else if (kind == "button") {
        auto& button = element.AddComponent<Button>();
        button.SetInteractable(r.Bool("interactable", true));
        // Only the names are stored, in authored order; BindHandlers looks them up later.
        for (auto& name : r.Strings("onClick")) {
            button.AddHandlerName(std::move(name));
        }
        if (widget.contains("arg")) {
            const json& arg = widget["arg"];
            // The argument is always kept as text: 3 becomes "3" and is flagged as a number. 3.0
            // is refused, because the parser treats it as a floating-point value. Without "arg"
            // the button has no argument, and a handler that needs one is reported when binding.
            if (arg.is_number_integer()) {
                button.SetHandlerArg(std::to_string(arg.get<long long>()));
                button.SetHandlerArgIsNumber(true);
            } else if (arg.is_string()) {
                button.SetHandlerArg(arg.get<std::string>());
            } else {
                r.Fail("\"arg\" must be a whole number or a string");
            }
        }
        for (auto& key : r.Strings("keys")) {
            button.AddKey(std::move(key));
        }
        added = &button;
    } else if (kind == "textField") {
        // Finds the text only if it stands earlier in the "widgets" list, since later ones are not
        // added yet.
        if (element.GetComponent<Text>() == nullptr) {
            return where + ": a textField needs a text widget before it on the element";
        }
        auto& field = element.AddComponent<TextField>();
        field.MaxLength = static_cast<int>(r.Number("maxLength", 0));
        field.SetPlaceholder(r.String("placeholder"));
        added = &field;
    } else if (kind == "slider") {
        auto& slider = element.AddComponent<Slider>();
        slider.SetMaxValue(r.Number("max", 1.0f));
        slider.SetMinValue(r.Number("min", 0.0f));
        // Read after the minimum because it falls back to it: with "min": 5 and no "value", the
        // slider starts at its minimum.
        slider.SetValue(r.Number("value", slider.MinValue()));
        slider.SetColor(r.ColorValue("color", Color{1, 1, 1, 0.3f}));
        slider.SetFillColor(r.ColorValue("fillColor", Color::White()));
        slider.SetFillSprite(sprite("fillSprite"));
        slider.SetTrackSprite(sprite("trackSprite"));
        added = &slider;
    } else if (kind == "scrollView") {
        // "content" is only checked for being a string here. BuildElement looks up the element it
        // names after the children have been created.
        auto& scroll = element.AddComponent<ScrollRect>();
        scroll.SetInertia(r.Bool("inertia", true));
        scroll.SetDecelerationRate(r.Number("decelerationRate", 0.135f));
        scroll.SetElasticity(r.Number("elasticity", 0.1f));
        scroll.BeginDragHandlerNames = r.Strings("onBeginDrag");
        scroll.EndDragHandlerNames = r.Strings("onEndDrag");
        (void)r.String("content");
        added = &scroll;
    } else if (kind == "horizontalLayout") {
        auto& group = element.AddComponent<HorizontalLayoutGroup>();
        group.Spacing = r.Number("spacing", 0.0f);
        ReadPadding(r, group);
        group.ControlChildWidth = r.Bool("controlWidth", true);
        group.ControlChildHeight = r.Bool("controlHeight", false);
        added = &group;
    } else if (kind == "verticalLayout") {
        auto& group = element.AddComponent<VerticalLayoutGroup>();
        group.Spacing = r.Number("spacing", 0.0f);
        ReadPadding(r, group);
        group.ControlChildWidth = r.Bool("controlWidth", true);
        group.FitHeight = r.Bool("fitHeight", false);
        added = &group;
    } else if (kind == "fitToText") {
        auto& fit = element.AddComponent<FitHeightToText>(r.String("text"));
        fit.Padding = r.Number("padding", 0.0f);
        fit.MinHeight = r.Number("min", 0.0f);
        // Without "max" the component's own limit stays in force.
        fit.MaxHeight = r.Number("max", fit.MaxHeight);
        added = &fit;
    } else if (kind == "animator") {
        auto& animator = element.AddComponent<Animator>();
        // The fallbacks are the component's current values, so its defaults are kept in the class
        // and not repeated here.
        animator.Amplitude = r.Number("amplitude", animator.Amplitude);
        animator.Period = r.Number("period", animator.Period);
        added = &animator;
    } else if (kind == "particles") {
        auto& particles = element.AddComponent<ParticleEffect>();
        particles.SetColor(r.ColorValue("color", Color{1.0f, 0.3f, 0.45f, 1.0f}));
        particles.Rate = r.Number("rate", particles.Rate);
        particles.Lifetime = r.Number("lifetime", particles.Lifetime);
        particles.Speed = r.Number("speed", particles.Speed);
        particles.Spread = r.Number("spread", particles.Spread);
        particles.Size = r.Number("size", particles.Size);
        const std::string shape = r.String("shape", "heart");
        // Only "dot" sets the shape; "heart" relies on the shape the component starts with.
        if (shape == "dot") {
            particles.Shape = ParticleShape::Dot;
        } else if (shape != "heart") {
            r.Fail("\"shape\" is \"heart\" or \"dot\"");
        }
        particles.PlayOnShow = r.Bool("playOnShow", false);
        // Set whatever the layout says, so an effect drawn over a button never takes its touches.
        particles.SetRaycastTarget(false);
        added = &particles;
    } else if (auto it = _factories.find(kind); it != _factories.end()) {
        // The factory gets the whole widget node and returns an empty string on success. Returning
        // at once means "enabled" is not applied for it, so a factory that wants this field must
        // read it itself.
        std::string error = it->second(element, widget);
        return error.empty() ? error : where + ": " + error;
    } else {
        return where + ": unknown widget kind";
    }
    if (added != nullptr) {
        // Switched on or off last, after the fields have been set.
        added->SetEnabled(r.Bool("enabled", true));
    }
    // Holds the first mistake of any read above, or nothing when all went well.
    return r.error;
}

// Wraps a plain map in a registry that lives only for this call, so both forms of BindHandlers
// follow the same rules. These handlers take no argument, so the one problem it can report is an
// unknown name.
std::vector<std::string> BindHandlers(Element& root, const HandlerMap& handlers) {
    HandlerRegistry registry;
    for (const auto& [name, handler] : handlers) {
        // Empty handlers are left out, so a layout that uses such a name gets the "unknown
        // handler" line. The registry's own list of refusals is not passed on to the caller.
        if (handler) {
            registry.Add(name, handler);
        }
    }
    return BindHandlers(root, registry);
}

} // namespace engine

/*
 * Turns the element tree into a JSON snapshot for inspection from outside: the screen size and a
 * flat list with one entry per element. A depth-first visit fills each entry from the element's
 * components, adding keys just for the kinds it carries, then appends it before going on to the
 * children. The scene is only read.
 */
#include "engine/SceneDump.h"

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextField.h"

namespace engine {

nlohmann::json DumpScene(const Scene& scene) {
    using nlohmann::json;
    json elements = json::array();
    const int h = scene.ScreenHeight();
    // A std::function, because a lambda cannot call itself by name. Hidden elements are visited
    // too and marked by their shown value.
    std::function<void(const Element&)> visit = [&](const Element& e) {
        json item;
        item["path"] = e.Path();
        item["shown"] = e.Shown();
        const Graphic* graphic = nullptr;
        for (const auto& c : e.Components()) {
            // The contains test lets the first text component win; the sprite, slider and button
            // blocks work the same way.
            if (auto* text = dynamic_cast<const Text*>(c.get()); text && !item.contains("text")) {
                item["text"] = text->GetText();
            }
            if (auto* image = dynamic_cast<const Image*>(c.get());
                image && !item.contains("sprite")) {
                const auto& sprite = image->GetSprite();
                // An image without a sprite is written as null, which differs from an element with
                // no image, where the key is absent.
                item["sprite"] = sprite ? json(sprite->Name()) : json(nullptr);
                if (sprite) {
                    item["atlas"] = sprite->Atlas();
                }
            }
            if (auto* slider = dynamic_cast<const Slider*>(c.get());
                slider && !item.contains("value")) {
                item["value"] = slider->Value();
            }
            if (auto* button = dynamic_cast<const Button*>(c.get());
                button && !item.contains("state")) {
                item["state"] = ButtonStateName(button->State());
                item["handlers"] = button->HandlerNames();
                const auto& arg = button->HandlerArg();
                if (!arg) {
                    item["arg"] = nullptr;
                } else if (button->HandlerArgIsNumber()) {
                    // std::stoll throws on text that is not a number or does not fit, so this
                    // relies on HandlerArgIsNumber having vouched for it.
                    item["arg"] = std::stoll(*arg);
                } else {
                    item["arg"] = *arg;
                }
                // False also for an enabled button that is not active, so the value tells whether
                // it can be used now.
                item["interactable"] = button->Interactable() && button->IsActive();
                if (!button->Keys().empty()) {
                    item["keys"] = button->Keys();
                }
            }
            if (auto* particles = dynamic_cast<const ParticleEffect*>(c.get())) {
                item["playing"] = particles->IsPlaying();
                item["particles"] = particles->ParticleCount();
            }
            if (auto* field = dynamic_cast<const TextField*>(c.get())) {
                // Written without a contains test, so a text field's value replaces one set by a
                // slider on the same element.
                item["value"] = field->Value();
                item["focused"] = field->Focused();
            }
            // The colour comes from the first graphic in component order, whichever kind it is.
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && graphic == nullptr) {
                graphic = g;
            }
        }
        if (graphic != nullptr) {
            const Color c = graphic->GetColor();
            item["color"] = {c.r, c.g, c.b, c.a};
        }
        const Rect r = e.ScreenRect(h);
        item["rect"] = {r.x, r.y, r.width, r.height};
        elements.push_back(std::move(item));
        for (const auto& child : e.Children()) {
            visit(*child);
        }
    };
    // Starts at the root's children, so the root itself has no entry; its size appears under
    // screen.
    for (const auto& child : scene.Root().Children()) {
        visit(*child);
    }
    return json{{"screen", {{"width", scene.ScreenWidth()}, {"height", h}}},
                {"elements", std::move(elements)}};
}

} // namespace engine

#pragma once
// One feature's part of the scene assembly (src/app/assembly/<Feature>Assembly.cpp). AppScene
// runs every unit through the same steps, units in the fixed order of assembly/Units.cpp:
//
//   1. Layouts(): the layouts the feature needs, each with a layer; all layouts are loaded in
//      layer order (lower drawn first), equal layers in unit order, then listed order.
//   2. AddFactories(): widget kinds of the feature's own for the layout loader.
//   3. Assemble(): put components on the loaded elements, give PagesController its page states,
//      Provide parts other units need, register handlers by name.
//   4. Connect(): runs after every unit assembled; look up what other units provided.
//
// Then the scene binds every button's handler names from the registry and translates captions.
// A unit object lives as long as the scene, so handlers may capture `this`, and a unit may own
// services of its own.

#include "app/AssemblyContext.h"
#include "engine/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class LayoutLoader;
}

namespace selvanor {

// Drawing layers of layouts.
namespace Layer {
inline constexpr int Pages = 100;         // full-screen pages
inline constexpr int NavigationBar = 200; // the bar drawn over the menu pages
inline constexpr int Popups = 500;        // pages opened over others (theme chooser)
inline constexpr int Onboarding = 600;    // the first-run page
inline constexpr int Panels = 900;        // failure and waiting panels over everything
} // namespace Layer

struct LayoutEntry {
    std::string name; // resources/layouts/<name>.json
    int layer = Layer::Pages;
};

class AssemblyUnit {
public:
    virtual ~AssemblyUnit() = default;
    virtual std::string_view Name() const = 0;
    virtual std::vector<LayoutEntry> Layouts() const { return {}; }
    virtual void AddFactories(AssemblyContext& context, engine::LayoutLoader& loader) {}
    // An error (a layout that lacks an element the feature needs) stops the assembly.
    virtual engine::Result<bool> Assemble(AssemblyContext& context) = 0;
    virtual engine::Result<bool> Connect(AssemblyContext& context) { return true; }
};

} // namespace selvanor

// What the desktop window shows of the app besides the pages: its title names the page shown.

#include "app/assembly/Units.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "navigation/PageTitle.h"

namespace selvanor {
namespace {

class WindowAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Window"; }
    engine::Result<bool> Assemble(AssemblyContext& context) override {
        context.Scene().Root().AddComponent<PageTitle>(context.StateMachine(),
                                                       context.Services().localization);
        return true;
    }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeWindowAssembly() {
    return std::make_unique<WindowAssembly>();
}

} // namespace selvanor

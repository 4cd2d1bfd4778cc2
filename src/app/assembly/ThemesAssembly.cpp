// Assembles the theme chooser and PagesController::SetThemeChangerStateMain /
// SetThemeChangerStateMoon. Not built yet: the unit adds nothing.

#include "app/assembly/Units.h"

namespace selvanor {
namespace {

class ThemesAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Themes"; }
    engine::Result<bool> Assemble(AssemblyContext& context) override { return true; }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeThemesAssembly() {
    return std::make_unique<ThemesAssembly>();
}

} // namespace selvanor

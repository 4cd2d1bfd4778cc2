// Assembles the settings page and PagesController::SetSettingsPage.
// Not built yet: the unit adds nothing.

#include "app/assembly/Units.h"

namespace selvanor {
namespace {

class SettingsAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Settings"; }
    engine::Result<bool> Assemble(AssemblyContext& context) override { return true; }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeSettingsAssembly() {
    return std::make_unique<SettingsAssembly>();
}

} // namespace selvanor

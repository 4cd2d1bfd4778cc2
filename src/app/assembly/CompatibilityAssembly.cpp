// Assembles the compatibility choice and result pages, PagesController::SetCompChoosePage,
// SetCompResultPage, SetCompatibilityChoice and AddCompatibilityConnection. Not built yet: the unit
// adds nothing.

#include "app/assembly/Units.h"

namespace selvanor {
namespace {

class CompatibilityAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Compatibility"; }
    engine::Result<bool> Assemble(AssemblyContext& context) override { return true; }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeCompatibilityAssembly() {
    return std::make_unique<CompatibilityAssembly>();
}

} // namespace selvanor

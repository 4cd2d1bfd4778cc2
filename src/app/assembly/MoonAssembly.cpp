// Assembles the moon page.
// Not built yet: the unit adds nothing.

#include "app/assembly/Units.h"

namespace selvanor {
namespace {

class MoonAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Moon"; }
    engine::Result<bool> Assemble(AssemblyContext& context) override { return true; }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeMoonAssembly() {
    return std::make_unique<MoonAssembly>();
}

} // namespace selvanor

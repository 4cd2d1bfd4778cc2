// Assembles the seasonal mode (ValentineDayController).
// Not built yet: the unit adds nothing.

#include "app/assembly/Units.h"

namespace selvanor {
namespace {

class SeasonAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Season"; }
    engine::Result<bool> Assemble(AssemblyContext& context) override { return true; }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeSeasonAssembly() {
    return std::make_unique<SeasonAssembly>();
}

} // namespace selvanor

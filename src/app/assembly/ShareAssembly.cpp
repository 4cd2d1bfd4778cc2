// Assembles the share layouts and PagesController's Set...Share / Set...PageState setters.
// Not built yet: the unit adds nothing.

#include "app/assembly/Units.h"

namespace selvanor {
namespace {

class ShareAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Share"; }
    engine::Result<bool> Assemble(AssemblyContext& context) override { return true; }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeShareAssembly() {
    return std::make_unique<ShareAssembly>();
}

} // namespace selvanor

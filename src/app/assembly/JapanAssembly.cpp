// Assembles the Japanese horoscope page.
// Not built yet: the unit adds nothing.

#include "app/assembly/Units.h"

namespace selvanor {
namespace {

class JapanAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Japan"; }
    engine::Result<bool> Assemble(AssemblyContext& context) override { return true; }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeJapanAssembly() {
    return std::make_unique<JapanAssembly>();
}

} // namespace selvanor

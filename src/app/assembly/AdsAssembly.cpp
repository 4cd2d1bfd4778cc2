// Assembles the ads service (AdsManager), its panels, and PagesController::SetShowRewardVideo.
// Not built yet: the unit adds nothing.

#include "app/assembly/Units.h"

namespace selvanor {
namespace {

class AdsAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Ads"; }
    engine::Result<bool> Assemble(AssemblyContext& context) override { return true; }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeAdsAssembly() {
    return std::make_unique<AdsAssembly>();
}

} // namespace selvanor

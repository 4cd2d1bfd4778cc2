#include "app/assembly/Units.h"

namespace selvanor {

std::vector<std::unique_ptr<AssemblyUnit>> MakeAssemblyUnits() {
    std::vector<std::unique_ptr<AssemblyUnit>> units;
    units.push_back(MakeSeasonAssembly());
    units.push_back(MakeAdsAssembly());
    units.push_back(MakeMainPageAssembly());
    units.push_back(MakeMoonAssembly());
    units.push_back(MakeJapanAssembly());
    units.push_back(MakeCompatibilityAssembly());
    units.push_back(MakeSettingsAssembly());
    units.push_back(MakeOnboardingAssembly());
    units.push_back(MakeShareAssembly());
    units.push_back(MakeThemesAssembly());
    units.push_back(MakeNavigationAssembly());
    units.push_back(MakeWindowAssembly());
    return units;
}

} // namespace selvanor

#pragma once
// The assembly units of the app's scene, one per feature, in the order AppScene runs them.

#include "app/AssemblyUnit.h"

#include <memory>
#include <vector>

namespace selvanor {

std::unique_ptr<AssemblyUnit> MakeSeasonAssembly();
std::unique_ptr<AssemblyUnit> MakeAdsAssembly();
std::unique_ptr<AssemblyUnit> MakeMainPageAssembly();
std::unique_ptr<AssemblyUnit> MakeMoonAssembly();
std::unique_ptr<AssemblyUnit> MakeJapanAssembly();
std::unique_ptr<AssemblyUnit> MakeCompatibilityAssembly();
std::unique_ptr<AssemblyUnit> MakeSettingsAssembly();
std::unique_ptr<AssemblyUnit> MakeOnboardingAssembly();
std::unique_ptr<AssemblyUnit> MakeShareAssembly();
std::unique_ptr<AssemblyUnit> MakeThemesAssembly();
std::unique_ptr<AssemblyUnit> MakeNavigationAssembly();
std::unique_ptr<AssemblyUnit> MakeWindowAssembly();

// Every unit, in the fixed order: services first, then the pages, navigation last.
std::vector<std::unique_ptr<AssemblyUnit>> MakeAssemblyUnits();

} // namespace selvanor

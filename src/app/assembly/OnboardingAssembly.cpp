// Assembles the first-run page: the navigation start shows it to a user who has not completed
// onboarding.

#include "app/assembly/Units.h"
#include "navigation/PagesController.h"

namespace selvanor {
namespace {

class OnboardingAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Onboarding"; }

    std::vector<LayoutEntry> Layouts() const override {
        return {{"OnboardingPage", Layer::Onboarding}};
    }

    engine::Result<bool> Assemble(AssemblyContext& context) override {
        engine::Element* startPage = context.Layout("OnboardingPage");
        if (startPage == nullptr) {
            return engine::Error{"the layouts lack \"OnboardingPage\""};
        }
        context.Pages().SetStartPage(startPage);
        return true;
    }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeOnboardingAssembly() {
    return std::make_unique<OnboardingAssembly>();
}

} // namespace selvanor

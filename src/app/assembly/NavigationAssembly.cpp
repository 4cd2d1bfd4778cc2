// Registers the page-change handlers of PagesController by name. Every handler of its table is
// registered; a layout carries a button for one only once its page is in the scene.

#include "app/assembly/Units.h"
#include "navigation/PagesController.h"

namespace selvanor {
namespace {

class NavigationAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "Navigation"; }

    engine::Result<bool> Assemble(AssemblyContext& context) override {
        PagesController* pages = &context.Pages();
        for (const auto& handler : PagesController::HandlerTable()) {
            context.Handlers().Add(std::string(handler.name),
                                   [pages, method = handler.method] { (pages->*method)(); });
        }
        return true;
    }
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeNavigationAssembly() {
    return std::make_unique<NavigationAssembly>();
}

} // namespace selvanor

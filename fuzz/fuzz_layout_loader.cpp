// The layout loader: any text builds an element tree or gives one error line, and binding the
// handlers of what was built walks it without surprises.

#include "engine/LayoutLoader.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::LayoutLoader loader;
    auto layout = loader.LoadText(text, "fuzz");
    if (!layout) {
        if (layout.ErrorMessage().empty()) {
            std::abort();
        }
        return 0;
    }
    if (!layout->root) {
        std::abort();
    }
    engine::BindHandlers(*layout->root, engine::HandlerMap{});
    return 0;
}

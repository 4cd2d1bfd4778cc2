// The script parser: any text parses into commands or stops at a line with a short reason, and
// every parsed command carries a line number and values in range.

#include "engine/Script.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = engine::ParseScript(text);
    if (!parsed) {
        if (parsed.ErrorMessage().rfind("line ", 0) != 0 || parsed.ErrorMessage().size() > 600) {
            std::abort();
        }
        return 0;
    }
    for (const auto& c : *parsed) {
        const bool timed = c.kind == engine::ScriptCommand::Kind::Wait ||
                           c.kind == engine::ScriptCommand::Kind::Swipe;
        if (c.line < 1 || c.frames < 0 || !std::isfinite(c.seconds) ||
            (timed && (c.seconds < 0 || c.seconds > engine::MaxScriptSeconds))) {
            std::abort();
        }
    }
    return 0;
}

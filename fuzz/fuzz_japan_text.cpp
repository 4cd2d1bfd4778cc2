// One input is a Japanese-horoscope line: cutting it ends in three trimmed values or a
// ContentError.

#include "FuzzInput.h"

#include <cstdlib>

using namespace selvanor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryTextSource source;
    DataParser parser(source, fuzz::Colors());
    fuzz::Quiet(parser);
    try {
        const auto cut = parser.GetConvertedJapanText(fuzz::AsText(data, size));
        if (cut.LuckyPercent.find(' ') != std::string::npos ||
            cut.ColorName.find(' ') != std::string::npos || cut.LuckyPercent.empty() ||
            cut.ColorName.empty() || (!cut.ThingName.empty() && cut.ThingName.front() == ' ')) {
            std::abort();
        }
    } catch (const ContentError&) {
    }
    return 0;
}

// Whatever the quick forecast reader accepts, the general reader must read the same way.

#include "FuzzInput.h"

#include <cstdlib>

using namespace selvanor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::AsText(data, size);
    const auto plain = ReadPlainZodiacForecastTable(text);
    if (plain) {
        const auto general = ParseZodiacForecastTableGeneral(text);
        if (!general.Value || *general.Value != *plain) {
            std::abort();
        }
    }
    return 0;
}

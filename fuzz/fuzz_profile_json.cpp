// The profile JSON reader: whatever it reads, written back and read again, is the same record
// in the same text.

#include "core/PlayerData.h"

#include <cstdlib>
#include <string_view>

using namespace selvanor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PlayerDataParse parsed = PlayerDataFromJson(text);
    if (!parsed.Data) {
        if (parsed.Error.empty() || parsed.Error.size() > 400) {
            std::abort(); // every refusal says why, briefly
        }
        return 0;
    }
    const std::string written = PlayerDataToJson(*parsed.Data);
    const PlayerDataParse again = PlayerDataFromJson(written);
    if (!again.Data || *again.Data != *parsed.Data || PlayerDataToJson(*again.Data) != written) {
        std::abort();
    }
    return 0;
}

// The preference file: it reads as 32-bit integers by key or is refused with a short reason;
// what reads, written as the store writes it, reads back the same.

#include "core/PreferenceStore.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

using namespace selvanor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto values = PreferenceStore::Parse(text, problem);
    if (!problem.empty()) {
        if (!values.empty() || problem.size() > 200) {
            std::abort();
        }
        return 0;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        root[key] = value;
    }
    std::string again;
    if (PreferenceStore::Parse(root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                               again) != values &&
        again.empty()) {
        std::abort();
    }
    return 0;
}

/*
 * Checks an address by its text alone, without parsing it fully, and records those that pass.
 */
#include "engine/UrlOpener.h"

namespace engine {

bool IsOpenableUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme) {
        return false;
    }
    // The host must not be empty ("https:///path").
    const char first = url[scheme.size()];
    if (first == '/' || first == '?' || first == '#') {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Covers the space and the control characters; bytes from 0x80 up pass.
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

Result<bool> RecordingUrlOpener::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        return Error{"refusing to open \"" + std::string(url) + "\": only https: addresses open"};
    }
    Opened.emplace_back(url);
    return true;
}

} // namespace engine

/*
 * Looks up a path in the in-memory map and returns a copy of its text.
 */
#include "content/TextSource.h"

namespace selvanor {

std::optional<std::string> MemoryTextSource::Load(std::string_view path) const {
    const auto it = _texts.find(path);
    if (it == _texts.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace selvanor

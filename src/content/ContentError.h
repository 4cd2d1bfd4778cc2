#pragma once
// The one error type of the forecast text store. A lookup that has no fallback of its own throws
// ContentError; its message names the resource and what was wrong with it.

#include <stdexcept>
#include <string>

namespace selvanor {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace selvanor

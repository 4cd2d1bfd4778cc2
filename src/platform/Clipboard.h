#pragma once
// The desktop clipboard, behind an interface so the share sheet can be tested without a display.

#include "engine/Result.h"

#include <string>

namespace platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual engine::Result<bool> SetText(const std::string& utf8) = 0;
};

// SDL's clipboard; it needs SDL's video subsystem, which only a window run starts.
class SdlClipboard : public Clipboard {
public:
    engine::Result<bool> SetText(const std::string& utf8) override;
};

} // namespace platform

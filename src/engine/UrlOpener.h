#pragma once
// Opening a web address in the system browser. Only https: addresses are opened; anything else
// is refused with a diagnostic, so a setting can never make the app start a file or a program.

#include "engine/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True once the browser was asked to open the address; an error names what went wrong.
    virtual Result<bool> OpenUrl(std::string_view url) = 0;
};

// Whether an address is one the app may hand to the browser: "https://" and a host, no blanks
// or control characters.
bool IsOpenableUrl(std::string_view url);

// Notes the addresses, for tests; refuses what IsOpenableUrl refuses.
class RecordingUrlOpener : public UrlOpener {
public:
    Result<bool> OpenUrl(std::string_view url) override;
    std::vector<std::string> Opened;
};

} // namespace engine

#pragma once
// Opens https: addresses in the desktop's browser through `xdg-open`, started with posix_spawnp
// and an argument vector (never through a shell). SDL's own call reports success even when
// nothing opens, so the child's outcome is read here: a missing `xdg-open` fails at once, and one
// that exits with an error within a short grace period is reported; one still running after it
// counts as opened and is reaped later.

#include "engine/UrlOpener.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

class XdgUrlOpener : public engine::UrlOpener {
public:
    // `program` is looked up in PATH; tests pass a stand-in script.
    explicit XdgUrlOpener(std::string program = "xdg-open", int graceMilliseconds = 700)
        : _program(std::move(program)), _graceMilliseconds(graceMilliseconds) {}
    XdgUrlOpener(const XdgUrlOpener&) = delete;
    XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;
    ~XdgUrlOpener() override;

    engine::Result<bool> OpenUrl(std::string_view url) override;

    // Collects children that have ended since; a failure among them is logged.
    void ReapFinished();

private:
    struct Child {
        pid_t pid;
        std::string url;
    };
    // The diagnostic of a child that ended; empty when it succeeded.
    std::string Outcome(const Child& child, int status) const;

    std::string _program;
    int _graceMilliseconds;
    std::vector<Child> _running;
};

} // namespace platform

/*
 * Runs the profile subcommands through RunProfileCli with the default data and config folders and
 * LocalNow as clock.
 */
#include "app/ProfileCommand.h"

#include "core/AppPaths.h"
#include "core/ProfileCli.h"

namespace selvanor {

int RunProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunProfileCli(args, out, err, {DefaultDataDir(), DefaultConfigDir(), LocalNow});
}

} // namespace selvanor

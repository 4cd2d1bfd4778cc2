// selvanor: the app. `selvanor profile ...` manages the stored profile, `selvanor reminder ...`
// the daily reminder; everything else runs the app (see AppOptions.h and README.md).

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "app/ReminderCommand.h"
#include "app/ResourceRoots.h"
#include "engine/Resources.h"

#if __has_include("app/ProfileCommand.h")
#include "app/ProfileCommand.h"
#define SELVANOR_HAS_PROFILE_COMMAND 1
#endif

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "profile") {
#ifdef SELVANOR_HAS_PROFILE_COMMAND
        return selvanor::RunProfileCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
#else
        std::cerr << "selvanor: the profile command is not built in yet\n";
        return 1;
#endif
    }
    if (!args.empty() && args.front() == "reminder") {
        const engine::Resources resources(selvanor::BuiltInResourceRoots());
        return selvanor::RunReminderCommand({args.begin() + 1, args.end()}, std::cout, std::cerr,
                                            resources);
    }
    auto options = selvanor::ParseAppOptions(args);
    if (!options) {
        std::cerr << "selvanor: " << options.ErrorMessage() << " (see --help)\n";
        return 2;
    }
    return selvanor::RunApp(*options, std::cout, std::cerr);
}

#pragma once
// The `selvanor profile ...` subcommands; `args` are the words after "profile".

#include <iosfwd>
#include <string>
#include <vector>

namespace selvanor {

int RunProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace selvanor

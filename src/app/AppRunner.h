#pragma once
// Runs the app as the command line asks: a window, headless in real time, or headless driven by
// a script with exactly 1/60 s per frame.

#include "app/AppOptions.h"

#include <ostream>

namespace selvanor {

// Returns the process exit code; problems are one line on `err`.
int RunApp(const AppOptions& options, std::ostream& out, std::ostream& err);

} // namespace selvanor

// The app's first start follows the user's locale. The end-to-end tests read the Russian
// interface, so every run they start is a Russian user's, whatever the machine's locale.

#include <cstdlib>

namespace {

const bool russianUser = [] {
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    return true;
}();

} // namespace

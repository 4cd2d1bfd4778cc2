/*
 * Checks a key name against a fixed list, then as a single capital letter or digit, then as a
 * function key.
 */
#include "engine/Keys.h"

#include <array>

namespace engine {

bool IsKeyName(std::string_view name) {
    static constexpr std::array<std::string_view, 14> Named = {
        "Left",      "Right",     "Up",  "Down",  "Escape", "Return", "Page Up",
        "Page Down", "Backspace", "Tab", "Space", "Home",   "End",    "Delete"};
    for (std::string_view n : Named) {
        if (n == name) {
            return true;
        }
    }
    if (name.size() == 1) {
        const char c = name[0];
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') {
                return false;
            }
            n = n * 10 + (c - '0');
        }
        // The second character may not be a zero, so "F5" passes while "F05" is refused, although
        // both read as 5. "F" alone was already accepted as a letter.
        return n >= 1 && n <= 12 && name[1] != '0';
    }
    return false;
}

} // namespace engine

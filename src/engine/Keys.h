#pragma once
// Key names as SDL spells them (SDL_GetKeyName), so a script, a layout and the desktop backend
// name a key the same way: "Left", "Right", "Up", "Down", "Escape", "Return", "Page Up",
// "Page Down", "Backspace", "Tab", "Space", "Home", "End", "Delete", "A".."Z", "0".."9",
// "F1".."F12".

#include <string_view>

namespace engine {

// Whether the name is one of the key names above (exact spelling, letters in capitals).
bool IsKeyName(std::string_view name);

} // namespace engine

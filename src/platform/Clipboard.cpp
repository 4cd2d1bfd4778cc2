/*
 * Puts text on SDL's clipboard once the video subsystem runs, and hands back SDL's own message
 * when that fails.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

namespace platform {

engine::Result<bool> SdlClipboard::SetText(const std::string& utf8) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return engine::Error{"there is no clipboard without a window"};
    }
    if (SDL_SetClipboardText(utf8.c_str()) != 0) {
        return engine::Error{SDL_GetError()};
    }
    return true;
}

} // namespace platform

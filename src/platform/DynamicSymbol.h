#pragma once
// A function of a library opened with dlopen, bound to a typed pointer: the libraries the app
// needs only now and then are loaded when first used, not by every start.
#include <dlfcn.h>

namespace platform {

// False when the library lacks the symbol (another version than the one built against).
template <class F> bool BindSymbol(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(::dlsym(library, name));
    return out != nullptr;
}

} // namespace platform

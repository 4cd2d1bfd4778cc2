#include "engine/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace engine {

std::optional<std::filesystem::path> FontLocator::Find(const std::string& family, bool bold) {
    // The process-wide configuration (loaded once, from fontconfig's caches).
    FcConfig* config = FcConfigReference(nullptr);
    if (config == nullptr) {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ru"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        FcLangSet* matchLangs = nullptr;
        const bool coversRussian =
            FcPatternGetLangSet(match, FC_LANG, 0, &matchLangs) == FcResultMatch &&
            FcLangSetHasLang(matchLangs, reinterpret_cast<const FcChar8*>("ru")) !=
                FcLangDifferentLang;
        if (coversRussian && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            found = std::filesystem::path(reinterpret_cast<const char*>(file));
        }
        FcPatternDestroy(match);
    }
    FcLangSetDestroy(langs);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

} // namespace engine

// fontconfig leaks a little memory while it parses its configuration files (inside the
// library, once per process). Tell LeakSanitizer, in builds that use it, not to report that.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

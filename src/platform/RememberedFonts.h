#pragma once
// The font files fontconfig chose, remembered in a small file of the user's cache folder: asking
// fontconfig means parsing its whole configuration (tens of files) on every start, while the
// answer changes only when the fonts do. An answer is used again only while its font file still
// has the size and modification time it had; otherwise fontconfig is asked and the file rewritten.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class RememberedFonts {
public:
    // The lookup asked when nothing usable is remembered (FontLocator::Find by default).
    using Lookup =
        std::function<std::optional<std::filesystem::path>(const std::string& family, bool bold)>;

    explicit RememberedFonts(std::filesystem::path file, Lookup lookup = {});
    // $XDG_CACHE_HOME/selvanor/fonts, or ~/.cache/selvanor/fonts; nullopt without a home folder.
    static std::optional<std::filesystem::path> DefaultFile();

    // The font file for the family in the weight; nullopt when the lookup has none. Best effort
    // on the cache file: one that cannot be read or written only costs the lookup.
    std::optional<std::filesystem::path> Find(const std::string& family, bool bold);

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    Lookup _lookup;
};

} // namespace platform

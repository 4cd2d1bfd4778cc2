#include "content/TextSource.h"

#include <cstdio>
#include <memory>

namespace selvanor {

DirectoryTextSource::DirectoryTextSource(std::vector<std::filesystem::path> roots)
    : _roots(std::move(roots)) {}

bool DirectoryTextSource::IsResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') {
        return false;
    }
    char previous = '/';
    for (char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain && c != '/') {
            return false;
        }
        if (c == '/' && previous == '/') {
            return false;
        }
        previous = c;
    }
    return true;
}

std::optional<std::string> DirectoryTextSource::Load(std::string_view path) const {
    if (!IsResourcePath(path)) {
        return std::nullopt;
    }
    const std::string relative = "texts/" + std::string(path) + ".json";
    for (const auto& root : _roots) {
        const std::filesystem::path file = root / relative;
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"),
                                                          &std::fclose);
        if (!f) {
            continue;
        }
        // One read of the whole file: the month is read on every lookup.
        std::string text;
        if (std::fseek(f.get(), 0, SEEK_END) == 0) {
            const long size = std::ftell(f.get());
            if (size > 0 && std::fseek(f.get(), 0, SEEK_SET) == 0) {
                text.resize(static_cast<std::size_t>(size));
                text.resize(std::fread(text.data(), 1, text.size(), f.get()));
            }
        }
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
            text.append(buffer, n); // a file that grew, or one that cannot seek
        }
        if (std::ferror(f.get())) {
            return std::nullopt;
        }
        return text;
    }
    return std::nullopt;
}

std::optional<std::string> MemoryTextSource::Load(std::string_view path) const {
    const auto it = _texts.find(path);
    if (it == _texts.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace selvanor

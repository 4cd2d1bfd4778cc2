#pragma once
// Where the forecast text store reads its resource texts: by path without extension, such as
// "Zodiacs/Leo/January". The scene plugs in the app's resource loader; tests use the in-memory
// source.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace selvanor {

class TextSource {
public:
    virtual ~TextSource() = default;
    // The text's bytes, or nullopt when there is no such resource.
    virtual std::optional<std::string> Load(std::string_view path) const = 0;
};

// Texts held in memory, by path.
class MemoryTextSource : public TextSource {
public:
    void Set(std::string path, std::string text) { _texts[std::move(path)] = std::move(text); }
    void Remove(const std::string& path) { _texts.erase(path); }
    std::optional<std::string> Load(std::string_view path) const override;

private:
    std::map<std::string, std::string, std::less<>> _texts;
};

} // namespace selvanor

#pragma once
// The desktop's share sheet. A desktop has no system sheet, so this one is the app's own: a
// share writes the picture as HoroscopeScreen.png into the share cache folder (mode 0600, a
// temporary name renamed into place) and opens a small panel over the preview whose actions
// save a copy into the pictures folder, copy the text, open the picture in the default viewer
// or put it in an e-mail. Each outcome is one line on the panel, taken from the translations by
// key ("share.saved", ...) with {file}, {folder} and {reason} filled in.
//
// With a request log (headless runs) every share also appends one JSON line there:
//   {"time":"2027-03-05T14:25:01.0000000","file":"/…/HoroscopeScreen.png",
//    "type":"image/png","text":"…","page":"Moon"}

#include "engine/DateTime.h"
#include "engine/Result.h"
#include "engine/ShareSheet.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Element;
class Text;
} // namespace engine

namespace platform {

class Clipboard;
class ProcessLauncher;

// One outcome: a translation key and the values of its tokens.
struct ShareSheetLine {
    std::string key;
    std::vector<std::pair<std::string, std::string>> tokens;
    bool ok = true;
};

class DesktopShareSheet : public engine::ShareSheet {
public:
    static constexpr const char* RequestLogName = "shares.jsonl";
    static constexpr const char* SavedFolderName = "Selvanor";

    using Translate = std::function<std::optional<std::string>(std::string_view key)>;
    struct Settings {
        // Where the shared picture is written; nullopt when there is no such folder.
        std::optional<std::filesystem::path> cacheDir;
        // Asked at each save, so a folder made meanwhile is found.
        std::function<std::optional<std::filesystem::path>()> picturesDir;
        std::optional<std::filesystem::path> requestLog;
        std::function<engine::DateTime()> clock;
    };

    DesktopShareSheet(Settings settings, Clipboard& clipboard, ProcessLauncher& launcher);

    // The panel shown over the preview and its status line; either may be null (no panel).
    void SetView(engine::Element* panel, engine::Text* status, Translate translate);

    void Share(const engine::ShareRequest& request) override;
    void SavePicture();
    void CopyText();
    void OpenPicture();
    void EmailPicture();
    void Close();

    const ShareSheetLine& LastLine() const { return _line; }
    // The last line as the panel shows it.
    std::string LineText() const;
    // The picture of the last share, when it was written.
    const std::optional<std::filesystem::path>& SharedFile() const { return _file; }

private:
    void Say(ShareSheetLine line);
    bool Record(const engine::ShareRequest& request, std::string& error) const;

    Settings _settings;
    Clipboard* _clipboard;
    ProcessLauncher* _launcher;
    engine::Element* _panel = nullptr;
    engine::Text* _status = nullptr;
    Translate _translate;

    ShareSheetLine _line;
    std::optional<std::filesystem::path> _file;
    std::vector<std::uint8_t> _bytes;
    std::string _text;
    std::string _source;
};

// Writes `bytes` into `folder` as `stem`.png, or `stem`-2.png, -3, … when taken: never over an
// existing file, and never a partial file under the final name. Returns the file written.
engine::Result<std::filesystem::path>
SaveWithoutOverwriting(const std::filesystem::path& folder, const std::string& stem,
                       const std::vector<std::uint8_t>& bytes);

} // namespace platform

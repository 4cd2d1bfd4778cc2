/*
 * Turns a share request into a picture file and lets the panel's actions work on it afterwards.
 * Share encodes the image, writes it into the cache folder and keeps the path, the encoded bytes,
 * the text and the source; the save, copy, open and e-mail actions work from that kept state, so
 * they act on the latest share. The path is set only once the file is written, and the picture
 * actions check it before anything else. Outcomes go through Say, which stores the line and puts
 * its translated text on the status element if there is one.
 */
#include "platform/DesktopShareSheet.h"

#include "core/DurableFile.h"
#include "engine/Element.h"
#include "engine/Png.h"
#include "engine/Text.h"
#include "platform/Clipboard.h"
#include "platform/ProcessLauncher.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

// Reads errno, so it has to be called before any other system call can replace the value.
std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Makes the folder (and its parents) if needed.
bool MakeFolder(const std::filesystem::path& folder, std::string& error) {
    // The error_code overload reports failure without throwing, and a folder that already exists
    // is no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

// write() may take fewer bytes than asked: if 6 of 10 go out, the next round starts at offset 6
// with 4 left. An interrupted call is repeated. On false, errno still tells the cause, which
// callers pass on through Errno.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Year first and zero-padded, so saved pictures sort by date: 5 March 2027 gives "2027-03-05", ten
// characters and the terminator.
std::string DateStem(const engine::DateTime& now) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", now.Year(), now.Month(), now.Day());
    return buffer;
}

} // namespace

engine::Result<std::filesystem::path>
SaveWithoutOverwriting(const std::filesystem::path& folder, const std::string& stem,
                       const std::vector<std::uint8_t>& bytes) {
    // The temporary file sits in the target folder because link() cannot cross file systems; the
    // leading dot keeps it out of ordinary listings.
    std::string pattern = (folder / ("." + stem + ".png.part-XXXXXX")).string();
    // mkstemp replaces the X's inside `pattern` itself and creates the file with mode 0600; fchmod
    // then widens it to 0644 whatever the umask.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return engine::Error{Errno("cannot create a file in " + folder.string())};
    }
    const std::filesystem::path temporary = pattern;
    ::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    // The data is flushed to disk before the file gets its final name, so that name does not stand
    // for contents still waiting to be written.
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // The message is built now because close() and unlink() below may change errno.
    const std::string writeError = written ? std::string() : Errno("cannot write " + pattern);
    if (::close(fd) != 0 && written) {
        ::unlink(temporary.c_str());
        return engine::Error{Errno("cannot write " + pattern)};
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return engine::Error{writeError};
    }
    // link() refuses an existing name, so a file that appeared meanwhile is never replaced.
    for (int n = 1; n < 10000; ++n) {
        // With the stem "2027-03-05-Moon" the first try is "2027-03-05-Moon.png", the second
        // "2027-03-05-Moon-2.png".
        const std::string name = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        const std::filesystem::path target = folder / name;
        // The target becomes a second name for the finished file, so removing the temporary name
        // leaves the data in place.
        if (::link(temporary.c_str(), target.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return target;
        }
        // Only a taken name is worth another number; other errors, such as a file system without
        // hard links, end the search at once.
        if (errno != EEXIST) {
            const std::string error = Errno("cannot save " + target.string());
            ::unlink(temporary.c_str());
            return engine::Error{error};
        }
    }
    ::unlink(temporary.c_str());
    return engine::Error{"too many pictures named " + stem + " in " + folder.string()};
}

// Clipboard and launcher are kept as pointers and not owned, so both must outlive the sheet.
DesktopShareSheet::DesktopShareSheet(Settings settings, Clipboard& clipboard,
                                     ProcessLauncher& launcher)
    : _settings(std::move(settings)), _clipboard(&clipboard), _launcher(&launcher) {}

void DesktopShareSheet::SetView(engine::Element* panel, engine::Text* status, Translate translate) {
    _panel = panel;
    _status = status;
    _translate = std::move(translate);
}

// Falls back to the bare key when there is no translator or it has no entry, so an outcome is
// still visible on the panel.
std::string DesktopShareSheet::LineText() const {
    std::string text = _line.key;
    if (_translate) {
        if (auto translated = _translate(_line.key)) {
            text = *translated;
        }
    }
    for (const auto& [token, value] : _line.tokens) {
        const std::string mark = "{" + token + "}";
        // The search resumes behind the inserted value, so a value that contains its own mark,
        // such as a folder named "{file}", is not expanded again and the loop ends.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

// The line is stored before the status is set because LineText reads it from there; without a
// status element LastLine still has it.
void DesktopShareSheet::Say(ShareSheetLine line) {
    _line = std::move(line);
    if (_status != nullptr) {
        _status->SetText(LineText());
    }
}

// The old picture is dropped first, so after a failed share the picture actions find none instead
// of an earlier one. The text is kept before any check, so CopyText works even when the picture
// could not be made.
void DesktopShareSheet::Share(const engine::ShareRequest& request) {
    _file.reset();
    _bytes.clear();
    _text = request.text;
    _source = request.source;
    if (_panel != nullptr) {
        _panel->SetShown(true);
    }
    if (!request.image || request.image->Width() <= 0 || request.image->Height() <= 0) {
        Say({"share.nothing", {}, false});
        return;
    }
    if (!_settings.cacheDir) {
        Say({"share.write_failed", {{"folder", "~/.cache"}, {"reason", "no home folder"}}, false});
        return;
    }
    const std::filesystem::path& folder = *_settings.cacheDir;
    std::string error;
    _bytes = engine::EncodePng(request.image->Image());
    if (_bytes.empty()) {
        error = "the picture could not be encoded";
    } else if (selvanor::EnsurePrivateFolder(folder, error)) {
        // A share cut short by a crash leaves its temporary file behind; the next one clears it.
        selvanor::RemoveStaleTemporaries(folder);
        const std::filesystem::path file = folder / request.fileName;
        const std::string_view bytes(reinterpret_cast<const char*>(_bytes.data()), _bytes.size());
        if (selvanor::WriteFileDurably(file, bytes, error)) {
            _file = file;
        }
    }
    // Path and bytes are kept or dropped together: whenever `_file` is set, `_bytes` holds the
    // encoded picture that SavePicture relies on.
    if (!_file) {
        _bytes.clear();
        Say({"share.write_failed", {{"folder", folder.string()}, {"reason", error}}, false});
        return;
    }
    // A log failure is reported in place of "share.ready", but the picture is already written and
    // stays available to the actions.
    if (_settings.requestLog && !Record(request, error)) {
        Say({"share.log_failed", {{"file", _file->string()}, {"reason", error}}, false});
        return;
    }
    Say({"share.ready", {{"file", _file->string()}}, true});
}

// Needs both `_file` and the request log to be set, as it dereferences them unchecked; Share calls
// it only then.
bool DesktopShareSheet::Record(const engine::ShareRequest& request, std::string& error) const {
    // The ordered variant keeps the keys in the order they are added here; plain json would sort
    // them by name.
    nlohmann::ordered_json line;
    line["time"] = _settings.clock ? _settings.clock().ToIso() : std::string();
    line["file"] = _file->string();
    line["type"] = request.mediaType;
    line["text"] = request.text;
    line["page"] = request.source;
    // dump() without indentation escapes line breaks inside strings, so a text of several lines
    // still takes one line of the log.
    const std::string text = line.dump() + "\n";
    const std::filesystem::path& log = *_settings.requestLog;
    // A bare file name has an empty parent path, so the current folder is used instead.
    if (!MakeFolder(log.parent_path().empty() ? "." : log.parent_path(), error)) {
        return false;
    }
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Errno("cannot open " + log.string());
        return false;
    }
    // The size before the write is the length to cut back to if the write fails partway.
    struct stat before {};
    ::fstat(fd, &before);
    bool ok = WriteAll(fd, text.data(), text.size());
    if (!ok) {
        error = Errno("cannot write " + log.string());
        // A half-written line would spoil the file for readers: cut it off again.
        if (::ftruncate(fd, before.st_size) != 0) {
            error += " (a partial line may remain)";
        }
    }
    ::close(fd);
    return ok;
}

// Writes the bytes kept in memory, not a copy of the cache file, so the save does not depend on
// that file still being there.
void DesktopShareSheet::SavePicture() {
    if (!_file) {
        Say({"share.no_picture", {}, false});
        return;
    }
    const auto pictures = _settings.picturesDir ? _settings.picturesDir() : std::nullopt;
    if (!pictures) {
        Say({"share.save_failed", {{"folder", "~/Pictures"}, {"reason", "no home folder"}}, false});
        return;
    }
    const std::filesystem::path folder = *pictures / SavedFolderName;
    std::string error;
    if (!MakeFolder(folder, error)) {
        Say({"share.save_failed", {{"folder", folder.string()}, {"reason", error}}, false});
        return;
    }
    const engine::DateTime now = _settings.clock ? _settings.clock() : engine::DateTime{};
    // A share from "Moon" gives "2027-03-05-Moon", one without a source "2027-03-05-Share".
    const std::string stem = DateStem(now) + "-" + (_source.empty() ? "Share" : _source);
    auto saved = SaveWithoutOverwriting(folder, stem, _bytes);
    if (!saved) {
        Say({"share.save_failed",
             {{"folder", folder.string()}, {"reason", saved.ErrorMessage()}},
             false});
        return;
    }
    Say({"share.saved", {{"file", saved->string()}}, true});
}

void DesktopShareSheet::CopyText() {
    auto copied = _clipboard->SetText(_text);
    if (!copied) {
        Say({"share.copy_failed", {{"reason", copied.ErrorMessage()}}, false});
        return;
    }
    Say({"share.copied", {}, true});
}

// Checks for the opener first, so a missing xdg-open gets its own message apart from a failed
// start.
void DesktopShareSheet::OpenPicture() {
    if (!_file) {
        Say({"share.no_picture", {}, false});
        return;
    }
    if (!_launcher->IsInstalled("xdg-open")) {
        Say({"share.open_missing", {}, false});
        return;
    }
    auto started = _launcher->Start("xdg-open", {_file->string()});
    if (!started) {
        Say({"share.open_failed", {{"reason", started.ErrorMessage()}}, false});
        return;
    }
    Say({"share.opening", {{"file", _file->string()}}, true});
}

void DesktopShareSheet::EmailPicture() {
    if (!_file) {
        Say({"share.no_picture", {}, false});
        return;
    }
    if (!_launcher->IsInstalled("xdg-email")) {
        Say({"share.email_missing", {}, false});
        return;
    }
    // Path and text are separate arguments, so spaces or line breaks in the text do not split it.
    auto started = _launcher->Start("xdg-email", {"--attach", _file->string(), "--body", _text});
    if (!started) {
        Say({"share.email_failed", {{"reason", started.ErrorMessage()}}, false});
        return;
    }
    Say({"share.emailing", {}, true});
}

// Only hides the panel; the kept picture and text stay until the next share.
void DesktopShareSheet::Close() {
    if (_panel != nullptr) {
        _panel->SetShown(false);
    }
}

} // namespace platform

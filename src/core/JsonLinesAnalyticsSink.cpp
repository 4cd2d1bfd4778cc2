/*
 * Turns each analytics call into one line of JSON at the end of a file and keeps failures away
 * from the caller. Both Record methods go through Append, which builds the whole line in memory,
 * prepares the folder, rotates a full file, then opens, writes and closes. No descriptor stays
 * open between calls. Problems end in ReportOnce, which prints the first and drops the rest.
 */
#include "core/JsonLinesAnalyticsSink.h"

#include "core/DurableFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace selvanor {

// Touches no file yet. The log stream is borrowed and has to outlive the sink; null means
// std::cerr.
JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path dataDir, Clock clock,
                                               bool enabled, std::uintmax_t maxBytes,
                                               std::ostream* log)
    : _dataDir(std::move(dataDir)), _clock(std::move(clock)), _enabled(enabled),
      _maxBytes(maxBytes), _log(log) {}

void JsonLinesAnalyticsSink::RecordEvent(AmplitudeEnum eventType) {
    Append("event", EnumName(eventType), {});
}

void JsonLinesAnalyticsSink::RecordProperties(std::string_view operation,
                                              const PropertySet& properties) {
    Append("properties", operation, properties);
}

// The flag is never reset, so a later failure with another cause stays silent for this sink.
void JsonLinesAnalyticsSink::ReportOnce(const std::string& message) {
    if (!_reported) {
        _reported = true;
        (_log != nullptr ? *_log : std::cerr)
            << "selvanor: analytics not recorded: " << message << "\n";
    }
}

void JsonLinesAnalyticsSink::Append(std::string_view kind, std::string_view event,
                                    const PropertySet& properties) {
    if (!_enabled) {
        return;
    }
    try {
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        // An empty clock yields a default DateTime, since calling an empty std::function would
        // throw.
        line["time"] = (_clock ? _clock() : engine::DateTime{}).ToIso();
        line["kind"] = std::string(kind);
        line["event"] = std::string(event);
        nlohmann::ordered_json props = nlohmann::ordered_json::object();
        for (const auto& [key, value] : properties) {
            props[key] = value;
        }
        line["properties"] = std::move(props);
        // Indent -1 keeps the object on one line, and line breaks inside strings are escaped.
        // Invalid UTF-8 is replaced instead of throwing.
        const std::string text =
            line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

        std::string folderError;
        if (!EnsurePrivateFolder(_dataDir, folderError)) {
            ReportOnce(folderError);
            return;
        }
        std::error_code ec;
        const auto file = _dataDir / FileName;
        const auto size = std::filesystem::file_size(file, ec);
        // A missing file sets ec and needs no rotation. With a bound of 1000, a file of 950 bytes
        // and a line of 80 make 1030, so the file is rotated. An empty file takes even an
        // oversized line.
        if (!ec && size > 0 && size + text.size() > _maxBytes) {
            // The rename replaces an earlier rotated file, so at most two files are kept.
            std::filesystem::rename(file, _dataDir / RotatedFileName, ec);
            if (ec) {
                ReportOnce("cannot rotate " + file.string() + ": " + ec.message());
                return;
            }
        }
        // Never through a link planted in our folder, never blocking on a FIFO.
        const int fd =
            ::open(file.c_str(),
                   O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0) {
            ReportOnce("cannot open " + file.string() + ": " + std::strerror(errno));
            return;
        }
        struct stat info {};
        // Asks the open descriptor, not the path, so the answer concerns the very file about to be
        // written.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            ReportOnce(file.string() + " is not a regular file");
            return;
        }
        // One write per line keeps lines whole with O_APPEND. A short write (a full disk) is
        // taken back, so the file never holds half a line, and its own reason is reported.
        ssize_t written = ::write(fd, text.data(), text.size());
        // Saved at once because later calls, close included, may change errno.
        int writeErrno = errno;
        if (written >= 0 && static_cast<std::size_t>(written) < text.size()) {
            // The rest once more either finishes the line or says why it cannot.
            const std::size_t missing = text.size() - static_cast<std::size_t>(written);
            const ssize_t rest = ::write(fd, text.data() + written, missing);
            if (rest == static_cast<ssize_t>(missing)) {
                written = static_cast<ssize_t>(text.size());
            } else {
                // A short write sets no errno, so a full disk is assumed.
                writeErrno = rest < 0 ? errno : ENOSPC;
                const off_t partial = written + (rest > 0 ? rest : 0);
                const off_t end = ::lseek(fd, 0, SEEK_END);
                // If 40 and then 10 bytes of a line arrived and the file now ends at 1050, it is
                // cut back to 1000.
                if (end >= partial) {
                    ::ftruncate(fd, end - partial);
                }
            }
        }
        ::close(fd);
        if (written != static_cast<ssize_t>(text.size())) {
            ReportOnce("cannot write " + file.string() + ": " + std::strerror(writeErrno));
        }
    } catch (const std::exception& e) {
        ReportOnce(e.what());
    }
}

bool AnalyticsWanted(const std::vector<std::string>& args) {
    // The argument wins over the environment. Both comparisons are exact, so "OFF" leaves
    // recording on.
    for (const auto& arg : args) {
        if (arg == "--no-analytics") {
            return false;
        }
    }
    if (const char* setting = std::getenv("SELVANOR_ANALYTICS")) {
        const std::string value = setting;
        if (value == "0" || value == "off" || value == "false") {
            return false;
        }
    }
    return true;
}

} // namespace selvanor

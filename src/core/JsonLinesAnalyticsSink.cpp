#include "core/JsonLinesAnalyticsSink.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace selvanor {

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
        line["time"] = (_clock ? _clock() : engine::DateTime{}).ToIso();
        line["kind"] = std::string(kind);
        line["event"] = std::string(event);
        nlohmann::ordered_json props = nlohmann::ordered_json::object();
        for (const auto& [key, value] : properties) {
            props[key] = value;
        }
        line["properties"] = std::move(props);
        const std::string text =
            line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

        std::error_code ec;
        if (!std::filesystem::is_directory(_dataDir, ec)) {
            std::filesystem::create_directories(_dataDir, ec);
            ::chmod(_dataDir.c_str(), S_IRWXU);
        }
        const auto file = _dataDir / FileName;
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec && size > 0 && size + text.size() > _maxBytes) {
            std::filesystem::rename(file, _dataDir / RotatedFileName, ec);
            if (ec) {
                ReportOnce("cannot rotate " + file.string() + ": " + ec.message());
                return;
            }
        }
        const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            ReportOnce("cannot open " + file.string() + ": " + std::strerror(errno));
            return;
        }
        // One write per line keeps lines whole with O_APPEND.
        const ssize_t written = ::write(fd, text.data(), text.size());
        const int writeErrno = errno;
        ::close(fd);
        if (written != static_cast<ssize_t>(text.size())) {
            ReportOnce("cannot write " + file.string() + ": " + std::strerror(writeErrno));
        }
    } catch (const std::exception& e) {
        ReportOnce(e.what());
    }
}

bool AnalyticsWanted(const std::vector<std::string>& args) {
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

#pragma once
// Appends each event or property set as one JSON line to analytics.jsonl in the data folder:
//   {"time":"2027-03-05T14:25:01.0000000","kind":"event","event":"Moon_open","properties":{}}
//   {"time":"...","kind":"properties","event":"LogShare","properties":{"User_Birthday_Year":...}}
// The file is rotated to analytics.1.jsonl once it would pass the size bound. Failures are
// reported once on the log and otherwise ignored: analytics never fails the app.

#include "core/AmplitudeManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace selvanor {

class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    using Clock = std::function<engine::DateTime()>;
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* RotatedFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t DefaultMaxBytes = 1024 * 1024;

    JsonLinesAnalyticsSink(std::filesystem::path dataDir, Clock clock, bool enabled = true,
                           std::uintmax_t maxBytes = DefaultMaxBytes, std::ostream* log = nullptr);

    bool Enabled() const { return _enabled; }
    void RecordEvent(AmplitudeEnum eventType) override;
    void RecordProperties(std::string_view operation, const PropertySet& properties) override;

private:
    void Append(std::string_view kind, std::string_view event, const PropertySet& properties);
    void ReportOnce(const std::string& message);

    std::filesystem::path _dataDir;
    Clock _clock;
    bool _enabled;
    std::uintmax_t _maxBytes;
    std::ostream* _log;
    bool _reported = false;
};

// Whether analytics should be recorded: off with --no-analytics among the arguments, or with
// SELVANOR_ANALYTICS set to "0", "off" or "false".
bool AnalyticsWanted(const std::vector<std::string>& args);

} // namespace selvanor

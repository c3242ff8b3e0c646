#pragma once
// Where the two analytics services' calls go. Each service has one process-wide sink; unless one
// is installed (tests do), calls are appended to a JSON-lines file in the data folder, one object
// per call, in call order, with parameters in the order they were added.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bw {

// Parameters keep their insertion order; 32-bit floats are written with float precision.
using AnalyticsJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

enum class AnalyticsService { NamedEvents, ProgressionEvents };

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsJson& call) = 0;
};

// Appends each call as one line, whole or not at all: a write the disk cannot take is undone, and a
// partial last line left by an earlier run is cut off (and reported) before the next append.
// A file that cannot be written is reported, and the game goes on.
class FileAnalyticsSink : public AnalyticsSink {
public:
    FileAnalyticsSink(std::filesystem::path file, std::function<void(const std::string&)> report);
    void Write(const AnalyticsJson& call) override;

private:
    std::filesystem::path _file;
    std::function<void(const std::string&)> _report;
};

class AnalyticsSinks {
public:
    // "<dataDir>/analytics/named-events.jsonl" or ".../progression-events.jsonl".
    static std::filesystem::path DefaultFile(AnalyticsService service, const std::filesystem::path& dataDir);
    // The installed sink of the service, or the file sink in dataDir.
    static std::shared_ptr<AnalyticsSink> For(AnalyticsService service, const std::filesystem::path& dataDir,
                                              std::function<void(const std::string&)> report);
    // nullptr puts the file sink back.
    static void Install(AnalyticsService service, std::shared_ptr<AnalyticsSink> sink);
};

}  // namespace bw

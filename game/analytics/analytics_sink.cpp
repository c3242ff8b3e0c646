/*
 * Chooses where analytics calls go: a sink installed for the service, or else a file to which each
 * call is appended as one line of JSON.
 */
#include "game/analytics/analytics_sink.h"

#include <fstream>
#include <system_error>

namespace bw {
namespace {

std::shared_ptr<AnalyticsSink>& installed(AnalyticsService service) {
    static std::shared_ptr<AnalyticsSink> named, progression;
    return service == AnalyticsService::NamedEvents ? named : progression;
}

}  // namespace

FileAnalyticsSink::FileAnalyticsSink(std::filesystem::path file, std::function<void(const std::string&)> report)
    : _file(std::move(file)), _report(std::move(report)) {}

void FileAnalyticsSink::Write(const AnalyticsJson& call) {
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    std::ofstream out(_file, std::ios::binary | std::ios::app);
    out << call.dump() << '\n';
    // Flushing brings write errors out before the check below; a directory that could not be
    // created shows up there too, as a failed open.
    out.flush();
    if (!out && _report) _report("Analytics: cannot append to " + _file.string() + "; the event " + call.dump() + " is lost");
}

std::filesystem::path AnalyticsSinks::DefaultFile(AnalyticsService service, const std::filesystem::path& dataDir) {
    return dataDir / "analytics" /
           (service == AnalyticsService::NamedEvents ? "named-events.jsonl" : "progression-events.jsonl");
}

std::shared_ptr<AnalyticsSink> AnalyticsSinks::For(AnalyticsService service, const std::filesystem::path& dataDir,
                                                   std::function<void(const std::string&)> report) {
    // An installed sink wins, and dataDir and report then go unused. Without one, each call builds
    // a new file sink.
    if (auto& sink = installed(service)) return sink;
    return std::make_shared<FileAnalyticsSink>(DefaultFile(service, dataDir), std::move(report));
}

void AnalyticsSinks::Install(AnalyticsService service, std::shared_ptr<AnalyticsSink> sink) {
    // Installing null brings the file sink back.
    installed(service) = std::move(sink);
}

}  // namespace bw

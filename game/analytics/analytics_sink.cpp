#include "game/analytics/analytics_sink.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace bw {
namespace {

std::shared_ptr<AnalyticsSink>& installed(AnalyticsService service) {
    static std::shared_ptr<AnalyticsSink> named, progression;
    return service == AnalyticsService::NamedEvents ? named : progression;
}

std::string osError(int error) { return std::generic_category().message(error); }

// Where the last whole line ends: the file's size when it ends in a newline (or is empty),
// otherwise the byte after its last newline (0 when it has none). -1 when it cannot be read.
off_t endOfLastWholeLine(int fd, off_t size) {
    char buffer[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t got = ::pread(fd, buffer, static_cast<size_t>(end - start), start);
        if (got != end - start) return -1;
        for (ssize_t i = got - 1; i >= 0; --i)
            if (buffer[i] == '\n') return start + i + 1;
        end = start;
    }
    return 0;
}

// Writes all of `text` at the end, or (a full disk, an error) puts the file back as it was.
int appendWhole(int fd, off_t size, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            if (::ftruncate(fd, size) != 0) return errno;
            return error;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

FileAnalyticsSink::FileAnalyticsSink(std::filesystem::path file, std::function<void(const std::string&)> report)
    : _file(std::move(file)), _report(std::move(report)) {}

void FileAnalyticsSink::Write(const AnalyticsJson& call) {
    // Bad UTF-8 in a parameter (a date in a non-UTF-8 locale) must not cost the event.
    const std::string line = call.dump(-1, ' ', false, AnalyticsJson::error_handler_t::replace) + '\n';
    auto lost = [&](const std::string& why) {
        if (_report) _report("Analytics: cannot append to " + _file.string() + " (" + why + "); the event " + line.substr(0, line.size() - 1) + " is lost");
    };
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    const int fd = ::open(_file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return lost(osError(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return lost("not a regular file");
    }
    off_t size = info.st_size;
    // A write cut short by a crash or a full disk leaves a partial line; the next event would join
    // onto it and both would be unreadable.
    const off_t whole = endOfLastWholeLine(fd, size);
    if (whole >= 0 && whole < size) {
        if (::ftruncate(fd, whole) == 0) {
            if (_report)
                _report("Analytics: " + _file.string() + " ended in a partial line of " + std::to_string(size - whole) +
                        " bytes (an interrupted write); cut it off");
            size = whole;
        } else {
            const int error = errno;
            ::close(fd);
            return lost("cannot cut off its partial last line: " + osError(error));
        }
    }
    const int error = appendWhole(fd, size, line);
    ::close(fd);
    if (error) lost(osError(error));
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

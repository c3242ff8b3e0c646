/*
 * Passes each line to stderr, the file and then the sinks, one of which can be a LogCapture that
 * stores lines for later lookup.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

void Log::write(std::string_view line) {
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (file_.is_open()) {
        file_ << line << '\n';
        file_.flush();
    }
    // Iterates over a copy, so a sink may add or remove sinks while it runs; the change applies
    // from the next write.
    auto snapshot = sinks_;
    for (auto& [id, sink] : snapshot) sink(line);
}

bool Log::openFile(const std::string& path) {
    file_.open(path, std::ios::app);
    return file_.is_open();
}

int Log::addSink(Sink sink) {
    sinks_.emplace_back(nextId_, std::move(sink));
    return nextId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

LogCapture::LogCapture(Log& log) : log_(log) {
    id_ = log_.addSink([this](std::string_view l) { lines_.emplace_back(l); });
}

// The sink holds this object's address, so it must go first.
LogCapture::~LogCapture() { log_.removeSink(id_); }

bool LogCapture::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace eng

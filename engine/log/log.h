#pragma once
// The debug log: plain lines, echoed to stderr (optional), a file (optional) and any number of sinks.
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    void write(std::string_view line);
    void setEcho(bool echo) { echo_ = echo; }
    // Also append every line to this file; returns false when it cannot be opened.
    bool openFile(const std::string& path);
    // Returns an id for removeSink. Sinks run in the order they were added.
    int addSink(Sink sink);
    void removeSink(int id);

private:
    bool echo_ = true;
    std::ofstream file_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextId_ = 1;
};

// Collects every line written while it lives; tests read lines().
class LogCapture {
public:
    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;

private:
    Log& log_;
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace eng

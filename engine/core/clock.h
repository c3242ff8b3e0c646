#pragma once
// The device's local date and time, for save records only (never for game logic).
// Tests pin it to a fixed moment.
#include <chrono>
#include <optional>

namespace eng {

class LocalClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    TimePoint now() const { return fixed_ ? *fixed_ : std::chrono::system_clock::now(); }
    void setFixed(std::optional<TimePoint> t) { fixed_ = t; }
    void advance(std::chrono::seconds s) {
        if (fixed_) *fixed_ += s;
    }

private:
    std::optional<TimePoint> fixed_;
};

}  // namespace eng

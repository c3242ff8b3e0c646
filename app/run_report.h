#pragma once
// The JSON report of a run (--report FILE): how bots, tests and designers see what a run did.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace app {

class RunReport {
public:
    explicit RunReport(eng::World& world) : world_(world) {}
    void frame() { ++frames_; }
    // Throws std::runtime_error when the file cannot be written.
    void write(const std::string& path) const;
    nlohmann::ordered_json build() const;

private:
    eng::World& world_;
    unsigned long long frames_ = 0;
};

}  // namespace app

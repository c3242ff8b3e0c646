#include "app/run_report.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace app {

nlohmann::ordered_json RunReport::build() const {
    nlohmann::ordered_json r;
    r["scene"] = world_.activeScene() ? world_.activeScene()->name() : "";
    r["frames"] = frames_;
    r["game_time"] = world_.time().time();
    return r;
}

void RunReport::write(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write the report " + path);
    out << build().dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write the report " + path);
}

}  // namespace app

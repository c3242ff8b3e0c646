// Any text as a scene, a template or a data asset loads or fails with a ContentError (never another
// exception, a crash or a stack overflow), and an object tree the loader built, written back in the
// file form and loaded again, writes the same.
#include <cmath>
#include <fstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/content.h"
#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

using nlohmann::json;

eng::World& world() {
    static eng::World w([] {
        eng::WorldConfig c;
        c.contentDir = fuzz::scratchDir() / "content";
        c.dataDir = fuzz::scratchDir() / "data";
        c.echoLog = false;
        return c;
    }());
    return w;
}

void write(const std::string& relative, std::string_view text) {
    const auto file = world().config().contentDir / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

glm::quat rotationOf(const json& v) { return eng::fromEuler(glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>())); }

// Equal up to float noise; rotations as the same turn however their angles are written.
bool close(const json& a, const json& b, const std::string& key = {}) {
    if (key == "rotation" && a.is_array() && b.is_array() && a.size() == 3 && b.size() == 3)
        return std::fabs(glm::dot(rotationOf(a), rotationOf(b))) > 0.9999f;
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::fabs(x - y) <= 1e-4 * std::max(1.0, std::fabs(x));
    }
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !close(it.value(), b.at(it.key()), it.key())) return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!close(a[i], b[i], key)) return false;
        return true;
    }
    return a == b;
}

void roundTrip(const eng::Object& root) {
    eng::Content& content = world().content();
    const json first = content.saveObject(root);
    write("templates/written.json", json{{"root", first}}.dump());
    content.clearCaches();
    std::shared_ptr<const eng::Template> again;
    try {
        again = content.loadTemplate("templates/written.json");
    } catch (const eng::ContentError&) {
        return;  // a reference to another root of the scene has no meaning inside one template
    }
    const json second = content.saveObject(*again->root);
    fuzz::require(close(first, second), "an object tree written and loaded again differs", first.dump() + "\n--- became ---\n" + second.dump());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::textOf(data, size);
    write("scenes/fuzz.json", text);
    write("templates/fuzz.json", text);
    write("data/fuzz.json", text);
    eng::Content& content = world().content();

    content.clearCaches();
    try {
        for (auto& root : content.buildSceneObjects("scenes/fuzz.json")) roundTrip(*root);
    } catch (const eng::ContentError&) {
    }
    content.clearCaches();
    try {
        roundTrip(*content.loadTemplate("templates/fuzz.json")->root);
    } catch (const eng::ContentError&) {
    }
    content.clearCaches();
    try {
        (void)content.loadAsset("data/fuzz.json");
    } catch (const eng::ContentError&) {
    }
    return 0;
}

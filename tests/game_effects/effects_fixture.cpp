#include "tests/game_effects/effects_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace effects_test {

EffectsTest::EffectsTest() {
    const std::filesystem::path fonts = std::filesystem::path(BW_CONTENT_DIR) / "fonts";
    std::filesystem::create_directories(content.path() / "fonts");
    for (const auto& entry : std::filesystem::directory_iterator(fonts))
        std::filesystem::copy_file(entry.path(), content.path() / "fonts" / entry.path().filename());
    write("project.json", R"({"scenes": [], "namedScenes": {}, "layers": {"0": "Default", "9": "Enemy"}})");
    write(kBloodTemplate, R"({"root": {"name": "Blood", "components": [{"type": "SelfDestroyer", "_delay": 2}]}})");
    tw = std::make_unique<testing_support::TestWorld>(7, content.path());
    tw->scene();
}

void EffectsTest::write(const std::string& relative, const std::string& text) const {
    const auto file = content.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

eng::Object& EffectsTest::spawn(const std::string& templatePath, glm::vec3 position) {
    auto t = (*tw)->content().loadTemplate(templatePath);
    return *(*tw)->activeScene()->instantiate(*t->root, position, glm::quat(1.f, 0.f, 0.f, 0.f));
}

void EffectsTest::run(float seconds) { steps(static_cast<int>(std::ceil(seconds / kStep - 1e-4f))); }

std::vector<eng::Object*> EffectsTest::roots(const std::string& name) const {
    std::vector<eng::Object*> out;
    for (auto& r : (*tw)->activeScene()->roots())
        if (r->name() == name && !r->isDestroying()) out.push_back(r.get());
    return out;
}

}  // namespace effects_test

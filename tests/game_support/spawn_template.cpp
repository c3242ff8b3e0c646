/*
 * Loads a template through the world that owns the scene, then places a copy of its root at the
 * given pose.
 */
#include "tests/game_support/spawn_template.h"

#include "engine/content/content.h"
#include "engine/core/world.h"

namespace game_testing {

eng::Object& spawnTemplate(eng::Scene& scene, const std::string& templatePath, glm::vec3 position, glm::quat rotation) {
    auto source = scene.world().content().loadTemplate(templatePath);
    return *scene.instantiate(*source->root, position, rotation);
}

}  // namespace game_testing

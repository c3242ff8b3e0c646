#pragma once
// A copy of a template file as a root of a scene, for fixtures that are not a GameTest or that
// turn what they spawn.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace game_testing {

// The template loaded through the scene's world; the copy's creation hooks have run, its start
// comes with the next frame.
eng::Object& spawnTemplate(eng::Scene& scene, const std::string& templatePath, glm::vec3 position = glm::vec3(0.f),
                           glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f));

}  // namespace game_testing

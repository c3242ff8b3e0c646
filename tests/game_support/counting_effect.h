#pragma once
// A die effect that counts how often it ran; the enemy stays standing where it fell.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/effects/ieffect.h"

namespace game_testing {

class CountingEffect : public eng::Component, public bw::IEffect {
public:
    // Out of line, so that whatever uses the class also links its registration.
    void Activate(glm::vec3 attackPosition) override;
    void Activate(glm::vec3 position, float force, float radius) override;
    int activations = 0;
};

}  // namespace game_testing

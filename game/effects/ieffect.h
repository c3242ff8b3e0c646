#pragma once
// The die effect of a character: run once for a blow from a position, or for an explosion.
#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/event/event.h"

namespace bw {

class IEffect {
public:
    virtual ~IEffect() = 0;
    // Raised with the transform of the visual the effect leaves behind (its blood burst).
    eng::Event<eng::Transform*> Activated;
    virtual void Activate(glm::vec3 attackPosition) = 0;
    virtual void Activate(glm::vec3 position, float force, float radius) = 0;
};
inline IEffect::~IEffect() = default;

}  // namespace bw

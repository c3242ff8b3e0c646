/*
 * Clamps the velocity and spin of a list of bodies handed over by its owner, skipping those that
 * no longer exist.
 */
#include "game/effects/ragdoll_stabilisator.h"

#include <glm/common.hpp>

#include "engine/physics/rigidbody.h"

namespace bw {

BW_REGISTER_COMPONENT(RagdollStabilisator);

void RagdollStabilisator::onFixedUpdate() {
    for (const auto& ref : _rigidbodys) {
        eng::Rigidbody* body = ref.get();
        if (!body) continue;
        // Per axis, so the direction can change: with a limit of 5, (7, -9, 2) becomes (5, -5, 2).
        body->setVelocity(glm::clamp(body->velocity(), glm::vec3(-maxSpeed), glm::vec3(maxSpeed)));
        body->setAngularVelocity(
            glm::clamp(body->angularVelocity(), glm::vec3(-maxAngularSpeed), glm::vec3(maxAngularSpeed)));
    }
}

// Keeps its own copy; later changes to the caller's list don't reach it.
void RagdollStabilisator::SetRidgidbodies(const std::vector<eng::Ref<eng::Rigidbody>>& bodies) { _rigidbodys = bodies; }

void RagdollStabilisator::Enable(const std::vector<eng::Ref<eng::Rigidbody>>& bodies) {
    SetRidgidbodies(bodies);
    setEnabled(true);
}

}  // namespace bw

/*
 * Moves one body by input each physics step; _rigidbody must be set.
 */
#include "game/effects/ragdoll_test.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"

namespace bw {

BW_REGISTER_COMPONENT(RagdollTest);

void RagdollTest::onFixedUpdate() {
    eng::Rigidbody& body = *_rigidbody;
    const eng::Input& input = world().input();
    const glm::vec3 axes(input.axis("Horizontal"), input.axis("Vertical"), 0.f);
    // A full axis over a 0.02 s step moves 0.02 * 10 = 0.2 units.
    body.movePosition(body.position() + axes * time().fixedDeltaTime() * kSpeed);
}

}  // namespace bw

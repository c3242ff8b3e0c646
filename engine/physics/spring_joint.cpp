/*
 * Registers the spring with the scene's simulation while the component is enabled, with
 * physicsKey_ as the link between them and 0 meaning unregistered.
 */
#include "engine/physics/spring_joint.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/simulation.h"

namespace eng {

BW_REGISTER_COMPONENT(SpringJoint);

void SpringJoint::onEnable() {
    if (object().world())
        if (auto* p = world().module<PhysicsWorld>()) physicsKey_ = p->sim().addJoint(*this);
}

void SpringJoint::onDisable() {
    const uint64_t key = physicsKey_;
    physicsKey_ = 0;
    if (object().world())
        if (auto* p = world().module<PhysicsWorld>())
            if (auto* sim = p->simIfAny()) sim->removeJoint(key);
}

bool SpringJoint::isConnected() const {
    if (!physicsKey_ || !object().world()) return false;
    auto* p = world().module<PhysicsWorld>();
    auto* sim = p ? p->simIfAny() : nullptr;
    auto* e = sim ? sim->joint(physicsKey_) : nullptr;
    // The entry exists from registration on, but its constraint is made later and can be dropped
    // while the entry remains.
    return e && e->constraint;
}

}  // namespace eng

// Spring joints: one 6-dof spring constraint per SpringJoint, remade when its bodies change.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"
#include "engine/physics/spring_joint.h"

namespace eng::physics_detail {

// Takes the constraint out of the dynamics world before freeing it, because the world keeps a raw
// pointer to it. connectedId and orphaned are left alone, so syncJoints can build the constraint
// again once the bodies are usable.
void Simulation::dropConstraint(JointEntry& j) {
    if (!j.constraint) return;
    dynamics_->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.bodyA = j.bodyB = 0;
}

void Simulation::syncJoints() {
    for (size_t i = 0; i < joints_.size(); ++i) {
        JointEntry& j = *joints_[i];
        if (j.dead) continue;
        SpringJoint* sj = j.joint.get();
        if (!sj || !sj->isActiveAndEnabled()) {
            removeJoint(j.key);
            continue;
        }
        const HandleId connected = sj->connectedBody.id();
        if (!(connected == j.connectedId)) {  // reassigned: a fresh start
            j.connectedId = connected;
            j.orphaned = false;
        }
        Rigidbody* rbB = sj->connectedBody.get();
        // A null rbB has two meanings, and the id tells them apart. A null id ties the joint to
        // the world; a non-null id without a body marks it orphaned, which lasts until another id
        // is assigned.
        if (!connected.isNull() && !rbB) j.orphaned = true;  // its body was destroyed: dropped for good
        Rigidbody* rbA = sj->getComponent<Rigidbody>();
        BodyEntry* a = rbA && rbA->physicsKey_ ? body(rbA->physicsKey_) : nullptr;
        BodyEntry* b = rbB && rbB->physicsKey_ ? body(rbB->physicsKey_) : nullptr;
        // When this fails only the constraint goes; the entry stays and is tried again at the next
        // sync. The last test refuses a body joined to itself.
        const bool usable = a && a->inWorld && !j.orphaned && (connected.isNull() || (b && b->inWorld)) && a != b;
        if (!usable) {
            dropConstraint(j);
            continue;
        }
        // Bodies are compared by key, with 0 for the world side. With bodyA 5 and bodyB 0,
        // connecting body 7 drops the constraint here and the block below rebuilds it in the same
        // pass.
        if (j.constraint && (j.bodyA != a->key || j.bodyB != (b ? b->key : 0))) dropConstraint(j);

        const glm::vec3 scaleA = rbA->transform().lossyScale();
        if (!j.constraint) {
            // Overwrites the component's own field at each rebuild, from the current poses. With A
            // at (0,5,0), B at (1,8,0), no rotation or scale and anchor (1,0,0), the world point
            // is (1,5,0) and connectedAnchor becomes (0,-3,0).
            if (sj->autoConfigureConnectedAnchor) {
                const glm::vec3 world = rbA->transform().transformPoint(sj->anchor);
                sj->connectedAnchor = rbB ? rbB->transform().inverseTransformPoint(world) : world;
            }
            const btTransform identity = btTransform::getIdentity();
            if (b) j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *b->body, identity, identity);
            else j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, identity);
            auto& c = *j.constraint;
            c.setLinearLowerLimit(btVector3(1, 1, 1));  // lower above upper: free
            c.setLinearUpperLimit(btVector3(-1, -1, -1));
            c.setAngularLowerLimit(btVector3(1, 1, 1));
            c.setAngularUpperLimit(btVector3(-1, -1, -1));
            for (int k = 0; k < 3; ++k) {
                c.enableSpring(k, true);
                c.setEquilibriumPoint(k, 0);
            }
            j.applied = JointParams{glm::vec3(NAN), glm::vec3(NAN), NAN, NAN};  // forces the first update
            // The true argument switches off collisions between the two linked bodies.
            dynamics_->addConstraint(j.constraint.get(), true);
            j.bodyA = a->key;
            j.bodyB = b ? b->key : 0;
        }

        // Bullet's frames carry no scale, so it is multiplied in here: anchor (0.5,0,0) at scale 2
        // becomes (1,0,0). Without rbB the connected anchor is already a world point and stays
        // unscaled.
        JointParams p{sj->anchor * scaleA, rbB ? sj->connectedAnchor * rbB->transform().lossyScale() : sj->connectedAnchor,
                      std::max(sj->spring, 0.f), std::max(sj->damper, 0.f)};
        // Besides saving work, this return avoids the activate calls below, which would otherwise
        // keep resting bodies awake at every sync.
        if (p == j.applied) continue;
        auto& c = *j.constraint;
        const btTransform frameA(btQuaternion::getIdentity(), toBt(p.anchor));
        const btTransform frameB(btQuaternion::getIdentity(), toBt(p.connectedAnchor));
        // With one body Bullet calls it B and anchors A to the world.
        if (b) c.setFrames(frameA, frameB);
        else c.setFrames(frameB, frameA);
        for (int k = 0; k < 3; ++k) {
            // limitIfNeeded=false: otherwise Bullet quietly weakens stiff springs.
            c.setStiffness(k, p.spring, false);
            c.setDamping(k, p.damper, false);
        }
        j.applied = p;
        a->body->activate(true);
        if (b) b->body->activate(true);
    }
}

}  // namespace eng::physics_detail

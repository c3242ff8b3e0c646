#pragma once
// The physics of the active scene: rigid bodies, colliders, triggers, springs, layers and queries.
//
// Order of one physics step (World::step runs zero or more of them per frame, each of exactly
// Time::fixedDeltaTime() scaled seconds; the length is read at every step):
//   1. start pass: onStart of newly enabled components
//   2. every component's onFixedUpdate (Rigidbody calls made here act in this step)
//   3. PhysicsWorld::fixedStep(dt):
//      a. sync: fields of bodies, colliders and springs; transforms moved by game code
//         (teleports), pending movePosition / moveRotation; layer and parent changes; springs
//         whose connected body was destroyed are dropped
//      b. one simulation step of exactly dt (no substeps)
//      c. dynamic bodies write their pose back to their object's transform
//      d. contacts are gathered and compared with the previous step, then dispatched in this
//         order: onTriggerExit, onTriggerEnter, onTriggerStay (every step while touching, the
//         entering step included), onCollisionEnter. Each callback goes to the active and enabled
//         components of the collider's object and of its body's object (once if they are the
//         same object), first for the collider made earlier, then for the other one.
//   Frame hooks (onUpdate, onLateUpdate) come after all physics steps of the frame.
//
// Which pairs are tested at all: only pairs whose layers meet, and only when a component on either
// side (the collider's object or its body's object) overrides the hook the pair would call
// (onTriggerEnter/Stay/Exit for a trigger pair, onCollisionEnter for solids). A listener added to an
// object while its collider overlaps another therefore hears an enter at the next step.
// isTriggerTouching stays exact for pairs nobody listens to (it tests them when asked).
//
// Which pairs report: a trigger with anything (solid or trigger, static, kinematic or dynamic,
// static with static included); solid with solid when at least one has a body (kinematic with
// kinematic and kinematic with static included); static solid with static solid never. Colliders
// of one body never pair with each other, nor do colliders of one static object. Triggers never
// push and a solid passing through a trigger gives trigger callbacks only. Layers filter every
// pair through the collision matrix.
//
// Contacts ending because a collider was switched off, deactivated, destroyed or flipped between
// trigger and solid give no exit callback (TriggerLeaveGuard reports those). Changes made inside a
// callback are safe: a collider switched off or flipped during dispatch gets no further callback
// in that step; colliders added during dispatch take part from the next step.
//
// Queries see bodies and colliders as of the last step, plus those added or switched since.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/module.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace eng {

class Object;
class Scene;
class Collider;
class Rigidbody;
class SpringJoint;
class TriggerLeaveGuard;

namespace physics_detail {
class Simulation;
}

class PhysicsWorld : public Module {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 g);  // default (0, -9.81, 0)

    // Layers 0..31 (names from the project file). All pairs collide unless switched off, here or
    // by the project file's "layerCollisions" (applied when the first scene loads); the matrix
    // belongs to the World and outlives scene changes.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    LayerMask collisionMaskOf(int layer) const;  // the layers that collide with `layer`
    // By layer name; throws std::invalid_argument naming an unknown layer.
    void setLayerCollision(const std::string& a, const std::string& b, bool collide);
    int layerByName(const std::string& name) const;  // -1 when unknown
    LayerMask layerMask(const std::vector<std::string>& names) const;  // throws on unknown names

    // Every collider on a layer of `layerMask` that overlaps the sphere, one entry per collider,
    // in collider creation order. Triggers are left out unless includeTriggers.
    std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, LayerMask layerMask = kAllLayers,
                                         bool includeTriggers = false);
    // The nearest hit along the ray within maxDistance. Shapes that contain the origin are not hit.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      LayerMask layerMask = kAllLayers, bool includeTriggers = false);

    // True while `other` touches, as a trigger pair, a collider whose callbacks reach `receiver`
    // (the collider is on it or belongs to its body), as of the last step.
    bool isTriggerTouching(const Object& receiver, const Collider& other) const;
    // Narrow-phase pair tests the last step made besides the pairs Bullet's solver needs (triggers,
    // solids without a dynamic side): a pair is tested only when its layers meet and a component
    // on either side overrides the hook it would call.
    size_t pairTestsLastStep() const;

    void onSceneLoading(Scene& scene) override;
    void onSceneUnloading(Scene& scene) override;
    void fixedStep(float dt) override;

private:
    void applyProjectLayerCollisions();
    friend class Collider;
    friend class SphereCollider;
    friend class Rigidbody;
    friend class SpringJoint;
    friend class TriggerLeaveGuard;
    physics_detail::Simulation& sim();                // made for the active scene on first use
    physics_detail::Simulation* simIfAny() const { return sim_.get(); }
    void retire();  // drops the simulation of the scene that goes
    void addGuard(TriggerLeaveGuard& g);
    void removeGuard(const TriggerLeaveGuard& g);
    void colliderGoing(Collider& c);  // tells the guards that watch it

    std::unique_ptr<physics_detail::Simulation> sim_;
    std::vector<std::unique_ptr<physics_detail::Simulation>> retired_;  // freed after the step
    glm::vec3 gravity_{0.f, -9.81f, 0.f};
    uint32_t matrix_[32];  // matrix_[a] bit b: layers a and b collide
    bool projectRulesApplied_ = false;
    std::vector<Ref<TriggerLeaveGuard>> guards_;
};

}  // namespace eng

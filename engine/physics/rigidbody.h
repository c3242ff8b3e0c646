#pragma once
// A rigid body: the object it sits on is moved by the simulation (dynamic) or by game code
// (kinematic). Its colliders are the colliders on its object and on children that have no
// Rigidbody of their own. The centre of mass is the object's origin.
//
// Fields are read at every physics step, so they may be set right after addComponent. Calls made
// while the component is not active and enabled do nothing (reads return zero).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"
#include "engine/reflect/fields.h"

namespace eng {

namespace physics_detail {
class Simulation;
struct BodyEntry;
}

class PhysicsWorld;

class Rigidbody : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("mass", &Rigidbody::mass);
        f.field("drag", &Rigidbody::drag);
        f.field("angularDrag", &Rigidbody::angularDrag);
        f.field("useGravity", &Rigidbody::useGravity);
        f.field("isKinematic", &Rigidbody::isKinematic);
        f.field("freezeRotationX", &Rigidbody::freezeRotationX);
        f.field("freezeRotationY", &Rigidbody::freezeRotationY);
        f.field("freezeRotationZ", &Rigidbody::freezeRotationZ);
    }

    float mass = 1.f;           // kg
    float drag = 0.f;           // 1/s: with no other force, speed falls as exp(-drag * t)
    float angularDrag = 0.05f;  // 1/s, the same for spin
    bool useGravity = true;
    bool isKinematic = false;   // moved only by game code; pushes dynamic bodies, is never pushed
    bool freezeRotationX = false;  // world axes
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    // Switches now (a velocity written right after it is kept). Becoming kinematic or dynamic
    // starts from rest.
    void setKinematic(bool kinematic);

    glm::vec3 position() const;
    glm::quat rotation() const;
    // A kinematic body reports the velocity of its last move; writes to it are ignored.
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(glm::vec3 w);

    // "Be at p after this step." A kinematic body moves there during the next step and pushes
    // what is in its way; a dynamic body gets the velocity that carries it there (gravity and drag
    // included) and keeps that velocity afterwards. Moving the object's transform instead is a
    // teleport.
    void movePosition(glm::vec3 p);
    // Kinematic: turns during the next step. Dynamic: the orientation is set for the next step and
    // the spin is left as it is.
    void moveRotation(glm::quat q);

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre` along the line from (centre - upwardsModifier * up) to the centre
    // of mass, with linear falloff: full `force` at the centre, zero at `radius` and beyond
    // (distance measured from `centre` to the centre of mass). Kinematic bodies are not affected;
    // radius <= 0 does nothing.
    void addExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    void wakeUp();
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class physics_detail::Simulation;
    PhysicsWorld* physics() const;
    physics_detail::BodyEntry* entry() const;  // nullptr while not in the simulation
    uint64_t physicsKey_ = 0;
};

}  // namespace eng

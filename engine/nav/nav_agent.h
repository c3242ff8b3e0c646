#pragma once
// Walks its object over the navmesh. While enabled (and its object active) the agent is in the
// Navigation module's crowd; disabling or destroying it takes it out, and its path is dropped.
//
// Each frame, after the crowd moves, the agent hands its new position (and, with
// updateRotation, a rotation turned toward its velocity at angularSpeed) to onMove, which by
// default writes the object's transform. A body driven by physics sets onMove instead.
// Without onMove, moving the transform by other code warps the agent there.
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"

struct dtCrowdAgentParams;
struct dtCrowdAgent;

namespace eng {

class Navigation;

// Quality of the local avoidance between agents; None leaves only the push apart on contact.
enum class NavAvoidance { None, Low, Medium, Good, High };
BW_ENUM_NAMES(NavAvoidance, "None", "Low", "Medium", "Good", "High")

class NavAgent : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("speed", &NavAgent::speed_);
        f.field("acceleration", &NavAgent::acceleration_);
        f.field("angularSpeed", &NavAgent::angularSpeed_);
        f.field("stoppingDistance", &NavAgent::stoppingDistance_);
        f.field("radius", &NavAgent::radius_);
        f.field("height", &NavAgent::height_);
        f.field("baseOffset", &NavAgent::baseOffset_);
        f.field("autoBraking", &NavAgent::autoBraking_);
        f.field("updateRotation", &NavAgent::updateRotation_);
        f.field("avoidance", &NavAgent::avoidance_);
    }

    // Destination -----------------------------------------------------------------------------
    // Plans a path to the point of the mesh nearest `target` (within the crowd's snap box).
    // Returns false, keeping the current path, when the agent is not on the mesh or `target` is
    // not near it. Resets the arrival, so an agent sent to where it stands comes to rest there.
    bool setDestination(glm::vec3 target);
    // The snapped destination last set; the agent's own position when it has none.
    glm::vec3 destination() const;
    void resetPath();
    bool hasPath() const;      // a destination with a path found for it (also once arrived)
    bool pathPending() const;  // a destination whose path is still being searched
    // Length of the path left; the straight distance while the path is pending; 0 without a destination.
    float remainingDistance() const;
    // Corners of the path left, starting at the agent's position; empty without a path.
    std::vector<glm::vec3> pathCorners() const;

    // Stopped agents brake to a halt and keep their path; resuming walks it on.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }

    // Moves the agent to the point of the mesh nearest p at once (object included), keeping its
    // destination. False when p is not near the mesh or the agent is not enabled.
    bool warp(glm::vec3 p);
    bool isOnNavMesh() const;

    // Motion -----------------------------------------------------------------------------------
    glm::vec3 velocity() const;
    // Overrides the current velocity; steering then carries on from it toward the destination.
    void setVelocity(glm::vec3 velocity);

    // Tuning (the fields) ------------------------------------------------------------------------
    float speed() const { return speed_; }  // m/s, the top speed along the path
    void setSpeed(float metresPerSecond) { speed_ = metresPerSecond; }
    float acceleration() const { return acceleration_; }  // m/s^2, also used to brake
    void setAcceleration(float a) { acceleration_ = a; }
    float angularSpeed() const { return angularSpeed_; }  // deg/s
    void setAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float d) { stoppingDistance_ = d; }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    float height() const { return height_; }
    void setHeight(float h) { height_ = h; }
    float baseOffset() const { return baseOffset_; }
    void setBaseOffset(float h) { baseOffset_ = h; }
    bool autoBraking() const { return autoBraking_; }
    void setAutoBraking(bool on) { autoBraking_ = on; }
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool on) { updateRotation_ = on; }
    NavAvoidance avoidance() const { return avoidance_; }
    void setAvoidance(NavAvoidance a) { avoidance_ = a; }

    // Where the agent puts its object each frame. Empty: the transform is written.
    std::function<void(glm::vec3 position, glm::quat rotation)> onMove;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Navigation;
    Navigation* navigation() const;
    const dtCrowdAgent* crowdAgent() const;
    dtCrowdAgent* editableCrowdAgent() const;
    void fillParams(dtCrowdAgentParams& p, float maxSpeed) const;
    float steeringSpeed() const;
    // Joins the crowd at p (snapped); false when p is not near the mesh or the crowd is full.
    bool place(glm::vec3 feet);
    void leaveCrowd();
    bool requestTarget();
    // Frame work, called by Navigation around the crowd update.
    void beforeCrowdUpdate();
    void afterCrowdUpdate(float dt);
    void moveObject(glm::vec3 feet, glm::quat rotation);

    float speed_ = 3.5f;
    float acceleration_ = 8.f;
    float angularSpeed_ = 120.f;
    float stoppingDistance_ = 0.f;
    float radius_ = 0.4f;
    float height_ = 2.f;
    float baseOffset_ = 0.f;  // height of the object's origin above the mesh surface
    bool autoBraking_ = true;
    bool updateRotation_ = true;
    NavAvoidance avoidance_ = NavAvoidance::Good;

    Navigation* nav_ = nullptr;  // the World's module, found once; it outlives every scene
    int crowdIndex_ = -1;  // slot in the crowd, -1 while out of it
    int registryIndex_ = -1;
    bool hasDestination_ = false;
    glm::vec3 destination_{0.f};
    bool stopped_ = false;
    bool arrived_ = false;
    // Path length left as last seen by the crowd (infinite while the end is out of sight);
    // sets the braking speed for the next update.
    float pathLeft_ = 0.f;
    glm::vec3 placed_{0.f};  // where the object was last put
    bool hasPlaced_ = false;
    bool warnedOffMesh_ = false;
    float appliedSpeed_ = -1.f;  // crowd parameters as last given, to skip unchanged updates
    float appliedAcceleration_ = -1.f, appliedRadius_ = -1.f, appliedHeight_ = -1.f;
    NavAvoidance appliedAvoidance_ = NavAvoidance::None;
};

}  // namespace eng

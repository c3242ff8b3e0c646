/*
 * Puts the object into the Detour crowd, sends it toward destinations and carries the crowd's
 * result back to the object. Around each crowd update, beforeCrowdUpdate follows outside moves and
 * hands over changed parameters; afterCrowdUpdate then reads the new position, measures the path
 * left and moves the object. That length feeds steeringSpeed on the next frame, so braking works
 * from data one update old. crowdIndex_ links the two sides and is -1 while the agent is out of
 * the crowd, so it has to be checked before the crowd's agent is touched.
 */
#include "engine/nav/nav_agent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/nav/navigation.h"

namespace eng {

BW_REGISTER_COMPONENT(NavAgent);

namespace {

constexpr float kArriveTolerance = 0.05f;  // m; also at least one frame of travel
constexpr float kMovedTolerance = 1e-3f;   // m the transform may drift before it counts as moved
// A destination that moves less than this (a chased target, frame to frame) slides the end of
// the current path instead of planning a new one.
constexpr float kSlideRetarget = 1.f;
constexpr float kTurnMinSpeed = 0.1f;  // m/s; slower agents keep their facing
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Bounds the stack buffer in pathCorners; a path with more corners is cut off there, and
// remainingDistance then adds up only that part.
constexpr int kMaxCorners = 256;

glm::vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// Looks the module up while onEnable has not cached it yet. The result can be null, which
// onEnable, place and warp test for.
Navigation* NavAgent::navigation() const { return nav_ ? nav_ : world().module<Navigation>(); }

// Needs crowdIndex_ >= 0. That also stands for a live crowd, since releaseCrowd sets the index of
// registered agents to -1 before it frees the crowd.
const dtCrowdAgent* NavAgent::crowdAgent() const { return navigation()->crowd_->getAgent(crowdIndex_); }

// The pointer goes into the crowd's own storage; do not keep it across place or growCrowd, which
// may replace the crowd.
dtCrowdAgent* NavAgent::editableCrowdAgent() const { return navigation()->crowd_->getEditableAgent(crowdIndex_); }

// Lifecycle -----------------------------------------------------------------------------------

void NavAgent::onEnable() {
    nav_ = world().module<Navigation>();
    Navigation* nav = nav_;
    if (!nav) return;
    // Registers even without a crowd, because makeCrowd places the registered agents once a mesh
    // is built.
    nav->registerAgent(*this);
    hasPlaced_ = false;
    if (nav->crowd_) place(transform().position() - glm::vec3(0.f, baseOffset_, 0.f));
}

void NavAgent::onDisable() {
    // unregisterAgent calls leaveCrowd, which needs the slot still in crowdIndex_, so the resets
    // come after it. stopped_ is kept: a stopped agent is still stopped when enabled again.
    if (Navigation* nav = navigation()) nav->unregisterAgent(*this);
    crowdIndex_ = -1;
    hasDestination_ = false;
    arrived_ = false;
    hasPlaced_ = false;
}

// Can follow an onDisable that already did the work: with a registry index of -1 unregisterAgent
// returns at once, and the rest only resets values.
void NavAgent::onDestroy() { onDisable(); }

// Expects an agent that is out of the crowd already, since it takes a new slot without giving up
// an old one. The new slot has no target, so callers with a destination follow up with
// requestTarget.
bool NavAgent::place(glm::vec3 feet) {
    Navigation* nav = navigation();
    // Recorded before anything can fail: an agent that finds no mesh is then not tried again every
    // frame, only once its object has moved away from this spot.
    hasPlaced_ = true;
    placed_ = transform().position();
    if (!nav || !nav->crowd_) return false;
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    if (!nav->snap(feet, ref, onMesh)) {
        // Both messages share this flag and only a successful placement clears it, so an agent
        // logs once per spell outside the crowd.
        if (!warnedOffMesh_)
            world().log().write("NavAgent on " + object().path() + " is not near the navmesh at (" + std::to_string(feet.x) +
                                ", " + std::to_string(feet.y) + ", " + std::to_string(feet.z) +
                                "); it stays put until it is moved or warped onto it");
        warnedOffMesh_ = true;
        return false;
    }
    dtCrowdAgentParams p;
    const float s = steeringSpeed();
    fillParams(p, s);
    int index = nav->crowd_->addAgent(&onMesh.x, &p);
    // Growing replaces the crowd object, so nav->crowd_ is read again. growCrowd places the agents
    // that had a slot, not this one, whose index is still -1.
    if (index < 0 && nav->growCrowd()) index = nav->crowd_->addAgent(&onMesh.x, &p);
    if (index < 0) {
        if (!warnedOffMesh_)
            world().log().write("NavAgent on " + object().path() + " left out: the crowd is full (" +
                                std::to_string(nav->crowdSettings_.maxAgents) + " agents)");
        warnedOffMesh_ = true;
        return false;
    }
    crowdIndex_ = index;
    warnedOffMesh_ = false;
    appliedSpeed_ = s;
    appliedAcceleration_ = acceleration_;
    appliedRadius_ = radius_;
    appliedHeight_ = height_;
    appliedAvoidance_ = avoidance_;
    // Unknown until the crowd reports corners; infinity keeps steeringSpeed from braking on the
    // length of an older path.
    pathLeft_ = kInfinity;
    return true;
}

// Leaves destination_ and hasDestination_ alone, so the same destination can be requested again
// after the next place.
void NavAgent::leaveCrowd() {
    Navigation* nav = navigation();
    if (crowdIndex_ >= 0 && nav && nav->crowd_) nav->crowd_->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
}

void NavAgent::fillParams(dtCrowdAgentParams& p, float maxSpeed) const {
    p = {};
    // The limit is the one the current crowd was initialised with, as Detour sizes its neighbour
    // grid from it.
    p.radius = std::clamp(radius_, 0.f, navigation()->crowdRadiusLimit_);
    p.height = std::max(height_, 0.01f);
    p.maxAcceleration = std::max(acceleration_, 0.f);
    p.maxSpeed = std::max(maxSpeed, 0.f);
    // The floor of 0.1 keeps both ranges above zero for a tiny radius: radius 0 gives 1.2 m and 3
    // m, radius 0.4 gives 4.8 m and 12 m.
    const float reach = std::max(p.radius, 0.1f);
    p.collisionQueryRange = reach * 12.f;
    p.pathOptimizationRange = reach * 30.f;
    // No separation steering: it pushes neighbours apart out to the whole query range (4.8 m at
    // radius 0.4), so agents sent to nearby points drift off them. Avoidance and the crowd's
    // overlap resolution keep agents apart.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoidance_ != NavAvoidance::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // None is 0 in the enum, so Low (1) maps to slot 0 and Good (3) to slot 2 of the four that
        // setUpCrowd fills.
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(avoidance_) - 1);
    }
    p.queryFilterType = 0;
}

// The top speed for the next crowd update. The crowd itself slows an agent linearly over the
// last two radii of its path; braking adds a stop from full speed within the acceleration
// limit, ending at the stopping distance. Without braking, the crowd's slow-down is undone.
float NavAgent::steeringSpeed() const {
    // Arrival holds the speed at zero even if the agent is pushed away, until a new target,
    // resetPath or disabling clears arrived_.
    if (stopped_ || arrived_) return 0.f;
    float s = std::max(speed_, 0.f);
    if (!hasDestination_ || !std::isfinite(pathLeft_)) return s;
    if (autoBraking_) {
        // From v^2 = 2 * a * d: at acceleration 8 with 0.25 m left the cap is sqrt(4) = 2 m/s, and
        // an agent at 3.5 m/s begins to brake about 0.77 m out.
        const float left = std::max(0.f, pathLeft_ - std::max(stoppingDistance_, 0.f));
        return std::min(s, std::sqrt(2.f * std::max(acceleration_, 0.f) * left));
    }
    const float slowDown = 2.f * std::max(radius_, 0.f);
    // Radius 0.4 gives a slow-down range of 0.8 m. At 0.2 m left the speed is multiplied by 4,
    // which the crowd's own scale of 0.2 / 0.8 cancels. The divisor's floor caps the factor at 16,
    // and with radius 0 the branch is not entered.
    if (pathLeft_ < slowDown) s *= slowDown / std::max(pathLeft_, slowDown / 16.f);
    return s;
}

// Destination --------------------------------------------------------------------------------

bool NavAgent::requestTarget() {
    Navigation* nav = navigation();
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    // The destination is snapped afresh because the mesh may have been rebuilt, and a polygon
    // reference from the old mesh means nothing in the new one.
    if (crowdIndex_ < 0 || !nav->snap(destination_, ref, onMesh)) return false;
    pathLeft_ = kInfinity;
    arrived_ = false;
    return nav->crowd_->requestMoveTarget(crowdIndex_, ref, &onMesh.x);
}

bool NavAgent::setDestination(glm::vec3 target) {
    if (crowdIndex_ < 0) return false;
    Navigation* nav = navigation();
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    // Snapping comes before any change, so a target off the mesh leaves the current path and
    // arrival as they were.
    if (!nav->snap(target, ref, onMesh)) return false;
    dtCrowdAgent* ag = editableCrowdAgent();
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) return false;
    bool slid = false;
    // Sliding needs a finished path that reaches its target; a partial one ends elsewhere. The
    // distance is taken from the last target, so one that moves 0.1 m a frame can keep sliding
    // however far it goes in total.
    if (hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
        ag->corridor.getPathCount() > 0 && dtVdist2D(&onMesh.x, ag->targetPos) < kSlideRetarget) {
        // The corridor's end moves along the mesh surface and can stop at an edge, so the slide
        // counts only if it ended within 1 cm of the wanted point.
        if (ag->corridor.moveTargetPosition(&onMesh.x, nav->query_, &nav->filter()) &&
            dtVdist2D(ag->corridor.getTarget(), &onMesh.x) < 0.01f) {
            // The crowd replans from targetPos and targetRef, so both must follow the corridor's
            // new end, or a later replan would head for the old point.
            dtVcopy(ag->targetPos, &onMesh.x);
            ag->targetRef = ag->corridor.getLastPoly();
            slid = true;
        }
    }
    if (!slid) {
        if (!nav->crowd_->requestMoveTarget(crowdIndex_, ref, &onMesh.x)) return false;
        // Until the crowd has walked the new path, the straight distance is the best guess.
        pathLeft_ = dtVdist2D(ag->npos, &onMesh.x);
    }
    destination_ = onMesh;
    hasDestination_ = true;
    // Needed after a slide too, as steeringSpeed would otherwise hold an arrived agent at zero
    // while its target moves off.
    arrived_ = false;
    return true;
}

glm::vec3 NavAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

void NavAgent::resetPath() {
    if (crowdIndex_ >= 0) navigation()->crowd_->resetMoveTarget(crowdIndex_);
    hasDestination_ = false;
    arrived_ = false;
    pathLeft_ = kInfinity;
}

bool NavAgent::hasPath() const {
    return hasDestination_ && crowdIndex_ >= 0 && crowdAgent()->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavAgent::pathPending() const {
    if (!hasDestination_ || crowdIndex_ < 0) return false;
    const unsigned char s = crowdAgent()->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

std::vector<glm::vec3> NavAgent::pathCorners() const {
    if (!hasPath()) return {};
    const dtPathCorridor& c = crowdAgent()->corridor;
    float points[kMaxCorners * 3];
    int count = 0;
    // The crowd keeps just the next few corners, so the whole corridor is straightened again on
    // each call.
    navigation()->query_->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), points, nullptr,
                                           nullptr, &count, kMaxCorners);
    std::vector<glm::vec3> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(toVec(points + i * 3));
    return out;
}

// A destination whose path search failed is neither pending nor has corners, so it also gives 0;
// that value alone does not prove arrival.
float NavAgent::remainingDistance() const {
    if (!hasDestination_ || crowdIndex_ < 0) return 0.f;
    if (pathPending()) return glm::distance(toVec(crowdAgent()->npos), destination_);
    const std::vector<glm::vec3> corners = pathCorners();
    float length = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

bool NavAgent::warp(glm::vec3 p) {
    Navigation* nav = isActiveAndEnabled() ? navigation() : nullptr;
    if (!nav || !nav->crowd_) return false;
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    // Checked before leaveCrowd, so a bad point leaves the agent in its slot with its path.
    if (!nav->snap(p, ref, onMesh)) return false;
    leaveCrowd();
    if (!place(onMesh)) return false;
    if (hasDestination_) requestTarget();
    // Also overwrites placed_, which place set to the old position; otherwise the next frame would
    // take the warp for an outside move.
    moveObject(onMesh, transform().rotation());
    return true;
}

bool NavAgent::isOnNavMesh() const { return crowdIndex_ >= 0 && crowdAgent()->state != DT_CROWDAGENT_STATE_INVALID; }

glm::vec3 NavAgent::velocity() const { return crowdIndex_ >= 0 ? toVec(crowdAgent()->vel) : glm::vec3(0.f); }

void NavAgent::setVelocity(glm::vec3 v) {
    if (crowdIndex_ >= 0) dtVcopy(editableCrowdAgent()->vel, &v.x);
}

// Frame work ---------------------------------------------------------------------------------

void NavAgent::beforeCrowdUpdate() {
    // With onMove set, the object may rightly be somewhere other than placed_, so a difference
    // says nothing about an outside move.
    if (!onMove && hasPlaced_) {
        const glm::vec3 now = transform().position();
        if (glm::distance(now, placed_) > kMovedTolerance) {
            // Moved by other code: follow it there, still heading for the destination.
            leaveCrowd();
            if (place(now - glm::vec3(0.f, baseOffset_, 0.f)) && hasDestination_) requestTarget();
        }
    }
    if (crowdIndex_ < 0) return;
    const float s = steeringSpeed();
    // Exact comparison works because these are plain copies of the values last sent. While
    // braking, the speed changes from frame to frame and is sent each time.
    if (s != appliedSpeed_ || acceleration_ != appliedAcceleration_ || radius_ != appliedRadius_ ||
        height_ != appliedHeight_ || avoidance_ != appliedAvoidance_) {
        dtCrowdAgentParams p;
        fillParams(p, s);
        navigation()->crowd_->updateAgentParameters(crowdIndex_, &p);
        appliedSpeed_ = s;
        appliedAcceleration_ = acceleration_;
        appliedRadius_ = radius_;
        appliedHeight_ = height_;
        appliedAvoidance_ = avoidance_;
    }
}

void NavAgent::afterCrowdUpdate(float dt) {
    const dtCrowdAgent* ag = crowdAgent();
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) return;
    const glm::vec3 feet = toVec(ag->npos);
    const glm::vec3 vel = toVec(ag->vel);
    if (hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        pathLeft_ = kInfinity;
        // No corners are left when the agent stands practically on its target. This must be tested
        // first, as the next branch indexes ncorners - 1.
        if (ag->ncorners == 0) {
            pathLeft_ = dtVdist2D(ag->npos, ag->corridor.getTarget());
        } else if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) {
            // The end flag on the last corner means the list reaches the end of the path, so the
            // legs add up to its full length: 2 m to the first corner, then 1 m and 0.5 m, gives
            // 3.5 m.
            pathLeft_ = glm::distance(feet, toVec(ag->cornerVerts));
            for (int i = 1; i < ag->ncorners; ++i)
                pathLeft_ += glm::distance(toVec(ag->cornerVerts + (i - 1) * 3), toVec(ag->cornerVerts + i * 3));
        }
        // At 3.5 m/s and a 0.02 s frame the agent covers 0.07 m, more than the fixed 0.05 m, and
        // could otherwise step past the end without being seen to arrive.
        const float tolerance = std::max(kArriveTolerance, glm::length(vel) * dt);
        if (!arrived_ && pathLeft_ <= std::max(stoppingDistance_, 0.f) + tolerance) arrived_ = true;
    }
    glm::quat rotation = transform().rotation();
    if (updateRotation_) {
        const glm::vec3 flat = flatten(vel);
        if (glm::length(flat) > kTurnMinSpeed)
            rotation = rotateTowards(rotation, lookRotation(flat), std::max(angularSpeed_, 0.f) * dt);
    }
    moveObject(feet, rotation);
}

void NavAgent::moveObject(glm::vec3 feet, glm::quat rotation) {
    const glm::vec3 position = feet + glm::vec3(0.f, baseOffset_, 0.f);
    // Stored before the write, so beforeCrowdUpdate can tell the agent's own moves from those of
    // other code.
    placed_ = position;
    hasPlaced_ = true;
    if (!onMove) {
        transform().setPositionAndRotation(position, rotation);
        return;
    }
    // A throwing callback is reported here, so it does not keep the remaining agents from moving
    // this frame.
    try {
        onMove(position, rotation);
    } catch (const std::exception& e) {
        world().reportError("NavAgent move of " + object().path(), e);
    }
}

}  // namespace eng

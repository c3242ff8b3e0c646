/*
 * Builds the navmesh from a scene's surfaces, owns the query and the crowd that run on it, and
 * moves the agents on each update. Scene loading, rebuild and buildFrom all pass through
 * buildFromInput, which drops the old mesh and then has makeCrowd set up the new crowd and place
 * the registered agents in it. Query and crowd point into mesh_, so they are released before it.
 * The agent list survives a rebuild, while crowd slots do not: releasing the crowd sets each
 * listed agent's crowdIndex_ to -1. Snap, path and ray queries come back empty while there is no
 * mesh.
 */
#include "engine/nav/navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/content/content.h"
#include "engine/core/error.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"

namespace eng {

BW_REGISTER_MODULE(Navigation, 200);

namespace {

// Size of the search's node pool. A search that runs out of nodes ends short of its goal, and
// findPath then returns nothing.
constexpr int kQueryNodes = 2048;
// The crowd walks every slot it has several times an update, used or not: it starts small and
// doubles when full, up to NavCrowdSettings::maxAgents.
constexpr int kFirstCrowdCapacity = 64;
constexpr int kMaxStraightPath = 256;

// The scene's file for messages, or its name for scenes made in code.
std::string sceneLabel(Scene& scene) {
    // A build index beyond the list falls through to the scene's name.
    if (scene.buildIndex() >= 0) {
        const auto& list = scene.world().content().buildList();
        if (static_cast<size_t>(scene.buildIndex()) < list.size()) return list[static_cast<size_t>(scene.buildIndex())];
    }
    return "scene \"" + scene.name() + "\"";
}

}  // namespace

Navigation::Navigation() = default;

// Runs before mesh_ is destroyed as a member, and leaves listed agents with a slot of -1 instead
// of one in a freed crowd.
Navigation::~Navigation() { releaseCrowd(); }

void Navigation::onSceneLoading(Scene& scene) {
    NavBuildInput input;
    scene.forEachComponent([&](Component& c) {
        auto* surface = dynamic_cast<NavSurface*>(&c);
        // rebuild comes through here too, with a scene already running, so surfaces that are
        // disabled, inactive or being destroyed have to be left out.
        if (!surface || surface->isDestroying() || !surface->enabled() || !surface->object().activeInHierarchy()) return;
        try {
            // All or nothing per surface, so a broken one leaves no stray triangles behind.
            NavBuildInput own;
            surface->appendTo(own);
            input.append(own);
        } catch (const std::invalid_argument& e) {
            world().reportError("navigation build",
                                ContentError(sceneLabel(scene), surface->object().path() + " (NavSurface)", e.what()));
        }
    });
    // A scene without surfaces simply has no navigation; only a failed attempt is worth a line.
    try {
        // The input is also empty when every surface was broken; each has been reported above, so
        // no further line is written.
        buildFromInput(input, input.empty());
    } catch (const std::invalid_argument& e) {
        // An exception from buildNavMesh comes before buildFromInput clears anything, so the mesh
        // of the earlier geometry is still in place and has to go here.
        clear();
        world().reportError("navigation build of " + sceneLabel(scene), e);
    }
}

bool Navigation::rebuild() {
    Scene* scene = world().activeScene();
    if (!scene) {
        clear();
        return false;
    }
    // Failures are reported inside rather than returned, so the result is read from whether a mesh
    // exists afterwards.
    onSceneLoading(*scene);
    return hasNavMesh();
}

// Lets an exception from the build through to the caller, and the previous mesh and crowd then
// stay in use.
bool Navigation::buildFrom(const NavBuildInput& input) { return buildFromInput(input, false); }

bool Navigation::buildFromInput(const NavBuildInput& input, bool quiet) {
    // Built into a local first: the current mesh is dropped only once the build has returned.
    NavBuildResult result = buildNavMesh(input, build_);
    clear();
    lastBuild_ = result.stats;
    mesh_ = std::move(result.mesh);
    if (!mesh_) {
        if (quiet) return false;
        const NavBuildStats& s = lastBuild_;
        std::string why;
        // Goes from the most specific cause to the most general. With no floor triangles and 12
        // facing down, the winding is named and not the slope; the last case needs at least one
        // floor triangle.
        if (!s.error.empty()) why = s.error;
        else if (input.empty()) why = "there are no surfaces to build from";
        else if (s.floorTriangles == 0 && s.downFacingWalkable > 0)
            why = "no walkable triangle faces up, " + std::to_string(s.downFacingWalkable) +
                  " face down: their winding is reversed ((v1 - v0) x (v2 - v0) must point up)";
        else if (s.floorTriangles == 0) why = "there is no walkable surface flat enough to stand on";
        else why = "the walkable surfaces leave no room for an agent of radius " + std::to_string(build_.agentRadius);
        world().log().write("Navigation: no navmesh: " + why);
        return false;
    }
    makeCrowd();
    return true;
}

void Navigation::makeCrowd() {
    // Room for the agents there are now and as many again, within the limit; growCrowd makes
    // more when they come.
    int capacity = kFirstCrowdCapacity;
    while (capacity < 2 * static_cast<int>(agents_.size())) capacity *= 2;
    // With 50 agents the capacity doubles from 64 to 128, or is cut to 100 if maxAgents is 100. It
    // ends up at twice the list or at the limit, so placing the agents below does not set off
    // growCrowd.
    if (!setUpCrowd(std::min(capacity, std::max(1, crowdSettings_.maxAgents)))) return;
    for (auto& ref : agents_)
        if (NavAgent* a = ref.get()) placeAgain(*a);
}

// Starts from the object's transform. The old crowd's velocity and path are not carried over, so
// the agent sets off from rest and its path is searched again.
void Navigation::placeAgain(NavAgent& a) {
    const glm::vec3 feet = a.transform().position() - glm::vec3(0.f, a.baseOffset_, 0.f);
    if (a.place(feet) && a.hasDestination_) a.requestTarget();
}

// Called from NavAgent::place when the crowd has no free slot. On success crowd_ and query_ are
// new objects, and pointers to the old ones are dead.
bool Navigation::growCrowd() {
    const int limit = std::max(1, crowdSettings_.maxAgents);
    if (!crowd_ || crowdCapacity_ >= limit) return false;
    // The agents in the crowd by their slots: placed again in that order they keep their slots,
    // and with them the order the crowd moves them in.
    std::vector<NavAgent*> inCrowd;
    // Collected and sorted before releaseCrowd, which sets these indices to -1.
    for (auto& ref : agents_)
        if (NavAgent* a = ref.get(); a && a->crowdIndex_ >= 0) inCrowd.push_back(a);
    std::sort(inCrowd.begin(), inCrowd.end(), [](const NavAgent* a, const NavAgent* b) { return a->crowdIndex_ < b->crowdIndex_; });
    // Doubled in long long so that a large capacity cannot overflow int; 64 becomes 128, or 100
    // with a limit of 100.
    const int capacity = static_cast<int>(std::min<long long>(limit, 2LL * crowdCapacity_));
    releaseCrowd();
    if (!setUpCrowd(capacity)) return false;
    for (NavAgent* a : inCrowd) placeAgain(*a);
    return true;
}

bool Navigation::setUpCrowd(int capacity) {
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    // Each step is tried only if the one before it worked. releaseCrowd copes with a half-finished
    // set-up, since Detour's free functions accept null.
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes)) || !crowd_ ||
        !crowd_->init(capacity, crowdSettings_.maxAgentRadius, mesh_.get())) {
        releaseCrowd();
        // The mesh goes as well, so none is left standing without a query and a crowd.
        mesh_.reset();
        world().log().write("Navigation: the crowd could not be set up (out of memory?)");
        return false;
    }
    crowdCapacity_ = capacity;
    // Kept apart from the settings, which can change while this crowd lives; fillParams clamps
    // radii to this copy.
    crowdRadiusLimit_ = crowdSettings_.maxAgentRadius;
    // Avoidance qualities Low .. High in slots 0 .. 3.
    struct Quality {
        unsigned char divs, rings, depth;
    };
    const Quality qualities[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p;
        // Slot 0 supplies the remaining values. It is itself overwritten in the first pass, but
        // the four fields that differ are set again for each slot.
        std::memcpy(&p, crowd_->getObstacleAvoidanceParams(0), sizeof p);
        p.velBias = 0.5f;
        p.adaptiveDivs = qualities[i].divs;
        p.adaptiveRings = qualities[i].rings;
        p.adaptiveDepth = qualities[i].depth;
        crowd_->setObstacleAvoidanceParams(i, &p);
    }
    return true;
}

void Navigation::releaseCrowd() {
    // Agents take an index >= 0 as proof of a live crowd, so the slots are reset before it is
    // freed.
    for (auto& ref : agents_)
        if (NavAgent* a = ref.get()) a->crowdIndex_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    crowdCapacity_ = 0;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
}

void Navigation::clear() {
    releaseCrowd();
    mesh_.reset();
}

void Navigation::onSceneUnloading(Scene&) {
    // Must happen while the list still exists. An agent left with an old index would be turned
    // away by registerAgent as already listed.
    for (auto& ref : agents_)
        if (NavAgent* a = ref.get()) a->registryIndex_ = -1;
    clear();
    agents_.clear();
    lastBuild_ = {};
}

void Navigation::registerAgent(NavAgent& agent) {
    if (agent.registryIndex_ >= 0) return;
    agent.registryIndex_ = static_cast<int>(agents_.size());
    agents_.emplace_back(&agent);
}

void Navigation::unregisterAgent(NavAgent& agent) {
    const int i = agent.registryIndex_;
    // The index counts only if that entry really holds this agent, so an agent that is not listed
    // is ignored.
    if (i < 0 || static_cast<size_t>(i) >= agents_.size() || agents_[static_cast<size_t>(i)].get() != &agent) return;
    agent.leaveCrowd();
    // The last entry fills the gap, which avoids shifting the list: removing 1 from a list of 4
    // moves entry 3 to 1, and its registryIndex_ must follow. If the removed agent was last,
    // nothing moves.
    agents_[static_cast<size_t>(i)] = agents_.back();
    agents_.pop_back();
    if (static_cast<size_t>(i) < agents_.size())
        if (NavAgent* moved = agents_[static_cast<size_t>(i)].get()) moved->registryIndex_ = i;
    agent.registryIndex_ = -1;
}

int Navigation::crowdAgentCount() const {
    if (!crowd_) return 0;
    int n = 0;
    // getAgentCount gives the crowd's capacity, not the agents in it, so the active slots are
    // counted.
    for (int i = 0; i < crowd_->getAgentCount(); ++i)
        if (crowd_->getAgent(i)->active) ++n;
    return n;
}

// Needs a crowd. Callers test query_ or a crowd index instead, which works because query and crowd
// are set up and released together. Agents use filter 0 as well, so queries and agents agree on
// where one can walk.
const dtQueryFilter& Navigation::filter() const { return *crowd_->getFilter(0); }

bool Navigation::snap(glm::vec3 p, dtPolyRef& ref, glm::vec3& onMesh) const {
    ref = 0;
    if (!query_) return false;
    const glm::vec3 ext = crowdSettings_.snapHalfExtents;
    float nearest[3];
    // Detour reports success with a reference of 0 when the box holds no polygon, so both are
    // tested. onMesh is left as it was on failure.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &ext.x, &filter(), &ref, nearest)) || ref == 0) return false;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return true;
}

std::optional<glm::vec3> Navigation::samplePosition(glm::vec3 p, float maxDistance) const {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!query_ || !(maxDistance >= 0.f)) return std::nullopt;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, ext, &filter(), &ref, nearest)) || ref == 0) return std::nullopt;
    const glm::vec3 found{nearest[0], nearest[1], nearest[2]};
    // The search box reaches further at its corners than maxDistance: with 1 m, a point 0.9 m off
    // along two axes lies in the box but about 1.27 m away.
    if (glm::distance(found, p) > maxDistance) return std::nullopt;
    return found;
}

std::vector<glm::vec3> Navigation::findPath(glm::vec3 from, glm::vec3 to) const {
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!snap(from, startRef, start) || !snap(to, endRef, end)) return {};
    std::vector<dtPolyRef> polys(static_cast<size_t>(std::max(16, crowdSettings_.maxPathPolys)));
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, &filter(), polys.data(), &count,
                                             static_cast<int>(polys.size()));
    // When the goal cannot be reached or the buffer fills up, Detour returns a path to the nearest
    // polygon it found. Its last polygon is then not endRef, and no path is returned instead of a
    // partial one.
    if (dtStatusFailed(status) || count == 0 || polys[static_cast<size_t>(count - 1)] != endRef) return {};
    float corners[kMaxStraightPath * 3];
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, polys.data(), count, corners, nullptr, nullptr, &cornerCount, kMaxStraightPath);
    std::vector<glm::vec3> out;
    out.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) out.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return out;
}

std::optional<glm::vec3> Navigation::raycast(glm::vec3 from, glm::vec3 to) const {
    dtPolyRef startRef = 0;
    glm::vec3 start;
    if (!snap(from, startRef, start)) return std::nullopt;
    float t = 0.f, normal[3];
    dtPolyRef visited[64];
    int visitedCount = 0;
    if (dtStatusFailed(query_->raycast(startRef, &start.x, &to.x, &filter(), &t, normal, visited, &visitedCount, 64)))
        return std::nullopt;
    if (t >= 1.f) return std::nullopt;  // FLT_MAX: reached `to` without meeting an edge
    // t is the fraction of the way from the snapped start: from x = 0 to x = 10 with t = 0.25 the
    // hit is at x = 2.5. The height follows the straight line, not the mesh surface.
    return start + (to - start) * t;
}

void Navigation::update() {
    if (!crowd_) return;
    const float dt = world().time().deltaTime();
    // No time passes in a paused frame, so agents are neither steered nor moved.
    if (!(dt > 0.f)) return;
    // Includes agents outside the crowd, because a move by other code may bring them back onto the
    // mesh.
    for (size_t i = 0; i < agents_.size(); ++i)
        if (NavAgent* a = agents_[i].get()) a->beforeCrowdUpdate();
    crowd_->update(dt, nullptr);
    // Move callbacks are user code: they may disable agents, so walk a copy.
    moving_ = agents_;
    // Both tests are made per agent during the walk, since an earlier callback may have destroyed
    // or disabled a later agent or released the crowd.
    for (auto& ref : moving_)
        if (NavAgent* a = ref.get(); a && a->crowdIndex_ >= 0) a->afterCrowdUpdate(dt);
}

}  // namespace eng

#pragma once
// The navigation module: the navmesh of the active scene, path queries over it, and the crowd
// that moves every enabled NavAgent with local avoidance between them.
//
// The navmesh is built when a scene loads, from the enabled NavSurfaces on active objects; code
// that makes its scene by hand calls rebuild() once its surfaces exist. The crowd moves in
// update(), after the update hooks, by the scaled frame time (nothing moves while it is 0).
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/module.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_build_input.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/navmesh_builder.h"

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;
typedef unsigned int dtPolyRef;

namespace eng {

class NavAgent;

class Navigation : public Module {
public:
    Navigation();
    ~Navigation() override;

    // Read at every build; the crowd settings also when the crowd is made (at every build).
    NavBuildSettings& buildSettings() { return build_; }
    NavCrowdSettings& crowdSettings() { return crowdSettings_; }

    // Builds from the active scene's surfaces. Returns false, with the reason in the log, when
    // no walkable area came out; surfaces with bad data are reported and left out.
    bool rebuild();
    // Builds from triangles given by code. Throws std::invalid_argument for bad build settings.
    bool buildFrom(const NavBuildInput& input);
    // Drops the navmesh; agents leave the crowd and rejoin at the next build.
    void clear();

    bool hasNavMesh() const { return mesh_ != nullptr; }
    const NavBuildStats& lastBuild() const { return lastBuild_; }
    const dtNavMesh* navMesh() const { return mesh_.get(); }

    // The nearest point of the navmesh no farther than maxDistance from p.
    std::optional<glm::vec3> samplePosition(glm::vec3 p, float maxDistance) const;
    // Corners of the shortest walk from `from` to `to`, both ends included. Empty when either
    // end is not near the mesh (crowdSettings().snapHalfExtents) or `to` cannot be reached.
    std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to) const;
    // Walks a straight line over the mesh from `from` towards `to`; the point where it first
    // meets the edge of the walkable area, or nothing when the way is clear (or `from` is off the mesh).
    std::optional<glm::vec3> raycast(glm::vec3 from, glm::vec3 to) const;

    int crowdAgentCount() const;  // agents moving in the crowd now
    int registeredAgentCount() const { return static_cast<int>(agents_.size()); }

    void onSceneLoading(Scene& scene) override;
    void onSceneUnloading(Scene& scene) override;
    void update() override;

private:
    friend class NavAgent;
    void registerAgent(NavAgent& agent);
    void unregisterAgent(NavAgent& agent);
    bool snap(glm::vec3 p, dtPolyRef& ref, glm::vec3& onMesh) const;
    const dtQueryFilter& filter() const;
    bool buildFromInput(const NavBuildInput& input, bool quiet);
    void makeCrowd();
    bool setUpCrowd(int capacity);
    // A full crowd below the limit is made again with twice the room, its agents placed again
    // where they stand (their paths asked for anew). False when it is at the limit.
    bool growCrowd();
    // Into the new crowd where it stands, its path asked for anew.
    void placeAgain(NavAgent& a);
    void releaseCrowd();

    NavBuildSettings build_;
    NavCrowdSettings crowdSettings_;
    NavBuildStats lastBuild_;
    NavMeshPtr mesh_;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int crowdCapacity_ = 0;
    float crowdRadiusLimit_ = 0.f;  // the crowd's maxAgentRadius, fixed when it is made
    std::vector<Ref<NavAgent>> agents_;  // every enabled agent, in or out of the crowd
    std::vector<Ref<NavAgent>> moving_;  // snapshot for the frame's move callbacks
};

}  // namespace eng

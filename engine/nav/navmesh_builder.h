#pragma once
// Voxelises build input into a Detour navmesh: one tile for arena-sized areas, a grid of tiles
// for larger ones (see NavBuildSettings::tileSize).
#include <memory>
#include <string>

#include "engine/nav/nav_build_input.h"
#include "engine/nav/nav_settings.h"

class dtNavMesh;

namespace eng {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavBuildStats {
    int tiles = 0;                // tiles that hold polygons
    int polygons = 0;
    int floorTriangles = 0;       // walkable triangles facing up within the slope limit
    int downFacingWalkable = 0;   // walkable triangles facing down: usually a reversed winding
    std::string error;            // why the build failed; empty when it ran through
};

struct NavBuildResult {
    NavMeshPtr mesh;  // null when no walkable area came out (or the build failed)
    NavBuildStats stats;
};

// Throws std::invalid_argument naming the setting when a setting is outside its limits.
NavBuildResult buildNavMesh(const NavBuildInput& input, const NavBuildSettings& settings);

// The setting that is outside its limits, described, or empty when all are usable.
std::string navBuildSettingsProblem(const NavBuildSettings& settings);

}  // namespace eng

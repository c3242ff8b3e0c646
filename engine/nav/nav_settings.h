#pragma once
// Settings of the navmesh build and of the crowd. The Navigation module reads them at every
// build; change them before rebuild(). Distances are metres, angles degrees.
#include <glm/vec3.hpp>

namespace eng {

struct NavBuildSettings {
    // The agent the mesh is cut for: walkable areas keep `agentRadius` away from walls and
    // ledges, need `agentHeight` of headroom, and steps up to `agentMaxClimb` are walked over.
    float agentRadius = 0.4f;     // >= 0; rounded up to whole cells
    float agentHeight = 2.0f;     // >= 3 cell heights
    float agentMaxClimb = 0.4f;   // >= 0; obstacles no taller than this become walkable steps
    float agentMaxSlope = 45.f;   // 0 .. 89.9
    // Voxel size of the build. Smaller cells follow the geometry closer and build slower. The
    // mesh (and so an agent's feet) lies up to one cellHeight above the floor it was built from.
    float cellSize = 0.2f;        // > 0 (0.1 .. 0.5 is sensible)
    float cellHeight = 0.1f;      // > 0 (cellSize / 2 is sensible)
    // Islands smaller than this (in m^2) are dropped; regions smaller than `regionMergeArea`
    // are merged into their neighbours.
    float regionMinArea = 1.f;    // >= 0
    float regionMergeArea = 8.f;  // >= 0
    float edgeMaxLength = 12.f;   // >= 0; 0 does not split long edges
    float edgeMaxError = 1.3f;    // >= 0.1, in cells; how far polygon edges may stray from the voxel outline
    int vertsPerPoly = 6;         // 3 .. 6
    float detailSampleDistance = 6.f;  // 0 (no height detail) or >= 0.9, in cells
    float detailSampleMaxError = 1.f;  // >= 0, in cell heights
    // Cells per tile side. 0 builds one tile when the area is at most kMaxSingleTileCells a side
    // and tiles of kAutoTileCells otherwise.
    int tileSize = 0;             // 0 or 16 .. 1024

    static constexpr int kMaxSingleTileCells = 1024;
    static constexpr int kAutoTileCells = 128;
};

struct NavCrowdSettings {
    int maxAgents = 1024;            // >= 1; agents beyond it are refused (and logged)
    float maxAgentRadius = 1.5f;     // >= every agent's radius; larger radii are clamped to it
    // How far from the mesh a position may lie and still snap onto it when agents are placed,
    // warped or given a destination: half sizes of the search box.
    glm::vec3 snapHalfExtents{2.f, 2.f, 2.f};  // each > 0
    int maxPathPolys = 256;          // >= 16; longer paths end partway and are replanned on the way
};

}  // namespace eng

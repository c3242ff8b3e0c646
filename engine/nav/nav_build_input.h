#pragma once
// World-space triangles the navmesh is built from. Walkable triangles become floor where they
// face up (no steeper than the slope limit); obstacle triangles only ever block.
//
// Winding: a triangle faces the way (v1 - v0) x (v2 - v0) points. A floor must be wound so that
// this points up; the other way round it is treated as a ceiling. Boxes are generated facing
// outwards, and mirroring transforms (negative scale) are undone, so only hand-made meshes need care.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

enum class NavSurfaceKind { Walkable, Obstacle };

// A solid block: voxelising only surfaces would leave the floor inside a box walkable, so an
// obstacle box also takes away all floor within its outline between its bottom (less the climb
// height) and its top.
struct NavObstacleVolume {
    std::vector<glm::vec2> outline;  // convex, in the xz plane (x, z)
    float bottom = 0.f, top = 0.f;
};

struct NavBuildInput {
    std::vector<glm::vec3> vertices;    // world space
    std::vector<int> indices;           // three per triangle
    std::vector<NavSurfaceKind> kinds;  // one per triangle
    std::vector<NavObstacleVolume> volumes;

    // Appends everything in `other`.
    void append(const NavBuildInput& other);

    // A box of `size` centred on `center`, both in the local space that `toWorld` maps out.
    // An obstacle box is solid (see NavObstacleVolume).
    void addBox(const glm::mat4& toWorld, glm::vec3 size, glm::vec3 center, NavSurfaceKind kind);
    // Triangles of a local-space mesh; an obstacle mesh blocks only where its faces are. Throws std::invalid_argument when the indices do not
    // form whole triangles of existing vertices (see meshProblem).
    void addMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& meshVertices,
                 const std::vector<int>& meshIndices, NavSurfaceKind kind);

    size_t triangleCount() const { return kinds.size(); }
    bool empty() const { return kinds.empty(); }

    // What is wrong with a mesh, or empty when it can be used.
    static std::string meshProblem(const std::vector<glm::vec3>& meshVertices, const std::vector<int>& meshIndices);
};

}  // namespace eng

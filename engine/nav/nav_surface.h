#pragma once
// Marks geometry for the navmesh: a floor to walk on or an obstacle that blocks. The object's
// transform places, turns and scales it. Surfaces are read when the navmesh is built (scene load
// or Navigation::rebuild()); moving one later changes nothing until the next build.
//
// An obstacle box is solid: no floor is left under or inside it, and none within the agent
// radius around it. An obstacle mesh blocks only where its faces are, so floor it encloses stays
// in the navmesh (cut off from the rest); use boxes for solid blocks. Obstacles no taller than
// the climb height are still obstacles.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/nav/nav_build_input.h"
#include "engine/reflect/fields.h"

namespace eng {

BW_ENUM_NAMES(NavSurfaceKind, "Walkable", "Obstacle")

enum class NavSurfaceShape { Box, Mesh };
BW_ENUM_NAMES(NavSurfaceShape, "Box", "Mesh")

class NavSurface : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("kind", &NavSurface::kind);
        f.field("shape", &NavSurface::shape);
        f.field("size", &NavSurface::size);
        f.field("center", &NavSurface::center);
        f.field("vertices", &NavSurface::vertices);
        f.field("indices", &NavSurface::indices);
    }

    NavSurfaceKind kind = NavSurfaceKind::Walkable;
    NavSurfaceShape shape = NavSurfaceShape::Box;
    glm::vec3 size{1.f};    // Box: edge lengths in the object's local units (before its scale)
    glm::vec3 center{0.f};  // Box: centre in local units
    // Mesh: local-space vertices and three indices per triangle; floors wound so that
    // (v1 - v0) x (v2 - v0) points up (see nav_build_input.h).
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    // Adds this surface in world space. Throws std::invalid_argument saying what is wrong with
    // a negative box size or broken mesh indices.
    void appendTo(NavBuildInput& input) const;
};

}  // namespace eng

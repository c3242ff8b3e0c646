/*
 * Hands one surface to the navmesh build, as a box or a mesh, together with the object's
 * local-to-world matrix.
 */
#include "engine/nav/nav_surface.h"

#include <stdexcept>

namespace eng {

BW_REGISTER_COMPONENT(NavSurface);

void NavSurface::appendTo(NavBuildInput& input) const {
    const glm::mat4& toWorld = transform().localToWorld();
    if (shape == NavSurfaceShape::Box) {
        // Only negative edges throw; a zero edge passes, so a flat box is accepted.
        if (size.x < 0.f || size.y < 0.f || size.z < 0.f)
            throw std::invalid_argument("size has a negative edge (" + std::to_string(size.x) + ", " +
                                        std::to_string(size.y) + ", " + std::to_string(size.z) + ")");
        input.addBox(toWorld, size, center, kind);
    } else {
        input.addMesh(toWorld, vertices, indices, kind);
    }
}

}  // namespace eng

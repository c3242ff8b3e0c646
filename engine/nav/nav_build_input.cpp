/*
 * Collects geometry for a navmesh build as flat arrays of world-space triangles, plus solid blocks
 * for obstacle boxes. Points are transformed as they are added, so inputs from different objects
 * can be joined just by shifting indices. Every path that adds triangles writes three indices and
 * one kind for each, and the triangle count relies on that pairing.
 */
#include "engine/nav/nav_build_input.h"

#include <algorithm>
#include <stdexcept>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace eng {

namespace {

glm::vec3 toWorldPoint(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.f)); }

// A mirroring transform turns every triangle's winding round; swapping two corners turns it back.
bool mirrors(const glm::mat4& m) { return glm::determinant(glm::mat3(m)) < 0.f; }

// Convex hull of points in the plane (monotone chain), counter-clockwise, no repeats.
std::vector<glm::vec2> convexHull(std::vector<glm::vec2> p) {
    // The chain needs points ordered by x, then y; sorting also puts equal points side by side for
    // unique.
    std::sort(p.begin(), p.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    // Positive for a left turn: (0,0), (1,0), (1,1) gives 1. The loops drop points at 0 too, so
    // none is left in the middle of an edge.
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<glm::vec2> hull(p.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0.f) --k;
        hull[k++] = p[i];
    }
    // Walks back for the other side, skipping the last point, which is already in. The bound
    // `lower` keeps this pass from popping the first chain.
    for (size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0.f) --k;
        hull[k++] = p[i - 1];
    }
    // The start point was pushed again at the end. A square reaches k = 5 and keeps 4; points on
    // one line keep 2.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

void NavBuildInput::append(const NavBuildInput& other) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // With 8 vertices already present, the other input's index 2 becomes 10.
    for (int i : other.indices) indices.push_back(base + i);
    kinds.insert(kinds.end(), other.kinds.begin(), other.kinds.end());
    volumes.insert(volumes.end(), other.volumes.begin(), other.volumes.end());
}

void NavBuildInput::addBox(const glm::mat4& toWorld, glm::vec3 size, glm::vec3 center, NavSurfaceKind kind) {
    const glm::vec3 h = size * 0.5f;
    // Each face: outward normal n and in-plane axes u, v with u x v = n, so the quad
    // (-u-v, u-v, u+v, -u+v) split into (0,1,2) and (0,2,3) faces outwards.
    struct Face {
        glm::vec3 n, u, v;
    };
    static constexpr glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    static const Face faces[6] = {{X, Y, Z}, {-X, Z, Y}, {Y, Z, X}, {-Y, X, Z}, {Z, X, Y}, {-Z, Y, X}};
    const bool flip = mirrors(toWorld);
    for (const Face& f : faces) {
        const glm::vec3 c = center + f.n * h, u = f.u * h, v = f.v * h;
        // Each face gets its own four corners, so a box adds 24 vertices and 12 triangles.
        const int base = static_cast<int>(vertices.size());
        for (glm::vec3 corner : {c - u - v, c + u - v, c + u + v, c - u + v}) vertices.push_back(toWorldPoint(toWorld, corner));
        // Yields (0,1,2) and (0,2,3), or (0,2,1) and (0,3,2) when mirrored.
        for (int second : {1, 2}) {
            indices.push_back(base);
            indices.push_back(base + (flip ? second + 1 : second));
            indices.push_back(base + (flip ? second : second + 1));
            kinds.push_back(kind);
        }
    }
    if (kind != NavSurfaceKind::Obstacle) return;
    NavObstacleVolume volume;
    // The centre lies between the corners' heights, so it is a valid start for both the minimum
    // and the maximum.
    volume.bottom = volume.top = toWorldPoint(toWorld, center).y;
    std::vector<glm::vec2> footprint;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` pick the signs: 5 is binary 101, giving +x, -y, +z.
        const glm::vec3 local = center + h * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const glm::vec3 w = toWorldPoint(toWorld, local);
        footprint.emplace_back(w.x, w.z);
        volume.bottom = std::min(volume.bottom, w.y);
        volume.top = std::max(volume.top, w.y);
    }
    // A tilted box is covered by an upright prism: the hull of its corners seen from above, over
    // its full height range. A box without area from above yields under 3 points and adds no
    // volume, though its faces stay.
    volume.outline = convexHull(std::move(footprint));
    if (volume.outline.size() >= 3) volumes.push_back(std::move(volume));
}

void NavBuildInput::addMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& meshVertices,
                            const std::vector<int>& meshIndices, NavSurfaceKind kind) {
    // Checked before anything is appended, so a throw leaves this input unchanged.
    if (std::string problem = meshProblem(meshVertices, meshIndices); !problem.empty())
        throw std::invalid_argument(problem);
    const int base = static_cast<int>(vertices.size());
    for (glm::vec3 p : meshVertices) vertices.push_back(toWorldPoint(toWorld, p));
    const bool flip = mirrors(toWorld);
    for (size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        indices.push_back(base + meshIndices[i]);
        // Swapping the last two corners undoes a mirroring transform.
        indices.push_back(base + meshIndices[flip ? i + 2 : i + 1]);
        indices.push_back(base + meshIndices[flip ? i + 1 : i + 2]);
        kinds.push_back(kind);
    }
}

std::string NavBuildInput::meshProblem(const std::vector<glm::vec3>& meshVertices, const std::vector<int>& meshIndices) {
    if (meshIndices.size() % 3 != 0)
        return "indices hold " + std::to_string(meshIndices.size()) + " entries, not a whole number of triangles (3 each)";
    // The negative test comes first, as the cast would turn -1 into a huge value. Only the first
    // bad index is reported.
    for (size_t i = 0; i < meshIndices.size(); ++i)
        if (meshIndices[i] < 0 || static_cast<size_t>(meshIndices[i]) >= meshVertices.size())
            return "index " + std::to_string(i) + " is " + std::to_string(meshIndices[i]) + ", outside the " +
                   std::to_string(meshVertices.size()) + " vertices";
    return {};
}

}  // namespace eng

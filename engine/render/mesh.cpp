/*
 * Builds triangle meshes from formulas and shares them through one process-wide registry, keyed by
 * text. A shape function makes a key from its parameters and passes a builder to cached, which
 * runs it on the first request and then sets the name and bounds. Builders append vertices and
 * indices through the small helpers, where triangle settles the winding from an outward direction.
 * find and registerMesh use the same map, and its mutex guards every access.
 */
#include "engine/render/mesh.h"

#include <cmath>
#include <map>
#include <mutex>
#include <sstream>

#include <glm/gtc/constants.hpp>

namespace eng {

// Centres the sphere on the middle of the axis-aligned box and reaches to the farthest vertex, so
// a 1 x 1 x 1 box gets radius 0.866. It encloses every vertex but need not be the smallest such
// sphere. A mesh without vertices keeps the bounds it had.
void Mesh::computeBounds() {
    if (positions.empty()) return;
    glm::vec3 lo = positions[0], hi = positions[0];
    for (auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    boundsCentre = (lo + hi) * 0.5f;
    boundsRadius = 0.f;
    for (auto& p : positions) boundsRadius = std::max(boundsRadius, glm::length(p - boundsCentre));
}

namespace meshes {

namespace {

constexpr float kPi = glm::pi<float>();

struct Registry {
    std::mutex mutex;
    // std::less<> lets find search with a string_view without making a std::string first.
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> byName;
};
Registry& registry() {
    static Registry r;
    return r;
}

// Built meshes are shared by everyone who asks with the same parameters.
template <class Build>
std::shared_ptr<const Mesh> cached(const std::string& key, Build build) {
    // The lock is held while build runs, so two threads asking for one key cannot both build it. A
    // builder must not call a shape function or find: they take this same mutex, which is not
    // recursive.
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // A missing key gets an empty slot here. If build throws, the slot stays null and the next
    // request tries again.
    auto& slot = r.byName[key];
    if (!slot) {
        auto m = std::make_shared<Mesh>();
        build(*m);
        m->name = key;
        m->computeBounds();
        slot = std::move(m);
    }
    return slot;
}

// Whole numbers print without a decimal point, so 16 and 8 become "sphere(16,8)", the form that
// find looks up.
std::string key(const char* name, std::initializer_list<float> params) {
    std::ostringstream s;
    s << name << '(';
    bool first = true;
    for (float p : params) {
        if (!first) s << ',';
        s << p;
        first = false;
    }
    s << ')';
    return s.str();
}

// Appends to all three arrays together, so one index is valid in each of them.
uint32_t vertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Adds a triangle, turned so that it faces along `outward`.
void triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0); with outward
    // pointing up the dot product is -1, so b and c swap. Callers can therefore give corners in
    // either order.
    const glm::vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(n, outward) < 0.f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid of (columns + 1) x (rows + 1) vertices from a surface function, stitched into quads
// whose triangles face along the vertex normals.
template <class Surface>
void grid(Mesh& m, int columns, int rows, Surface surface) {
    // Indices start after the vertices already present, so a grid can be added to a mesh that has
    // other parts.
    const auto base = static_cast<uint32_t>(m.positions.size());
    // Both loops include the last value. On a closed shape the final column lies on the first one
    // but has u = 1, which keeps the texture from running backwards across the last strip of
    // quads.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            glm::vec2 uv(float(c) / float(columns), float(r) / float(rows));
            glm::vec3 p, n;
            surface(uv, p, n);
            vertex(m, p, n, uv);
        }
    // Vertices are stored row by row: with 4 columns a row holds 5, so at(1, 2) is base + 11.
    auto at = [&](int c, int r) { return base + static_cast<uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const uint32_t a = at(c, r), b = at(c + 1, r), d = at(c, r + 1), e = at(c + 1, r + 1);
            // Left unnormalised, since triangle uses just the sign of its dot product.
            const glm::vec3 outward = m.normals[a] + m.normals[b] + m.normals[d] + m.normals[e];
            // Degenerate triangles at poles are skipped.
            auto add = [&](uint32_t x, uint32_t y, uint32_t z) {
                const glm::vec3 n = glm::cross(m.positions[y] - m.positions[x], m.positions[z] - m.positions[x]);
                // The squared length of the cross product is compared, so no square root is
                // needed. In a sphere's top row a and b meet at the pole, so a, b, e is dropped
                // and a, e, d stays; in the bottom row it is the other way round.
                if (glm::dot(n, n) > 1e-14f) triangle(m, x, y, z, outward);
            };
            add(a, b, e);
            add(a, e, d);
        }
}

// A flat disc at height y facing `normalY` (+1 up, -1 down).
void disc(Mesh& m, float radius, float y, float normalY, int segments) {
    const glm::vec3 n(0.f, normalY, 0.f);
    // The disc has vertices of its own with a flat normal, so its edge stays sharp where it meets
    // a curved side.
    const uint32_t centre = vertex(m, {0.f, y, 0.f}, n, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(m.positions.size());
    // One extra rim vertex closes the circle, so first + i + 1 needs no wrap-around below.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.f * kPi * float(i) / float(segments);
        const float x = std::sin(a), z = std::cos(a);
        vertex(m, {x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
    }
    for (int i = 0; i < segments; ++i) triangle(m, centre, first + i, first + i + 1, n);
}

}  // namespace

std::shared_ptr<const Mesh> box(glm::vec3 size) {
    return cached(key("box", {size.x, size.y, size.z}), [&](Mesh& m) {
        const glm::vec3 h = size * 0.5f;
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {1.f, -1.f}) {
                // Each face gets its own four vertices, 24 in all, because neighbouring faces need
                // different normals at a shared corner.
                glm::vec3 n(0.f);
                n[axis] = sign;
                // u must not be parallel to n, or the cross product below would be zero; the Y
                // faces therefore use X.
                const glm::vec3 u = axis == 1 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
                const glm::vec3 v = glm::cross(n, u);
                const glm::vec3 c = n * h;
                // The dot products pick the half extent along each face axis. For size (2,4,6) the
                // +X face has u = Y and v = Z, so corner(-1, -1) is (1,-2,-3).
                auto corner = [&](float su, float sv) { return c + u * (su * glm::dot(glm::abs(u), h)) + v * (sv * glm::dot(glm::abs(v), h)); };
                const uint32_t a = vertex(m, corner(-1, -1), n, {0, 0});
                const uint32_t b = vertex(m, corner(1, -1), n, {1, 0});
                const uint32_t d = vertex(m, corner(1, 1), n, {1, 1});
                const uint32_t e = vertex(m, corner(-1, 1), n, {0, 1});
                triangle(m, a, b, d, n);
                triangle(m, a, d, e, n);
            }
    });
}

std::shared_ptr<const Mesh> sphere(int segments, int rings) {
    // Clamped before the key is made, so sphere(1, 1) and sphere(3, 2) share one mesh. Fewer
    // segments or rings would enclose no volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    return cached(key("sphere", {float(segments), float(rings)}), [&](Mesh& m) {
        grid(m, segments, rings, [](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
            // theta runs down from the top pole and phi goes round Y from +Z. At uv (0.25, 0.5)
            // both are 90 degrees, giving n = (1,0,0) and p = (0.5,0,0).
            const float theta = uv.y * kPi, phi = uv.x * 2.f * kPi;
            n = {std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
            p = n * 0.5f;
        });
    });
}

std::shared_ptr<const Mesh> capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    return cached(key("capsule", {radius, height, float(segments), float(capRings)}), [&](Mesh& m) {
        // Distance from the middle to the centre of each cap: height 2 and radius 0.5 give 0.5. A
        // height below twice the radius gives 0, which leaves a sphere.
        const float half = std::max(0.f, height * 0.5f - radius);
        // Rings: top cap (capRings), the straight part (1), the bottom cap (capRings).
        const int rows = capRings * 2 + 1;
        grid(m, segments, rows, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
            // Recovers the row number from uv.y; rounding matters because the float product can
            // land just below a whole number.
            const int row = static_cast<int>(std::lround(uv.y * float(rows)));
            float theta;  // angle from the top
            float centreY;
            // Rows capRings and capRings + 1 are both at 90 degrees but at different heights, and
            // the quads between them form the straight wall. With 5 cap rings, rows 0 to 5 belong
            // to the top and 6 to 11 to the bottom. When half is 0 the two rings coincide and grid
            // drops the quads between them.
            if (row <= capRings) {
                theta = 0.5f * kPi * float(row) / float(capRings);
                centreY = half;
            } else {
                theta = 0.5f * kPi + 0.5f * kPi * float(row - capRings - 1) / float(capRings);
                centreY = -half;
            }
            const float phi = uv.x * 2.f * kPi;
            n = {std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
            p = n * radius + glm::vec3(0.f, centreY, 0.f);
        });
    });
}

std::shared_ptr<const Mesh> cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    return cached(key("cylinder", {radius, height, float(segments)}), [&](Mesh& m) {
        const float h = height * 0.5f;
        // One row is enough for a straight wall. Its normals stay horizontal, and the discs below
        // close the ends.
        grid(m, segments, 1, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
            const float phi = uv.x * 2.f * kPi;
            n = {std::sin(phi), 0.f, std::cos(phi)};
            p = n * radius + glm::vec3(0.f, h - uv.y * height, 0.f);
        });
        disc(m, radius, h, 1.f, segments);
        disc(m, radius, -h, -1.f, segments);
    });
}

std::shared_ptr<const Mesh> cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    return cached(key("cone", {radius, height, float(segments)}), [&](Mesh& m) {
        // Upward tilt of the side normal. Radius 0.5 and height 1 give (1, 0.5) in the outward and
        // up directions, perpendicular to the side's (-0.5, 1). The height must not be 0.
        const float slope = radius / height;
        // The side: one ring at the tip per segment, so each triangle gets its own tip normal.
        const float h = height * 0.5f;
        for (int i = 0; i < segments; ++i) {
            auto rim = [&](float t) {
                const float a = 2.f * kPi * t;
                return glm::vec3(std::sin(a), 0.f, std::cos(a));
            };
            // tm is the middle of the segment: with 4 segments the first runs from 0 to 0.25, so
            // its tip normal faces 45 degrees.
            const float t0 = float(i) / float(segments), t1 = float(i + 1) / float(segments), tm = (t0 + t1) * 0.5f;
            auto normal = [&](glm::vec3 dir) { return glm::normalize(glm::vec3(dir.x, slope, dir.z)); };
            const uint32_t a = vertex(m, rim(t0) * radius + glm::vec3(0, -h, 0), normal(rim(t0)), {t0, 0.f});
            const uint32_t b = vertex(m, rim(t1) * radius + glm::vec3(0, -h, 0), normal(rim(t1)), {t1, 0.f});
            const uint32_t c = vertex(m, {0.f, h, 0.f}, normal(rim(tm)), {tm, 1.f});
            triangle(m, a, b, c, normal(rim(tm)));
        }
        disc(m, radius, -h, -1.f, segments);
    });
}

std::shared_ptr<const Mesh> plane(glm::vec2 size) {
    return cached(key("plane", {size.x, size.y}), [&](Mesh& m) {
        const glm::vec3 n(0, 1, 0);
        const float x = size.x * 0.5f, z = size.y * 0.5f;
        const uint32_t a = vertex(m, {-x, 0, -z}, n, {0, 0});
        const uint32_t b = vertex(m, {x, 0, -z}, n, {1, 0});
        const uint32_t c = vertex(m, {x, 0, z}, n, {1, 1});
        const uint32_t d = vertex(m, {-x, 0, z}, n, {0, 1});
        // The two triangles share the diagonal a-c; the corners need only go round the rectangle
        // in order.
        triangle(m, a, b, c, n);
        triangle(m, a, c, d, n);
    });
}

std::shared_ptr<const Mesh> torus(float majorRadius, float minorRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    return cached(key("torus", {majorRadius, minorRadius, float(segments), float(sides)}), [&](Mesh& m) {
        grid(m, segments, sides, [&](glm::vec2 uv, glm::vec3& p, glm::vec3& n) {
            // phi goes round the ring and theta round the tube. With radii 0.35 and 0.15, theta 0
            // lies 0.5 from the axis and theta 180 degrees lies 0.2 from it.
            const float phi = uv.x * 2.f * kPi, theta = uv.y * 2.f * kPi;
            const glm::vec3 out(std::sin(phi), 0.f, std::cos(phi));
            n = out * std::cos(theta) + glm::vec3(0, std::sin(theta), 0);
            p = out * majorRadius + n * minorRadius;
        });
    });
}

std::shared_ptr<const Mesh> quad(glm::vec2 size) {
    return cached(key("quad", {size.x, size.y}), [&](Mesh& m) {
        const glm::vec3 n(0, 0, -1);
        const float x = size.x * 0.5f, y = size.y * 0.5f;
        // v runs downward, from 0 at the top edge to 1 at the bottom.
        const uint32_t a = vertex(m, {-x, -y, 0}, n, {0, 1});
        const uint32_t b = vertex(m, {x, -y, 0}, n, {1, 1});
        const uint32_t c = vertex(m, {x, y, 0}, n, {1, 0});
        const uint32_t d = vertex(m, {-x, y, 0}, n, {0, 0});
        triangle(m, a, b, c, n);
        triangle(m, a, c, d, n);
    });
}

const std::vector<std::string_view>& primitiveNames() {
    // Keep in step with the tests in primitive; MeshRenderer prints this list when a name is
    // unknown.
    static const std::vector<std::string_view> names = {"box", "sphere", "capsule", "cylinder", "cone", "plane", "torus", "quad"};
    return names;
}

std::shared_ptr<const Mesh> primitive(std::string_view name) {
    // The mesh returned carries its full key as its name, here "box(1,1,1)".
    if (name == "box") return box();
    if (name == "sphere") return sphere();
    if (name == "capsule") return capsule();
    if (name == "cylinder") return cylinder();
    if (name == "cone") return cone();
    if (name == "plane") return plane();
    if (name == "torus") return torus();
    if (name == "quad") return quad();
    return nullptr;
}

std::shared_ptr<const Mesh> find(std::string_view name) {
    // Must come before the lock, because primitive takes the mutex itself through cached. It also
    // means a registered mesh called "box" does not hide the primitive. A name with parameters is
    // looked up, not parsed, so it is found once that mesh has been built.
    if (auto m = primitive(name)) return m;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

void registerMesh(std::shared_ptr<const Mesh> mesh) {
    if (!mesh || mesh->name.empty()) return;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Replaces an earlier mesh of that name; whoever holds the old pointer keeps the old mesh.
    // std::move is just a cast, so the name is still readable for the lookup.
    r.byName[mesh->name] = std::move(mesh);
}

}  // namespace meshes
}  // namespace eng

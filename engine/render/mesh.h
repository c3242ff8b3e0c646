#pragma once
// Triangle meshes on the CPU, and the procedural primitives characters and arenas are built of.
//
// Primitives are unit sized and centred on their origin, with Y up:
//   box       1 x 1 x 1
//   sphere    diameter 1
//   capsule   diameter 1, height 2 (caps included), along Y
//   cylinder  diameter 1, height 2, along Y, capped
//   cone      base diameter 1 at y = -0.5, tip at y = +0.5
//   plane     1 x 1 in XZ, facing +Y (one-sided)
//   torus     a flat ring in XZ: outer diameter 1, tube diameter 0.3
//   quad      1 x 1 in XY, facing -Z, toward a camera that looks along +Z (one-sided)
// Triangles wind so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    // A sphere around every vertex, for culling.
    glm::vec3 boundsCentre{0.f};
    float boundsRadius = 0.f;

    size_t triangleCount() const { return indices.size() / 3; }
    void computeBounds();
};

namespace meshes {

std::shared_ptr<const Mesh> box(glm::vec3 size = glm::vec3(1.f));
std::shared_ptr<const Mesh> sphere(int segments = 24, int rings = 12);
std::shared_ptr<const Mesh> capsule(float radius = 0.5f, float height = 2.f, int segments = 20, int capRings = 5);
std::shared_ptr<const Mesh> cylinder(float radius = 0.5f, float height = 2.f, int segments = 20);
std::shared_ptr<const Mesh> cone(float radius = 0.5f, float height = 1.f, int segments = 20);
std::shared_ptr<const Mesh> plane(glm::vec2 size = glm::vec2(1.f));
std::shared_ptr<const Mesh> torus(float majorRadius = 0.35f, float minorRadius = 0.15f, int segments = 32, int sides = 12);
std::shared_ptr<const Mesh> quad(glm::vec2 size = glm::vec2(1.f));

// A primitive by its name ("box", "sphere", ...) with the default sizes above; nullptr for any
// other name. Each distinct mesh is built once per process.
std::shared_ptr<const Mesh> primitive(std::string_view name);
const std::vector<std::string_view>& primitiveNames();
// A primitive, a mesh built above with its parameters in the name ("sphere(16,8)"), or a
// registered mesh; nullptr when none has that name.
std::shared_ptr<const Mesh> find(std::string_view name);
// Makes a mesh built in code findable by its name (so copies of an object find it too).
void registerMesh(std::shared_ptr<const Mesh> mesh);

}  // namespace meshes
}  // namespace eng

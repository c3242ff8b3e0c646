// Procedural meshes: every primitive is well formed, faces outward, has the documented size, and
// is built once.
#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace {

struct PrimitiveCase {
    // Used both to look the mesh up and as the suffix of the generated test name, so it must be
    // unique and made of characters gtest accepts there.
    const char* name;
    glm::vec3 min, max;  // documented extents
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsWellFormedFacesOutwardAndHasItsSize) {
    const PrimitiveCase& c = GetParam();
    auto mesh = eng::meshes::primitive(c.name);
    // The checks down to the index range are ASSERTs because the loops below dereference the mesh
    // and index its arrays without further tests.
    ASSERT_NE(mesh, nullptr);
    const size_t n = mesh->positions.size();
    ASSERT_GT(n, 0u);
    ASSERT_EQ(mesh->normals.size(), n);
    ASSERT_EQ(mesh->uvs.size(), n);
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (uint32_t i : mesh->indices) ASSERT_LT(i, n);

    // Starts inverted, so the first vertex replaces both bounds.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < n; ++i) {
        lo = glm::min(lo, mesh->positions[i]);
        hi = glm::max(hi, mesh->positions[i]);
        EXPECT_NEAR(glm::length(mesh->normals[i]), 1.f, 1e-4f);
        EXPECT_LE(glm::distance(mesh->positions[i], mesh->boundsCentre), mesh->boundsRadius + 1e-5f);
    }
    for (int a = 0; a < 3; ++a) {
        // The extents are measured from vertices, not from the ideal surface. A round shape
        // therefore needs vertices right at its axis extremes; a coarse ring that misses them
        // would come out too small.
        EXPECT_NEAR(lo[a], c.min[a], 1e-4f) << c.name << " axis " << a;
        EXPECT_NEAR(hi[a], c.max[a], 1e-4f) << c.name << " axis " << a;
    }
    // cross(b - a, c - a) points the way the surface faces.
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const uint32_t i0 = mesh->indices[t], i1 = mesh->indices[t + 1], i2 = mesh->indices[t + 2];
        const glm::vec3 face = glm::cross(mesh->positions[i1] - mesh->positions[i0], mesh->positions[i2] - mesh->positions[i0]);
        // The length of the cross product is twice the triangle's area, so zero means repeated or
        // collinear corners. Poles of round shapes are where such triangles easily appear.
        ASSERT_GT(glm::length(face), 0.f) << c.name << " triangle " << t / 3 << " is degenerate";
        // Smooth vertex normals tilt away from the flat face, so their sum is compared. Only the
        // sign matters, and neither vector needs normalising.
        const glm::vec3 normals = mesh->normals[i0] + mesh->normals[i1] + mesh->normals[i2];
        EXPECT_GT(glm::dot(face, normals), 0.f) << c.name << " triangle " << t / 3 << " faces inward";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"box", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{"sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{"capsule", {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
                      PrimitiveCase{"cylinder", {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
                      PrimitiveCase{"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{"plane", {-0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}},
                      PrimitiveCase{"torus", {-0.5f, -0.15f, -0.5f}, {0.5f, 0.15f, 0.5f}},
                      PrimitiveCase{"quad", {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Meshes, OneSidedPrimitivesFaceTheWayTheirDocsSay) {
    // The size test can't tell which side of a flat shape is the front, since its extents are the
    // same both ways. The winding test only shows that normals and triangles agree.
    EXPECT_EQ(eng::meshes::primitive("plane")->normals[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(eng::meshes::primitive("quad")->normals[0], glm::vec3(0, 0, -1));
}

TEST(Meshes, AreBuiltOncePerParametersAndFoundByName) {
    // These compare shared pointers, so equality means the very same mesh object, not just equal
    // contents.
    EXPECT_EQ(eng::meshes::primitive("sphere"), eng::meshes::sphere());
    auto coarse = eng::meshes::sphere(8, 4);
    EXPECT_NE(coarse, eng::meshes::sphere());
    // The generated name has to tell parameter sets apart, or this lookup would return the default
    // sphere instead of the 8 by 4 one.
    EXPECT_EQ(eng::meshes::find(coarse->name), coarse);
    EXPECT_LT(coarse->triangleCount(), eng::meshes::sphere()->triangleCount());
    EXPECT_EQ(eng::meshes::primitive("boxx"), nullptr);
    EXPECT_EQ(eng::meshes::find("boxx"), nullptr);

    // Copies the box first because the built mesh is shared; renaming it in place would change it
    // for every other holder. The name is set before registering, as that is what find looks for.
    auto blade = std::make_shared<eng::Mesh>(*eng::meshes::box({0.1f, 1.f, 0.02f}));
    blade->name = "blade";
    eng::meshes::registerMesh(blade);
    EXPECT_EQ(eng::meshes::find("blade"), blade);
}

}  // namespace

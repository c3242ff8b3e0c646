#pragma once
// Drawing tests share the process's one offscreen GL context and skip, saying why, when none can
// be made. Each test gets a fresh World with the renderer attached, a 320x240 framebuffer, and no
// fog or vignette, so colours are what the scene says.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/lights.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "tests/support/test_world.h"

namespace render_test {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A camera at `position` looking at `target`.
    eng::Camera* addCamera(glm::vec3 position, glm::vec3 target, glm::vec4 clear = {0.f, 0.f, 0.f, 1.f});
    // A white sun shining along `direction`.
    eng::DirectionalLight* addSun(glm::vec3 direction, bool shadows = false);
    eng::MeshRenderer* addMesh(const std::string& mesh, glm::vec3 position, glm::vec4 colour, glm::vec3 scale = glm::vec3(1.f));

    // Steps one frame and reads it back.
    void drawFrame();
    glm::ivec4 pixel(int x, int y) const;   // top-left origin, from the last drawFrame
    glm::ivec4 pixelAt(glm::vec3 world) const;  // where the camera sees that point
    static float luminance(glm::ivec4 p) { return 0.299f * float(p.r) + 0.587f * float(p.g) + 0.114f * float(p.b); }

    testing_support::TestWorld tw;
    eng::Platform* platform = nullptr;
    eng::Renderer* renderer = nullptr;
    eng::Scene* scene = nullptr;
    eng::Camera* camera = nullptr;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

}  // namespace render_test

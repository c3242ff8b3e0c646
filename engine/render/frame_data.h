#pragma once
// What one frame draws, gathered from the scene on the CPU: meshes grouped into instanced batches,
// camera-facing sprites, ribbons, lights and the view. The GL side only turns this into draw calls.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "engine/render/render_types.h"

namespace eng {

struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec4 emissive;  // rgb already times strength; w: 1 when it receives shadows
};

struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    std::string texture;
    bool transparent = false;
    std::vector<MeshInstance> visible;  // in the camera's view
    std::vector<MeshInstance> casters;  // in the shadow map's box
};

// Meshes of characters marked with a Silhouette, drawn where they are hidden; colour is the tint.
struct SilhouetteBatch {
    std::shared_ptr<const Mesh> mesh;
    int order = 0;  // 0 or 1: drawn later
    std::vector<MeshInstance> instances;
};

struct SpriteInstance {
    glm::vec3 centre;
    glm::vec3 axisX;  // half extents, already turned and scaled
    glm::vec3 axisY;
    glm::vec4 colour;
    float shape;      // SpriteShape as a number
};

struct SpriteBatch {
    BlendMode blending = BlendMode::Alpha;
    std::string texture;
    float depth = 0.f;  // for drawing far batches first
    std::vector<SpriteInstance> sprites;
};

struct RibbonVertex {
    glm::vec3 position;
    glm::vec2 uv;  // x along, y across (0..1)
    glm::vec4 colour;
};

struct PointLightData {
    glm::vec3 position;
    float range;
    glm::vec3 colour;  // times intensity
};

struct FrameView {
    bool hasCamera = false;
    glm::ivec2 size{0};
    glm::mat4 view{1.f}, projection{1.f}, viewProjection{1.f};
    glm::vec3 eye{0.f}, forward{0.f, 0.f, 1.f}, right{1.f, 0.f, 0.f}, up{0.f, 1.f, 0.f};
    glm::vec4 clearColour{0.f, 0.f, 0.f, 1.f};
};

struct FrameLights {
    bool hasSun = false;
    glm::vec3 sunDirection{0.f, -1.f, 0.f};  // the way the light travels
    glm::vec3 sunColour{0.f};                // times intensity
    bool shadows = false;
    float shadowStrength = 0.f;
    glm::mat4 shadowViewProjection{1.f};
    float shadowTexelWorld = 0.f;  // world size of one shadow-map texel
    glm::vec3 skyColour{0.f}, groundColour{0.f};
    std::vector<PointLightData> points;
};

struct FrameData {
    FrameView view;
    FrameLights lights;
    std::vector<MeshBatch*> batches;  // only those with something to draw; valid until the next frame
    std::vector<SilhouetteBatch> silhouettes;  // lowest order first
    std::vector<SpriteBatch> sprites;    // far first
    std::vector<RibbonVertex> alphaRibbons, additiveRibbons;  // triangle lists
};

}  // namespace eng

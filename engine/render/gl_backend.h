#pragma once
// Turns a gathered frame and the frame's 2D lists into GL draw calls, and owns every GL object
// the renderer makes. Made when a platform with graphics is attached.
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list_2d.h"
#include "engine/render/frame_data.h"
#include "engine/render/gl.h"
#include "engine/render/gl_program.h"
#include "engine/render/shaders.h"

namespace eng {

class Platform;
class World;
struct RenderSettings;
struct FrameStats;

class GlBackend {
public:
    static std::unique_ptr<GlBackend> create(Platform& platform, World& world, int shadowMapSize, std::string& error);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void draw(const FrameData& frame, std::vector<DrawList2D>& lists, const RenderSettings& settings, FrameStats& stats);
    bool capture(std::vector<uint8_t>& rgba, int& width, int& height);
    int shadowMapSize() const { return shadowSize_; }
    glm::ivec2 sceneSize() const { return sceneSize_; }

private:
    struct GpuMesh {
        std::shared_ptr<const Mesh> mesh;  // keeps the key alive
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct Texture {
        GLuint id = 0;
        uint64_t version = 0;
    };

    // Stores the two references and makes no GL calls; start is separate because it can return
    // false with a message. The platform and world must outlive the backend.
    GlBackend(Platform& platform, World& world) : platform_(platform), world_(world) {}
    bool start(int shadowMapSize, std::string& error);
    GpuMesh& gpuMesh(const std::shared_ptr<const Mesh>& mesh);
    GLuint contentTexture(const std::string& path);
    GLuint registryTexture(uint32_t id);
    void pointInstanceAttributes(size_t byteOffset);

    void shadowPass(const FrameData& frame, FrameStats& stats);
    void setLitUniforms(GlProgram& program, const FrameData& frame, const RenderSettings& settings);
    void meshPass(const FrameData& frame, const RenderSettings& settings, FrameStats& stats);
    void silhouettePass(const FrameData& frame, size_t firstInstance, float margin, FrameStats& stats);
    void ribbonPass(const FrameData& frame, FrameStats& stats);
    void spritePass(const FrameData& frame, FrameStats& stats);
    void listPass(const FrameData& frame, std::vector<DrawList2D>& lists, bool world, FrameStats& stats);
    void vignettePass(const FrameData& frame, float strength, FrameStats& stats);
    // The scaled target, (re)made at this size when it differs; false (said once in the log) when
    // the driver refuses it, and the scene is then drawn at full size.
    bool sceneTarget(glm::ivec2 size);
    void upscalePass(glm::ivec2 size, FrameStats& stats);
    void setBlending(bool on, BlendMode mode = BlendMode::Alpha);

    Platform& platform_;
    World& world_;
    bool gles_ = false;

    // The lit program for this many point lights (a size of shaders::kPointLightCounts) and
    // texturing, built on first use; nullptr (with the reason in the log) when it cannot be.
    GlProgram* litProgram(int pointLights, bool textured);

    std::unique_ptr<GlProgram> litPrograms_[std::size(shaders::kPointLightCounts)][2];
    std::string litError_, litErrorLogged_;
    GlProgram depth_, silhouette_, sprite_, ribbon_, canvas_, vignette_, upscale_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<std::string, GLuint> contentTextures_;
    std::unordered_map<uint32_t, Texture> registryTextures_;
    GLuint white_ = 0;

    GLuint instanceBuffer_ = 0;
    std::vector<MeshInstance> instanceScratch_;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;

    // The 3D scene at a resolution scale below 1: colour (filtered linearly when stretched) and depth.
    GLuint sceneFbo_ = 0, sceneColour_ = 0, sceneDepth_ = 0;
    glm::ivec2 targetSize_{0};  // of the scaled target's textures
    glm::ivec2 sceneSize_{0};   // the last frame's 3D scene
    bool sceneTargetFailed_ = false;

    GLuint spriteVao_ = 0, spriteCorners_ = 0, spriteInstances_ = 0;
    GLuint ribbonVao_ = 0, ribbonVertices_ = 0;
    GLuint canvasVao_ = 0, canvasVertices_ = 0, canvasIndices_ = 0;
    GLuint emptyVao_ = 0;
};

}  // namespace eng

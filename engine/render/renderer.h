#pragma once
// The renderer: draws the active scene from the main camera, then this frame's 2D draw lists.
// The app attaches a platform; without one (headless) it draws nothing and costs next to nothing,
// though particle systems and trails still simulate so game logic sees the same thing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/module.h"
#include "engine/render/component_list.h"
#include "engine/render/draw_list_2d.h"

namespace eng {

class Platform;
class Camera;
class MeshRenderer;
class DirectionalLight;
class AmbientLight;
class PointLight;
class ParticleSystem;
class LineRenderer;
class TrailRenderer;
class Billboard;
class Silhouette;
class GlBackend;
class FrameBuilder;
struct FrameData;

struct FrameStats {
    int drawCalls = 0;
    long long triangles = 0;
    int instances = 0;  // meshes drawn in the camera's view
};

struct RenderSettings {
    glm::vec4 clearColour{0.1f, 0.11f, 0.13f, 1.f};   // with no camera
    // Ambient light when the scene has no AmbientLight.
    glm::vec3 skyColour{0.56f, 0.61f, 0.72f};
    glm::vec3 groundColour{0.42f, 0.38f, 0.38f};
    float rimStrength = 0.22f;    // soft light on silhouettes
    float fogStart = 60.f;        // m from the camera; fogEnd <= fogStart turns fog off
    float fogEnd = 220.f;         // fog takes the camera's clear colour
    float vignette = 0.22f;       // darkening of the screen's corners, 0..1
    int shadowMapSize = 1024;     // texels per side, read when the renderer is attached; each
                                  // doubling costs four times the shadow pass
    int maxPointLights = 16;      // at most 16
    float silhouetteMargin = 1.f;  // m: what hides a character by less (its own arm) shows no silhouette
    // Graphics quality a player can lower on a slow phone.
    bool shadows = true;          // off: no shadow pass, whatever the sun asks
    float particleShare = 1.f;    // share of each particle system's particles drawn, 0..1; the
                                  // systems simulate in full either way
    float resolutionScale = 1.f;  // the 3D scene is drawn at this share of the framebuffer's width
                                  // and height (0.25..1) and stretched over it; the screen UI is
                                  // drawn after that at full resolution, so text stays sharp
};

class Renderer : public Module {
public:
    Renderer();
    ~Renderer() override;

    // Draws through this platform from now on. nullptr or a platform without graphics draws
    // nothing. False, with the reason, when GL cannot be set up (the renderer stays detached).
    // The platform must outlive the attachment; detach() or the World's end releases GL objects.
    bool attach(Platform* platform, std::string* error = nullptr);
    void detach();
    bool attached() const { return backend_ != nullptr; }
    Platform* platform() const { return platform_; }

    // Lists are copied and drawn after the 3D scene of this frame: screen lists in framebuffer
    // pixels (increasing sortOrder, then submission order), world lists with the camera's view,
    // depth-tested and from both sides. Dropped when nothing is attached.
    void submit2D(const DrawList2D& list);
    void submit2D(DrawList2D&& list);

    // The last drawn frame, top row first, RGBA (alpha forced opaque). Call it after the World's
    // step and before the platform's present(). False when nothing is attached.
    bool captureFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    bool writeScreenshot(const std::string& path, std::string* error = nullptr);

    const FrameStats& frameStats() const { return stats_; }
    RenderSettings& settings() { return settings_; }
    // The first enabled camera marked main, else the first enabled camera; nullptr when none.
    Camera* mainCamera();
    glm::ivec2 framebufferSize() const;
    // The size the 3D scene of the last frame was drawn at: the framebuffer's, or smaller at a
    // resolution scale below 1. (0, 0) before the first frame or with nothing attached.
    glm::ivec2 sceneSize() const;

    // Component lists (components keep them up to date).
    ComponentList<Camera>& cameras() { return cameras_; }
    ComponentList<MeshRenderer>& meshRenderers() { return meshRenderers_; }
    ComponentList<DirectionalLight>& directionalLights() { return directionalLights_; }
    ComponentList<AmbientLight>& ambientLights() { return ambientLights_; }
    ComponentList<PointLight>& pointLights() { return pointLights_; }
    ComponentList<ParticleSystem>& particleSystems() { return particleSystems_; }
    ComponentList<LineRenderer>& lineRenderers() { return lineRenderers_; }
    ComponentList<TrailRenderer>& trailRenderers() { return trailRenderers_; }
    ComponentList<Billboard>& billboards() { return billboards_; }
    ComponentList<Silhouette>& silhouettes() { return silhouettes_; }

    void update() override;      // particles
    void lateUpdate() override;  // trails, after everything moved
    void render() override;

private:
    Platform* platform_ = nullptr;
    std::unique_ptr<GlBackend> backend_;
    std::unique_ptr<FrameBuilder> builder_;
    std::unique_ptr<FrameData> frame_;  // kept so its storage is reused
    RenderSettings settings_;
    FrameStats stats_;
    std::vector<DrawList2D> lists_;

    ComponentList<Camera> cameras_;
    ComponentList<MeshRenderer> meshRenderers_;
    ComponentList<DirectionalLight> directionalLights_;
    ComponentList<AmbientLight> ambientLights_;
    ComponentList<PointLight> pointLights_;
    ComponentList<ParticleSystem> particleSystems_;
    ComponentList<LineRenderer> lineRenderers_;
    ComponentList<TrailRenderer> trailRenderers_;
    ComponentList<Billboard> billboards_;
    ComponentList<Silhouette> silhouettes_;
};

}  // namespace eng

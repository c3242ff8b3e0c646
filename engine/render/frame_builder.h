#pragma once
// Gathers a frame from the renderer's component lists: the view, the lights, culled instance
// batches for the camera and the shadow map, sprites and ribbons. CPU only.
#include <unordered_map>

#include "engine/render/frame_data.h"

namespace eng {

class Renderer;
struct RenderSettings;

class FrameBuilder {
public:
    void build(Renderer& renderer, glm::ivec2 framebuffer, int shadowMapSize, FrameData& out);

private:
    struct BatchKey {
        const Mesh* mesh;
        std::string texture;
        bool transparent;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        size_t operator()(const BatchKey& k) const {
            return std::hash<const void*>()(k.mesh) ^ (std::hash<std::string>()(k.texture) << 1) ^ (k.transparent ? 0x9e37u : 0u);
        }
    };
    void gatherView(Renderer& r, glm::ivec2 size, FrameData& out);
    void gatherLights(Renderer& r, int shadowMapSize, FrameData& out);
    void gatherMeshes(Renderer& r, FrameData& out);
    void gatherSilhouettes(Renderer& r, FrameData& out);
    void gatherSprites(Renderer& r, FrameData& out);
    void gatherRibbons(Renderer& r, FrameData& out);

    std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex_;
    std::vector<MeshBatch> batches_;  // kept between frames so their storage is reused
};

}  // namespace eng

#pragma once
// The contract between the UI toolkit and the renderer: the UI fills 2D draw lists each frame and
// submits them; the renderer draws them after the 3D scene. Lists carry CPU-side geometry only, so
// the UI builds and tests without any GL.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct Vertex2D {
    glm::vec2 position;  // screen lists: pixels, origin top-left; world lists: canvas units
    glm::vec2 uv;
    glm::vec4 colour;    // straight (not premultiplied) RGBA, 0..1
};

struct DrawCommand2D {
    uint32_t texture = 0;  // TextureRegistry id; 0 is plain white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::vec4 clipRect{0.f};  // x, y, width, height in list coordinates; width <= 0: no clipping
};

struct DrawList2D {
    bool worldSpace = false;
    glm::mat4 transform{1.f};  // world lists: list coordinates to world space (drawn from both sides)
    int sortOrder = 0;         // screen lists draw in increasing sortOrder, then in submission order
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // Appends a quad, merging into the last command when texture and clip match.
    void addQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour, uint32_t texture = 0,
                 glm::vec4 clip = glm::vec4(0.f)) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, colour});
        vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, colour});
        vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, colour});
        vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, colour});
        if (commands.empty() || commands.back().texture != texture || commands.back().clipRect != clip)
            commands.push_back({texture, static_cast<uint32_t>(indices.size()), 0, clip});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        commands.back().indexCount += 6;
    }
};

// CPU images (font atlases, UI sprites, generated textures). The renderer uploads an image on first
// use and again whenever its version changes.
struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;  // 1 (coverage, drawn as white with alpha) or 4 (RGBA)
    std::vector<uint8_t> pixels;
    uint64_t version = 1;
};

class TextureRegistry {
public:
    static TextureRegistry& instance() {
        static TextureRegistry r;
        return r;
    }
    uint32_t add(std::shared_ptr<Image> image) {
        images_.push_back(std::move(image));
        return static_cast<uint32_t>(images_.size());  // ids start at 1
    }
    std::shared_ptr<Image> get(uint32_t id) const {
        return id >= 1 && id <= images_.size() ? images_[id - 1] : nullptr;
    }
    size_t size() const { return images_.size(); }

private:
    std::vector<std::shared_ptr<Image>> images_;
};

}  // namespace eng

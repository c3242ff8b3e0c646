#pragma once
// UI pictures: content image files decoded once per process and registered with the renderer's
// texture registry.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace eng {

class Content;

struct UiTexture {
    uint32_t id = 0;  // TextureRegistry id; 0 is plain white
    glm::ivec2 size{0};
};

// Throws ContentError naming the file when it is missing or cannot be decoded.
UiTexture loadUiTexture(Content& content, const std::string& path);

}  // namespace eng

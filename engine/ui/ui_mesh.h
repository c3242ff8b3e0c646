#pragma once
// Geometry of one element on its way into a canvas's draw list: the element's local space
// (y-up canvas units) is mapped into list coordinates (screen pixels from the top-left, or the
// world canvas's own units) by `toList`.
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/draw_list_2d.h"

namespace eng {

struct UiMesh {
    DrawList2D& list;
    glm::mat4 toList{1.f};
    glm::vec4 clip{0.f};        // list coordinates; width <= 0: none
    float alpha = 1.f;          // from the canvas groups above
    float pixelsPerUnit = 1.f;  // target pixels per local unit (text bakes its glyphs at this density)

    // A polygon as a fan around points[0] (convex, or star-shaped around its first point).
    void addFan(std::span<const glm::vec2> points, std::span<const glm::vec2> uvs, glm::vec4 colour, uint32_t texture);
    // A local axis-aligned rectangle; uvTopLeft is the texture coordinate of its top-left corner.
    void addRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 colour,
                 uint32_t texture);

private:
    uint32_t vertex(glm::vec2 local, glm::vec2 uv, glm::vec4 colour);
    void beginCommand(uint32_t texture);
};

}  // namespace eng

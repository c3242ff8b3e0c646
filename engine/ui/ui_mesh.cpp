/*
 * Collects triangles into a draw list, grouped into commands by texture and clip rectangle.
 * Rectangles are passed on as four-point fans, so addFan is where alpha, commands and indices are
 * handled.
 */
#include "engine/ui/ui_mesh.h"

namespace eng {

uint32_t UiMesh::vertex(glm::vec2 local, glm::vec2 uv, glm::vec4 colour) {
    const glm::vec4 p = toList * glm::vec4(local, 0.f, 1.f);
    list.vertices.push_back({{p.x, p.y}, uv, colour});
    return static_cast<uint32_t>(list.vertices.size() - 1);
}

void UiMesh::beginCommand(uint32_t texture) {
    auto& cmds = list.commands;
    // Consecutive shapes with the same texture and clip share a command; otherwise a new one
    // starts at the current end of the indices, which preserves drawing order.
    if (cmds.empty() || cmds.back().texture != texture || cmds.back().clipRect != clip)
        cmds.push_back({texture, static_cast<uint32_t>(list.indices.size()), 0, clip});
}

void UiMesh::addFan(std::span<const glm::vec2> points, std::span<const glm::vec2> uvs, glm::vec4 colour, uint32_t texture) {
    if (points.size() < 3 || uvs.size() != points.size()) return;
    colour.a *= alpha;
    if (colour.a <= 0.f) return;
    beginCommand(texture);
    const uint32_t first = vertex(points[0], uvs[0], colour);
    for (size_t i = 1; i < points.size(); ++i) vertex(points[i], uvs[i], colour);
    // Four points give triangles 0-1-2 and 0-2-3, the six indices that 3 * (4 - 2) adds to the
    // command.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        list.indices.push_back(first);
        list.indices.push_back(first + i);
        list.indices.push_back(first + i + 1);
    }
    list.commands.back().indexCount += static_cast<uint32_t>(3 * (points.size() - 2));
}

void UiMesh::addRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 colour,
                     uint32_t texture) {
    // Counterclockwise from the lower left; the uvs below must keep the same order.
    const glm::vec2 points[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const glm::vec2 uvs[4] = {{uvTopLeft.x, uvBottomRight.y}, {uvBottomRight.x, uvBottomRight.y},
                              {uvBottomRight.x, uvTopLeft.y}, {uvTopLeft.x, uvTopLeft.y}};
    addFan(points, uvs, colour, texture);
}

}  // namespace eng

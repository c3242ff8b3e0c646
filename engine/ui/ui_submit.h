#pragma once
// The UI's two contacts with the renderer, when the World has one.
#include <glm/glm.hpp>

#include "engine/render/draw_list_2d.h"

namespace eng {

class World;

// False when there is no renderer (headless runs and tests); the list is then only kept by the UI.
bool submitToRenderer(World& world, const DrawList2D& list);
// A renderer is attached and draws what is submitted (never in headless runs).
bool rendererDraws(World& world);
// The size screen lists are drawn at; (0, 0) when nothing draws.
glm::vec2 rendererFramebufferSize(World& world);

}  // namespace eng

#pragma once
// A root canvas over the whole screen, for HUD pieces built in code.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {
class World;
}

namespace game_testing {

// What the game's HUD is laid out for; the headless screen has the same size, so a HUD pixel
// is a window pixel.
inline constexpr glm::vec2 kHudResolution{1280.f, 720.f};

// The object `name` with a Canvas laid out for `referenceResolution` and its RectTransform.
eng::Object& makeScreenCanvas(eng::Scene& scene, const std::string& name, glm::vec2 referenceResolution = kHudResolution);

// The window pixel (origin top-left) at the middle of a UI element on a screen canvas, kept a
// pixel inside the screen.
glm::vec2 screenPointOf(eng::World& world, const eng::Object& element);

}  // namespace game_testing

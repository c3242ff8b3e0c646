#pragma once
// What a player sees of the arena: the main camera's picture on a screen of the UI's size. The
// bot asks it whether a point shows on the screen, and, for one that does not, which way the
// HUD's edge marker would point (the marker gives a way, not a distance).
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {
class Camera;
class World;
}  // namespace eng

namespace bw {
class Enemy;
}

namespace app {

class ScreenView {
public:
    // The main camera as it stands now; without one nothing shows.
    explicit ScreenView(eng::World& world);

    // The point (a character's feet: his chest is judged) is in front of the camera and inside
    // the screen's edges.
    bool shows(glm::vec3 feet) const;
    // For a point off the screen: the way (x, z, unit) across the ground that its edge marker
    // points, from the screen's centre; nothing for a point on the screen or without a camera.
    std::optional<glm::vec2> edgeWay(glm::vec3 feet) const;

private:
    const eng::Camera* camera_ = nullptr;
    glm::vec2 size_{0.f};
};

// The health an enemy's bar over his head shows, as a fraction: a hidden bar (a crowd at full
// health carries none) reads as full.
float shownHealth(const bw::Enemy& enemy);

}  // namespace app

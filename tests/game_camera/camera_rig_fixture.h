#pragma once
// A small level in a temporary content folder: the shipped camera templates placed and wired as
// a level wires them, a hero standing at (2, 0, 1) with a stand-in for its attack controller, and
// a prop for tweens that are not the cameras'. Frames are 1/60 s.
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/camera/camera_brain.h"
#include "engine/camera/track_cart.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/camera/attack_additional_effects.h"
#include "game/camera/attack_events.h"
#include "game/camera/camera_selector.h"
#include "game/camera/camera_shaking.h"
#include "game/camera/player_tracker.h"
#include "game/player/player.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/wiring.h"

namespace game_camera_test {

// Raises the strike events the way the hero's attack controller does.
class AttackerProbe : public eng::Component, public bw::IAttackEvents {
public:
    void hit(bw::PlayerAttackState state) { Attacked.raise(state); }
};

inline constexpr float kFrame = 1.f / 60.f;
inline const glm::vec3 kHeroStart{2.f, 0.f, 1.f};
inline const glm::vec3 kRigStart{3.f, 0.5f, -1.f};  // the rig's offset from the hero is (1, 0.5, -2)

using game_testing::setField;

class CameraRigTest : public game_testing::GameTest {
protected:
    CameraRigTest();
    ~CameraRigTest() override;
    void SetUp() override;

    void framesFor(float realSeconds);  // whole frames covering that much real time
    eng::Time& time() { return (*tw)->time(); }
    eng::Object& find(const std::string& path) const;
    template <class T>
    T& get(const std::string& path) const {
        T* t = find(path).getComponent<T>();
        if (!t) throw std::logic_error(path + " has no such component");
        return *t;
    }

    bw::CameraSelector& selector() const { return get<bw::CameraSelector>("CameraRig"); }
    bw::PlayerTracker& tracker() const { return get<bw::PlayerTracker>("CameraRig"); }
    bw::CameraShaking& shaking() const { return get<bw::CameraShaking>("CameraRig"); }
    bw::AttackAdditionalEffects& effects() const { return get<bw::AttackAdditionalEffects>("CameraRig"); }
    eng::CameraBrain& brain() const { return get<eng::CameraBrain>("CameraRig/Mount/MainCamera"); }
    eng::VirtualCamera& orbital() const { return get<eng::VirtualCamera>("OrbitalCamera/OrbitalViewCamera"); }
    eng::VirtualCamera& trackerCamera() const { return get<eng::VirtualCamera>("CameraRig/Mount/PlayerTrackerCamera"); }
    eng::VirtualCamera& front() const { return get<eng::VirtualCamera>("CameraRig/PlayerFrontViewCamera"); }
    eng::TrackCart& moveCart() const { return get<eng::TrackCart>("OrbitalCamera/MoveCart"); }
    eng::TrackCart& lookCart() const { return get<eng::TrackCart>("OrbitalCamera/LookCart"); }
    AttackerProbe& attacker() const { return get<AttackerProbe>("Hero"); }
    eng::Object& hero() const { return find("Hero"); }
    eng::Object& rig() const { return find("CameraRig"); }
    // Local position of the kicked camera in the rig.
    glm::vec3 kick() const { return find("CameraRig/Mount/PlayerTrackerCamera").transform().localPosition(); }
    // Blade hits then move only the rig: no slow motion changes the time scale a test sets.
    void withoutHitFeedback() { effects().setEnabled(false); }

    float startFixedStep = 0.02f;  // the physics step and time scale when the level loads
    float startTimeScale = 1.f;
};

}  // namespace game_camera_test

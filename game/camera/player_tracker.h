#pragma once
// The camera rig: follows the hero across the arena at the horizontal offset it was placed with,
// keeping its own height and never turning. On every blade hit it kicks its camera up and back;
// at the end of a level it can glide to a finishing viewpoint instead.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/camera/attack_events.h"

namespace bw {

class Player;

class PlayerTracker : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_player", &PlayerTracker::_player);
        f.field("_speed", &PlayerTracker::_speed);
        f.field("_camera", &PlayerTracker::_camera);
        f.field("_finishPosition", &PlayerTracker::_finishPosition);
        f.operation("SetFinishPosition", &PlayerTracker::SetFinishPosition);
    }

    static constexpr float kKickHeight = 0.2f;      // units up, in the rig's space
    static constexpr float kKickDuration = 0.08f;   // seconds of scaled time, up and back
    static constexpr float kFinishDelay = 0.3f;     // seconds before the glide starts
    static constexpr float kFinishDuration = 1.5f;  // seconds of the glide

    // Takes the offset from the hero and finds the hero's attack controller.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    // Stops following and kicking, ends every tween of the game, and glides to the finishing
    // viewpoint's position and rotation.
    void SetFinishPosition();

    // Reactions to the attack controller, public so a scene without one can drive them.
    void OnAttacked(PlayerAttackState attackState);
    void OnAttackStarted();

private:
    eng::Ref<Player> _player;
    float _speed = 0.f;  // held for the scene; the rig follows rigidly
    eng::ObjectRef _camera;
    eng::ObjectRef _finishPosition;
    eng::Ref<IAttackEvents> _playerAttacker;
    glm::vec3 _positionOffset{0.f};
};

}  // namespace bw

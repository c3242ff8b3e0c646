/*
 * Moves the rig in the late update from an offset measured once at creation, and turns strikes
 * into short tweens on a separate camera object. Handlers are added on enable and removed on
 * disable, so disabling the component ends both the following and the kicks. SetFinishPosition
 * relies on this before it hands the rig's transform to tweens.
 */
#include "game/camera/player_tracker.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_kinds.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(PlayerTracker);

void PlayerTracker::onCreate() {
    Player& player = *_player;
    _positionOffset = transform().position() - player.transform().position();
    _playerAttacker = player.object().getComponent<IAttackEvents>();
}

void PlayerTracker::onEnable() {
    IAttackEvents& attacker = *_playerAttacker;
    attacker.Attacked.add(this, &PlayerTracker::OnAttacked);
    attacker.AttackStarted.add(this, &PlayerTracker::OnAttackStarted);
}

void PlayerTracker::onDisable() {
    if (IAttackEvents* attacker = _playerAttacker.get()) {
        attacker->Attacked.remove(this, &PlayerTracker::OnAttacked);
        attacker->AttackStarted.remove(this, &PlayerTracker::OnAttackStarted);
    }
}

void PlayerTracker::onLateUpdate() {
    // A hero gone from the scene leaves the rig where it stands.
    Player* player = _player.get();
    if (!player) return;
    const glm::vec3 hero = player->transform().position();
    const glm::vec3 own = transform().position();
    transform().setPosition({hero.x + _positionOffset.x, own.y, hero.z + _positionOffset.z});
}

void PlayerTracker::SetFinishPosition() {
    // Comes first, or onLateUpdate would overwrite the x and z that the glide sets.
    setEnabled(false);
    // Must run before the two glide tweens are created, because it would end them too.
    eng::tween::killAll(world());
    eng::Transform& finish = _finishPosition->transform();
    eng::tween::moveTo(object(), finish.position(), kFinishDuration).setDelay(kFinishDelay);
    eng::tween::rotateTo(object(), finish.eulerAngles(), kFinishDuration).setDelay(kFinishDelay);
}

void PlayerTracker::OnAttacked(PlayerAttackState) {
    eng::Object& camera = *_camera;
    // The kick rises from the current local position but ends at the local origin: from rest the
    // top is 0.2, and a hit at height 0.1 goes up to 0.3.
    const glm::vec3 top = camera.transform().localPosition() + glm::vec3(0.f, kKickHeight, 0.f);
    eng::tween::localMovePath(camera, std::vector<glm::vec3>{top, glm::vec3(0.f)}, kKickDuration)
        .setEase(eng::Ease::Linear);
}

void PlayerTracker::OnAttackStarted() {}

}  // namespace bw

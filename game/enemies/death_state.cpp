/*
 * Starts a short wait when the state is enabled and then zeroes the body's velocity once; a
 * missing body is skipped.
 */
#include "game/enemies/death_state.h"

#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(DeathState);

void DeathState::onCreate() {
    _animator = getComponent<eng::Animator>();
    _enemy = getComponent<Enemy>();
    _rigidbody = getComponent<eng::Rigidbody>();
    if (eng::Animator* animator = _animator.get()) {
        // Makes sure the animator is set up before its state length is read, whatever the creation
        // order of the components.
        animator->ensureCreated();
        _durationAnimation = animator->currentStateLength();
    }
}

void DeathState::onEnable() { startSequence(StopBody()); }

eng::Sequence DeathState::StopBody() {
    co_await eng::wait::seconds(_durationStun);
    if (eng::Rigidbody* body = _rigidbody.get()) body->setVelocity(glm::vec3(0.f));
}

}  // namespace bw

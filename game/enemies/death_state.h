#pragma once
// Dying: a moment after entry (_durationStun seconds of scaled time) the body is brought to rest.
// The wait is never cancelled.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "game/core/state.h"

namespace eng {
class Animator;
class Rigidbody;
}  // namespace eng

namespace bw {

class Enemy;

class DeathState : public State {
public:
    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
        f.field("_durationStun", &DeathState::_durationStun);
    }

    void onCreate() override;
    void onEnable() override;

private:
    eng::Sequence StopBody();

    float _durationStun = 0.1f;      // seconds of scaled time
    float _durationAnimation = 0.f;  // seconds of the animator's state at creation; kept for reference
    eng::Ref<eng::Animator> _animator;
    eng::Ref<Enemy> _enemy;
    eng::Ref<eng::Rigidbody> _rigidbody;
};

}  // namespace bw

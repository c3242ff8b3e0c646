/*
 * All the work happens on entry: the animator's Speed goes to 0, with no per-frame step.
 */
#include "game/enemies/rest_state.h"

#include "engine/anim/animator.h"
#include "game/core/required.h"
#include "game/player/animator_const.h"

namespace bw {

BW_REGISTER_COMPONENT(RestState);

void RestState::onEnable() { Required(*this, _enemyAnimator, "_enemyAnimator").setFloat(AnimatorConst::Speed, 0.f); }

}  // namespace bw

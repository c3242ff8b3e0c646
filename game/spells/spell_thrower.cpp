/*
 * Runs a throw in three separate steps that are linked by stored references. TryThrow keeps the
 * target, SetSpellDataForThrow keeps the orb taken from the holder, and OnThrowReady, called
 * through the Throw relay, brings the two together. Time passes between the steps, so orb and
 * target are checked again at the release.
 */
#include "game/spells/spell_thrower.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/core/required.h"
#include "game/player/animator_const.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_holder.h"
#include "game/spells/throw.h"

namespace bw {

BW_REGISTER_COMPONENT(SpellThrower);

void SpellThrower::onCreate() { _parentTransform = _handPosition; }

void SpellThrower::onEnable() { Required(*this, _throw, "_throw").ThrowReady.add(this, &SpellThrower::OnThrowReady); }

void SpellThrower::onDisable() {
    // The relay may already be gone at this point, so it is not demanded as in onEnable.
    if (Throw* relay = _throw.get()) relay->ThrowReady.remove(this, &SpellThrower::OnThrowReady);
}

SpellHolder* SpellThrower::Holder() const { return _spellHolder.get(); }

SpellCaster* SpellThrower::CurrentSpell() const { return _currentSpell.get(); }

bool SpellThrower::IsReady() const { return Required(*this, _spellHolder, "_spellHolder").ContainsSpell(); }

void SpellThrower::TryThrow(eng::Object* targetTransform) {
    SpellHolder& holder = Required(*this, _spellHolder, "_spellHolder");
    if (!holder.ContainsSpell()) return;
    _targetPosition = targetTransform;
    ThrowBegined.raise(holder.SpellsDatas());
}

void SpellThrower::SetSpellDataForThrow(const SpellData* spellData) {
    SpellHolder& holder = Required(*this, _spellHolder, "_spellHolder");
    // Both parts are demanded before the orb is taken, so a missing animator cannot cost the
    // holder an orb.
    eng::Animator& animator = Required(*this, _animator, "_animator");
    SpellCaster* orb = nullptr;
    if (!holder.TryGetSpell(spellData, orb) || !orb) return;
    _currentSpell = orb;
    eng::Object* hand = _parentTransform.get();
    orb->CastInHand(hand ? &hand->transform() : nullptr);
    animator.setTrigger(AnimatorConst::Throw);
}

void SpellThrower::CancelThrow() { ThrowCanceled.raise(); }

void SpellThrower::OnThrowReady() {
    eng::Ref<SpellCaster> orb = _currentSpell;
    // Cleared before the event and the throw, so another ThrowReady without a newly chosen orb
    // does nothing.
    _currentSpell.reset();
    if (!orb) return;
    SpellThrown.raise(orb.get());
    // The target may have gone since TryThrow: the orb is then thrown at nothing.
    eng::Object* target = _targetPosition.get();
    // Looked up again because a SpellThrown listener may have destroyed the orb.
    if (SpellCaster* caster = orb.get()) caster->Throw(target ? &target->transform() : nullptr);
}

}  // namespace bw

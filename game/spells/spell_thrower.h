#pragma once
// Takes a held orb from the inventory to its release. TryThrow offers the held kinds to the spell
// chooser (ThrowBegined); the chosen kind's oldest orb goes to the hand and the throw animation
// starts; the animation's ReadyThrow lets it go at the pending target.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "game/spells/spell_data.h"

namespace eng {
class Animator;
}

namespace bw {

class SpellCaster;
class SpellHolder;
class Throw;

class SpellThrower : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_animator", &SpellThrower::_animator);
        f.field("_spellHolder", &SpellThrower::_spellHolder);
        f.field("_handPosition", &SpellThrower::_handPosition);
        f.field("_throw", &SpellThrower::_throw);
        f.operation("CancelThrow", &SpellThrower::CancelThrow);
    }

    void onCreate() override;
    // Listens to the relay's ThrowReady while enabled.
    void onEnable() override;
    void onDisable() override;

    // With no orb held nothing happens; otherwise the target is kept for the throw and
    // ThrowBegined offers the held kinds.
    void TryThrow(eng::Object* targetTransform);
    // The oldest orb of that kind goes to the hand and the animator's "Throw" trigger is set;
    // a kind no longer held does nothing.
    void SetSpellDataForThrow(const SpellData* spellData);
    void CancelThrow();

    bool IsReady() const;
    // Out of line: includers need not see the full classes.
    SpellHolder* Holder() const;
    SpellCaster* CurrentSpell() const;

    eng::Event<std::vector<const SpellData*>> ThrowBegined;
    eng::Event<> ThrowCanceled;
    // Raised when the orb leaves the hand, before it flies (for the run report).
    eng::Event<SpellCaster*> SpellThrown;

private:
    void OnThrowReady();

    eng::Ref<eng::Animator> _animator;
    eng::Ref<SpellHolder> _spellHolder;
    eng::Ref<eng::Object> _handPosition;
    eng::Ref<Throw> _throw;
    eng::Ref<eng::Object> _parentTransform;
    eng::Ref<SpellCaster> _currentSpell;
    eng::Ref<eng::Object> _targetPosition;
};

}  // namespace bw

#pragma once
// A spell orb that detonates in the hand: its throw runs the detonation at once, without
// launching the orb, and then ends the orb (every kind's orb goes, the tornado's included).
#include "engine/reflect/fields.h"
#include "game/spells/spell_caster.h"

namespace bw {

class CastInHandSpell : public SpellCaster {
public:
    template <class F>
    static void declareFields(F& f) {
        SpellCaster::declareFields(f);
    }

    void Throw(eng::Transform* targetTransform) override;
};

}  // namespace bw

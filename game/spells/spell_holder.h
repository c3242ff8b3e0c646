#pragma once
// The hero's inventory of spell orbs, oldest first. Its object carries a trigger volume: every
// pick-up that enters or stays in it is collected while there is room, so a pick-up left lying
// because the inventory was full is taken in the first physics step after room is made.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_watch.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/ui/ui_call.h"
#include "game/spells/spell_data.h"

namespace bw {

class SpellCaster;

class SpellHolder : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_container", &SpellHolder::_container);
        f.field("_maxSpells", &SpellHolder::_maxSpells, eng::between(0, 100));
        f.field("SpellsCountChangedCalls", &SpellHolder::SpellsCountChangedCalls);
        f.operation("ExpandSpellsCount", &SpellHolder::ExpandSpellsCount);
    }

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;

    // Takes the oldest held orb of that kind (the same asset) out of the inventory and raises
    // SpellPicked; the orb itself is left as it is for the caller to cast.
    bool TryGetSpell(const SpellData* spellData, SpellCaster*& spellObject);
    void ExpandSpellsCount(int amount);
    // Puts a copy of the orb back on the orbit, with no capacity check.
    void ReturnSpell(SpellCaster& castedSpell);

    // Held orbs whose objects were destroyed are dropped before these answer.
    bool ContainsSpell() const;
    std::vector<const SpellData*> SpellsDatas() const;
    int SpellsCount() const;
    int MaxSpells() const { return _maxSpells; }

    // Raised when a pick-up adds an orb; scenes bind calls to it too (the HUD's counter).
    eng::Event<> SpellsCountChanged;
    std::vector<eng::UiCall> SpellsCountChangedCalls;
    eng::Event<SpellCaster*> SpellPicked;

private:
    void TryPickUp(eng::Collider& other);
    void DropDestroyed() const;
    // Colliders last seen with no pick-up on their object: the many that stay in the hero's
    // volumes at every step (the enemies' senses) cost a look in this table, not a search of their
    // objects. A pick-up joining the scene empties it.
    bool KnownNotPickable(const eng::Collider& other);
    void RememberNotPickable(const eng::Collider& other);

    eng::Ref<eng::Object> _container;  // orbit centre, parent of the held orbs
    int _maxSpells = 3;
    mutable std::vector<eng::Ref<SpellCaster>> _spells;
    std::vector<eng::HandleId> _notPickable;  // colliders' handles, by their slot; null: empty
    eng::SceneWatch _watch;                   // for pick-ups that join the scene
};

}  // namespace bw

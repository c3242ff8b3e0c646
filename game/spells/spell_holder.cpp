/*
 * Turns trigger contacts into held orbs and gives them out again by kind. Enter and stay contacts
 * share one path, which checks for room first, then the table of colliders known to hold nothing,
 * and only then searches the object's components. Orbs are held by references that turn null when
 * the orb is destroyed, so the list is purged before it is counted, searched or read.
 */
#include "game/spells/spell_holder.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/core/required.h"
#include "game/spells/ipickable.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_container.h"

namespace bw {

BW_REGISTER_COMPONENT(SpellHolder);

void SpellHolder::onTriggerEnter(eng::Collider& other) { TryPickUp(other); }

void SpellHolder::onTriggerStay(eng::Collider& other) { TryPickUp(other); }

namespace {

// The size lets a mask pick the slot: index 5000 & 4095 is 904. Indices 904 and 5000 share that
// slot and the later one overwrites the earlier, which costs another search but never a wrong
// answer, as whole handles are compared.
constexpr uint32_t kNotPickableSlots = 4096;  // a power of two: enough for a crowd's senses

}  // namespace

bool SpellHolder::KnownNotPickable(const eng::Collider& other) {
    if (_watch.sceneChanged(scene()) || _notPickable.empty()) _notPickable.assign(kNotPickableSlots, eng::HandleId{});
    // A pick-up that joins may sit on an object remembered as having none.
    bool pickableCame = false;
    _watch.catchUp(scene(), [&](eng::Component& c) { pickableCame = pickableCame || eng::ComponentTypeKeys::isA<IPickable>(c); });
    if (pickableCame) std::fill(_notPickable.begin(), _notPickable.end(), eng::HandleId{});
    // The handle's generation tells a collider made later in the same slot from the one remembered.
    const eng::HandleId id = other.handle();
    // An empty slot holds the null handle, so without the first test a null handle would match it
    // and count as known.
    return !id.isNull() && _notPickable[id.index & (kNotPickableSlots - 1)] == id;
}

// Relies on KnownNotPickable having run first: the table gets its size there, and the slot is
// written here without a check.
void SpellHolder::RememberNotPickable(const eng::Collider& other) {
    const eng::HandleId id = other.handle();
    if (!id.isNull()) _notPickable[id.index & (kNotPickableSlots - 1)] = id;
}

void SpellHolder::TryPickUp(eng::Collider& other) {
    // With _maxSpells at 3, two held orbs let a third in (3 > 3 is false) and three held orbs stop
    // here.
    if (SpellsCount() + 1 > _maxSpells) return;
    if (KnownNotPickable(other)) return;
    IPickable* pickable = other.object().getComponent<IPickable>();
    if (!pickable) {
        RememberNotPickable(other);
        return;
    }
    // Enter and Stay both arrive in the step a pick-up is touched: it yields its orb only once.
    if (auto* container = dynamic_cast<SpellContainer*>(pickable); container && container->IsPicked()) return;

    // Resolved before PickUp, so a missing container raises its error while the pick-up is still
    // uncollected.
    eng::Object& container = Required(*this, _container, "_container");
    pickable->PickUp(container);

    eng::Object* item = nullptr;
    if (!pickable->TryGetPickedItem(item) || !item) return;
    SpellCaster* orb = item->getComponent<SpellCaster>();
    if (!orb) return;
    // The IsPicked test covers only SpellContainer; this keeps any other pickable from listing the
    // same orb twice.
    if (std::any_of(_spells.begin(), _spells.end(), [orb](const eng::Ref<SpellCaster>& s) { return s == orb; }))
        return;
    _spells.emplace_back(orb);
    SpellsCountChanged.raise();
    eng::invokeUiCalls(SpellsCountChangedCalls, *this);
}

bool SpellHolder::TryGetSpell(const SpellData* spellData, SpellCaster*& spellObject) {
    spellObject = nullptr;
    DropDestroyed();
    // New orbs are appended, so the first match is the oldest. A null spellData matches nothing,
    // not even an orb without data.
    auto it = std::find_if(_spells.begin(), _spells.end(), [spellData](const eng::Ref<SpellCaster>& s) {
        return spellData && s->SpeelData().get() == spellData;
    });
    if (it == _spells.end()) return false;
    spellObject = it->get();
    _spells.erase(it);
    // The orb has already left the list, so listeners see the reduced count.
    SpellPicked.raise(spellObject);
    return true;
}

void SpellHolder::ExpandSpellsCount(int amount) { _maxSpells += amount; }

void SpellHolder::ReturnSpell(SpellCaster& castedSpell) {
    eng::Object& container = Required(*this, _container, "_container");
    eng::Object* copy = scene().instantiate(castedSpell.object(), &container);
    SpellCaster* orb = copy->getComponent<SpellCaster>();
    if (!orb) return;
    orb->Init(&container.transform());
    _spells.emplace_back(orb);
}

bool SpellHolder::ContainsSpell() const { return SpellsCount() > 0; }

std::vector<const SpellData*> SpellHolder::SpellsDatas() const {
    DropDestroyed();
    std::vector<const SpellData*> datas;
    datas.reserve(_spells.size());
    // One entry per orb in holding order, so two orbs of one kind give the same pointer twice.
    for (const eng::Ref<SpellCaster>& s : _spells) datas.push_back(s->SpeelData().get());
    return datas;
}

int SpellHolder::SpellsCount() const {
    DropDestroyed();
    return static_cast<int>(_spells.size());
}

void SpellHolder::DropDestroyed() const {
    std::erase_if(_spells, [](const eng::Ref<SpellCaster>& s) { return !s; });
}

}  // namespace bw

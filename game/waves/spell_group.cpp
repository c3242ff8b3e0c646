/*
 * Picks a free point and a pick-up template at random, places a copy there and remembers the pair
 * in _occupiedTransform, the list that decides which points count as taken. An entry leaves that
 * list when its pick-up raises Picked, or at the next spawn attempt once its reference has gone
 * empty. Enabling and disabling only move the Picked subscriptions and keep the list, while
 * showing or hiding the points touches neither.
 */
#include "game/waves/spell_group.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/reflect/type_info.h"
#include "game/effects/size_scaler.h"
#include "game/spells/spell_container.h"

namespace bw {

BW_REGISTER_COMPONENT(SpellGroup);

bool SpellGroup::TrySpawnSpellContaiter() {
    eng::Object* point = nullptr;
    if (!TryGetFreeTransform(point)) return false;
    // Drawn only after a free point is found, so an attempt on a full group uses up no random
    // number.
    const eng::Object* source = GetRandomSpellContainerTemplate();
    if (!source) return false;

    // A free object, not a child of the point, so hiding the points leaves it lying there.
    eng::Object* clone = scene().instantiate(*source, point->transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    // Without a SpellContainer the copy could never report being collected, so it is destroyed
    // before an entry is made and the point stays free.
    SpellContainer* container = clone->getComponent<SpellContainer>();
    if (!container) {
        clone->destroy();
        return false;
    }
    _occupiedTransform.emplace_back(container, point);
    SizeScaler* scaler = clone->getComponent<SizeScaler>();
    if (!scaler) scaler = clone->addComponent<SizeScaler>();
    scaler->DoTargetSize();
    container->Picked.add(this, &SpellGroup::OnSpellContainerPicked);
    return true;
}

// Builds the list of free points first and draws once from it, so each free point is equally
// likely. With points A, B, A listed and B taken, the list is just A. Returns false and leaves the
// argument untouched when nothing is free.
bool SpellGroup::TryGetFreeTransform(eng::Object*& transform) {
    // A pick-up gone without being collected no longer holds its point.
    std::erase_if(_occupiedTransform, [](const auto& entry) { return !entry.first; });
    std::vector<eng::Object*> free;
    for (const auto& ref : _spawnTransforms) {
        eng::Object* point = ref.get();
        // Skips references that are empty and points already collected, so a point listed twice
        // does not get a double chance.
        if (!point || std::find(free.begin(), free.end(), point) != free.end()) continue;
        const bool occupied = std::any_of(_occupiedTransform.begin(), _occupiedTransform.end(),
                                          [point](const auto& entry) { return entry.second == point; });
        if (!occupied) free.push_back(point);
    }
    if (free.empty()) return false;
    // The list is known to hold at least one point here, so the draw has a valid index to return.
    const int pick = world().random().range(0, static_cast<int>(free.size()));
    transform = free[static_cast<size_t>(pick)];
    return true;
}

const eng::Object* SpellGroup::GetRandomSpellContainerTemplate() {
    if (_speelContainers.empty()) return nullptr;
    const int pick = world().random().range(0, static_cast<int>(_speelContainers.size()));
    return _speelContainers[static_cast<size_t>(pick)].source();
}

// Frees the point by dropping the pick-up's entry; the next attempt may use it again.
void SpellGroup::OnSpellContainerPicked(SpellContainer* spellContainer) {
    spellContainer->Picked.remove(this, &SpellGroup::OnSpellContainerPicked);
    std::erase_if(_occupiedTransform, [spellContainer](const auto& entry) { return entry.first == spellContainer; });
}

void SpellGroup::ActivateSpawnPoints() { SetSpawnPointsState(true); }

void SpellGroup::DeactivateSpawnPoints() { SetSpawnPointsState(false); }

void SpellGroup::SetSpawnPointsState(bool isActive) {
    for (const auto& ref : _spawnTransforms)
        if (eng::Object* point = ref.get()) point->setActive(isActive);
}

void SpellGroup::onEnable() {
    for (const auto& [container, point] : _occupiedTransform)
        if (SpellContainer* c = container.get()) {
            // Removing before adding leaves exactly one subscription, since TrySpawnSpellContaiter
            // has already subscribed to each pick-up it placed.
            c->Picked.remove(this, &SpellGroup::OnSpellContainerPicked);
            c->Picked.add(this, &SpellGroup::OnSpellContainerPicked);
        }
}

// The entries stay in the list, because onEnable needs them to subscribe again.
void SpellGroup::onDisable() {
    for (const auto& [container, point] : _occupiedTransform)
        if (SpellContainer* c = container.get()) c->Picked.remove(this, &SpellGroup::OnSpellContainerPicked);
}

void SpellGroup::CheckContent(eng::ContentCheck& check) const {
    if (_speelContainers.empty())
        check.error("spell group has no pick-ups to spawn (_speelContainers is empty)");
    else if (std::any_of(_speelContainers.begin(), _speelContainers.end(), [](const eng::TemplateRef& t) { return !t; }))
        check.error("spell group lists an empty pick-up template: attempts that draw it spawn nothing");
    // Also true for an empty list, so one test covers both no points and only empty references; a
    // single set point is enough to pass.
    if (std::none_of(_spawnTransforms.begin(), _spawnTransforms.end(), [](const eng::Ref<eng::Object>& p) { return bool(p); }))
        check.error("spell group has no spawn points (_spawnTransforms): it would never spawn a pick-up");
}

}  // namespace bw

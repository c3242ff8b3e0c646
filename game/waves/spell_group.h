#pragma once
// The spell pick-up spawn points of one wave. A spawn attempt puts a random pick-up on a random
// free point; a point holds one pick-up until it is collected. The points' objects are shown only
// while the group is the active one.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"

namespace eng {
class ContentCheck;
}

namespace bw {

class SpellContainer;

class SpellGroup : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_speelContainers", &SpellGroup::_speelContainers);
        f.field("_spawnTransforms", &SpellGroup::_spawnTransforms);
        f.field("_delay", &SpellGroup::_delay, eng::atLeast(0));  // seconds
        f.operation("ActivateSpawnPoints", &SpellGroup::ActivateSpawnPoints);
        f.operation("DeactivateSpawnPoints", &SpellGroup::DeactivateSpawnPoints);
        f.check(&SpellGroup::CheckContent);
    }

    float Delay() const { return _delay; }

    // False, spawning nothing, when every point is taken (or the group has nothing to spawn).
    bool TrySpawnSpellContaiter();
    // Hiding the points leaves the pick-ups already spawned where they are.
    void ActivateSpawnPoints();
    void DeactivateSpawnPoints();

    int OccupiedCount() const { return static_cast<int>(_occupiedTransform.size()); }

    // Errors: no pick-up templates, or an empty entry among them; no spawn points.
    void CheckContent(eng::ContentCheck& check) const;

    void onEnable() override;
    void onDisable() override;

private:
    void SetSpawnPointsState(bool isActive);
    bool TryGetFreeTransform(eng::Object*& transform);
    const eng::Object* GetRandomSpellContainerTemplate();
    void OnSpellContainerPicked(SpellContainer* spellContainer);

    std::vector<eng::TemplateRef> _speelContainers;  // SpellContainer pick-ups
    std::vector<eng::Ref<eng::Object>> _spawnTransforms;
    float _delay = 15.f;  // seconds of scaled time between spawn attempts
    // Each spawned pick-up and the point it takes, in spawn order.
    std::vector<std::pair<eng::Ref<SpellContainer>, eng::Ref<eng::Object>>> _occupiedTransform;
};

}  // namespace bw

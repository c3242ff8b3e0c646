#pragma once
// The abilities the hero holds, in the order they were picked: each is activated once when it is
// added, does its per-frame work every frame (also at time scale 0; abilities that count time
// use scaled time), and is disposed when the hero dies.
//
// The data assets are shared and outlive the level, so the holder also disposes everything it
// holds when it is destroyed (a scene change included): nothing it held acts on a hero of a
// later level, and the next level's picks activate afresh. Each pick is published as a game fact.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace bw {

class AbilityData;
class Player;

class AbilityHolder : public eng::Component {
public:
    template <class F>
    static void declareFields(F&) {}

    // Finds the Player on this object; without one the holder cannot work (an error here).
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;

    // Appends and activates `data` unless this very asset is already held; null is ignored.
    void AddAbility(AbilityData* data);

    const std::vector<AbilityData*>& AbilitiesData() const { return _abilitiesData; }
    bool Holds(const AbilityData* data) const;

private:
    void OnPlayerDied(glm::vec3 attackPosition);
    void DisposeAll();
    Player& RequirePlayer();

    eng::Ref<Player> _player;
    // Assets of the World's content, which outlives every scene.
    std::vector<AbilityData*> _abilitiesData;
};

}  // namespace bw

#pragma once
// The enemy's sight: a trigger volume on a child of the enemy that notices the hero entering,
// leaving, or dying inside it.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"

namespace bw {

class Player;

class EnemyVisibilityRange : public eng::Component {
public:
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    // The hero last detected; kept after he is lost. nullptr before the first sighting.
    Player* Target() const;
    bool IsDetected() const { return IsTargetDetected; }

    bool IsTargetDetected = false;

    eng::Event<> TargetDetected;
    eng::Event<> TargetLosted;

private:
    // Also the handler of the hero's Died. The subscription belongs to this component, so a
    // destroyed sight volume is never called back.
    void LoseTarget(glm::vec3 position);

    eng::Ref<Player> _target;
};

}  // namespace bw

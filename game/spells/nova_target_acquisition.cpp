/*
 * Turns an enemy entering the sensor into the bomb's target, then redirects the bomb's current
 * speed towards it; from there the bomb's physics steps do the steering.
 */
#include "game/spells/nova_target_acquisition.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy.h"
#include "game/spells/nova_bomb.h"

namespace bw {

BW_REGISTER_COMPONENT(NovaTargetAcquisition);

void NovaTargetAcquisition::onCreate() { _nova = getComponentInParent<NovaBomb>(); }

void NovaTargetAcquisition::onTriggerEnter(eng::Collider& other) {
    Enemy* enemy = other.object().getComponent<Enemy>();
    NovaBomb* nova = _nova.get();
    if (!enemy || !nova) return;
    const glm::vec3 self = transform().position(), at = enemy->transform().position();
    // With a _proximityCheck of 1.5, a first enemy entering at 1.2 is ignored and one at 2 is
    // taken. An ignored enemy has to leave and enter again to be considered.
    if (_proximityCheck > 0.f && !nova->TargetTransform() && !(eng::horizontalDistance(at, self) > _proximityCheck))
        return;
    nova->SetTargetTransform(&enemy->transform());
    nova->AddVelocity(eng::safeNormalize(at - self) * nova->Magnitude());
}

}  // namespace bw

#pragma once
// The sword-reach indicator: a mark on the ground under the current enemy, turned from the hero
// towards it, larger and in the rage colour once the enemy stands at rage-attack distance.
#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/render/billboard.h"
#include "game/player/enemy_indicator.h"

namespace bw {

class AttackIndikator : public EnemyIndicator {
public:
    template <class F>
    static void declareFields(F& f) {
        EnemyIndicator::declareFields(f);
        f.field("_rageColor", &AttackIndikator::_rageColor);
        f.field("_spriteRenderer", &AttackIndikator::_spriteRenderer);
        f.operation("SetRageAttackDistance", &AttackIndikator::SetRageAttackDistance);
    }

    // Takes the mark's own colour as the colour for enemies nearer than the rage distance.
    void onCreate() override;
    // Colour and size by the distance stored at the latest search (not measured again), then
    // turns to face the enemy in the horizontal plane and puts the mark under it.
    void onUpdate() override;

    void SetRageAttackDistance(float minRageAttackDistance);

    static constexpr float kRageScale = 1.5f;
    // The mark sits this far above the enemy's feet so the floor never hides it.
    static constexpr float kMarkLift = 0.04f;

private:
    glm::vec4 _rageColor{1.f, 0.3f, 0.2f, 1.f};
    eng::Ref<eng::Billboard> _spriteRenderer;
    float _minRageAttackDistance = 0.f;
    glm::vec4 _startColor{1.f};
};

}  // namespace bw

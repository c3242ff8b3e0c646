#pragma once
// A group released by the hero himself: generating its stage only shows its activating trigger;
// when the hero walks in, the explosion goes off, the trigger is hidden and the enemies show at
// once (no emergence effect, no wait). The group is released once.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/waves/enemies_group.h"

namespace bw {

class ActivatingTrigger;
class Explosion;

class BossEnemyGroup : public EnemiesGroup {
public:
    template <class F>
    static void declareFields(F& f) {
        EnemiesGroup::declareFields(f);
        f.field("_explosion", &BossEnemyGroup::_explosion);
        f.field("_activatingTrigger", &BossEnemyGroup::_activatingTrigger);
        f.check(&BossEnemyGroup::CheckContent);
    }

    void onEnable() override;
    void onDisable() override;

    // Shows the activating trigger; a group without one is a configuration error
    // (eng::NullReferenceError).
    void StartSpawn() override;

    // The group's own checks, and errors: no activating trigger; an explosion on the group's
    // object or above it (going off, it would hide the group). Warning: a trigger shown from the
    // start (the hero could release the boss before its stage comes).
    void CheckContent(eng::ContentCheck& check) const;

private:
    void OnActivated();

    eng::Ref<Explosion> _explosion;  // may be absent: the boss then comes without one
    eng::Ref<ActivatingTrigger> _activatingTrigger;
};

}  // namespace bw

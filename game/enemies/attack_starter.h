#pragma once
// The enemy's striking reach: a trigger volume on a child of the enemy that says when the hero
// is within reach, at most once per reload time.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"

namespace bw {

class Player;

class AttackStarter : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_timeReloadAttack", &AttackStarter::_timeReloadAttack);
        f.operation("SetTimeReloadAttack", &AttackStarter::SetTimeReloadAttack);
        f.operation("SetDefaultTimeReloadAttack", &AttackStarter::SetDefaultTimeReloadAttack);
    }

    void onCreate() override;
    // Every physics step, for every collider inside the volume.
    void onTriggerStay(eng::Collider& other) override;

    void SetTimeReloadAttack(float time);
    void SetDefaultTimeReloadAttack();

    // The hero last reached; nullptr before the first time.
    Player* Target() const;

    eng::Event<> TargetReached;

private:
    // Never cancelled: a started reload always ends.
    eng::Sequence ReloadAttack();

    float _timeReloadAttack = 1.f;  // scaled seconds between two attack starts
    eng::Ref<Player> _target;
    bool _readyAttackEnemy = true;
    float _defaultTimeReloadAttack = 1.f;
};

}  // namespace bw

#pragma once
// The enemies' turret: while the hero stays in its volume it aims at him and its navigation
// agent follows him, so the turret both tracks and chases him while he is in range. A fallen hero
// is let go: the turret goes back to its default target and stops shooting at the body.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Collider;
class NavAgent;
}  // namespace eng

namespace bw {

class Turret;

class EnemyTerret : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_navMeshAgent", &EnemyTerret::_navMeshAgent);
    }

    // Finds the turret on this object; a missing one is a null-reference error.
    void onStart() override;
    // A target that has fallen goes back to the default before the step's stays are heard.
    void onFixedUpdate() override;
    void onTriggerStay(eng::Collider& other) override;

private:
    eng::Ref<eng::NavAgent> _navMeshAgent;  // may be absent: a turret standing still
    eng::Ref<Turret> _playerTurret;
};

}  // namespace bw

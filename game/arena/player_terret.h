#pragma once
// The hero's turret: every physics step it aims at a living enemy staying in its volume (with
// several, the last one reported in the step), and lets go of one that has died.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Collider;
}

namespace bw {

class Turret;

class PlayerTerret : public eng::Component {
public:
    template <class F>
    static void declareFields(F&) {}

    // Finds the turret on this object; a missing one is a null-reference error.
    void onStart() override;
    // A target that has died goes back to the default before the step's stays pick another.
    void onFixedUpdate() override;
    void onTriggerStay(eng::Collider& other) override;

private:
    eng::Ref<Turret> _playerTurret;
};

}  // namespace bw

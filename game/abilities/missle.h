#pragma once
// A homing bolt. It flies at its speed along its heading, turned every frame towards its target
// in the horizontal plane (height is ignored, so it homes on a target above or below it), and
// damages the first enemy it touches; colliders without an Enemy are passed through. Once its
// target dies (or is gone) it flies straight on along its last heading. Within 0.1 units of its
// target, horizontally, it ends 0.1 s later. A bolt that meets nothing ends after _lifetime, so
// one whose target died never flies on for ever.
#include <glm/vec3.hpp>

#include "engine/reflect/fields.h"
#include "game/spells/projectile.h"

namespace bw {

class Missle : public Projectile {
public:
    template <class F>
    static void declareFields(F& f) {
        Projectile::declareFields(f);
        f.field("_lifetime", &Missle::_lifetime, eng::atLeast(0));  // seconds
    }

    static constexpr float kArrivalDistance = 0.1f;  // units, horizontal
    static constexpr float kArrivalDelay = 0.1f;     // seconds
    static constexpr float kLaunchHeight = 1.f;      // units above where it was made

    // Lifts the bolt from the launcher's feet to about chest height, and sets its end.
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;

    void SetTarget(Enemy* target) override;
    void OnTargetDied() override;
    // With a target the bolt first turns to look along `direction`; then it moves by
    // direction x Speed x the scaled frame time.
    void Move(glm::vec3 direction) override;

private:
    bool _hasHit = false;
    float _lifetime = 6.f;  // seconds of scaled time
};

}  // namespace bw

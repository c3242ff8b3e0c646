#pragma once
// Chain lightning: a spark that wanders off from where its orb burst, jumps at a random enemy its
// searcher sees and, on each enemy it touches, deals the projectile's damage and picks another
// target: never the enemy it has just hit nor the one it is still touching. After _chargeCount
// hits it vanishes at the end of that frame; a spent spark deals no further hits. With nobody in
// view it wanders in random directions, and once it has found nobody for _fizzleAfter seconds it
// fizzles out, so a spark with nothing left to hit does not linger. It never passes through the
// arena's walls (Walls): it glances off them, or slides along one between it and its target.
//
// A LineRenderer in its children, if any, draws the bolt: from the last enemy struck (or the
// burst point) to the spark for a moment after each hit, otherwise a short crackle behind it.
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/spells/projectile.h"

namespace eng {
class LineRenderer;
}

namespace bw {

class EnemySearcher;

class ElectricityChain : public Projectile {
public:
    template <class F>
    static void declareFields(F& f) {
        Projectile::declareFields(f);
        f.field("_searcher", &ElectricityChain::_searcher);
        f.field("_chargeCount", &ElectricityChain::_chargeCount);
        f.field("_fizzleAfter", &ElectricityChain::_fizzleAfter, eng::atLeast(0));
    }

    static constexpr float kMaxTurn = 45.f;          // degrees either side of forward when wandering
    static constexpr float kArrivalDistance = 0.1f;  // units (horizontal) at which a target counts as reached
    static constexpr int kBoltPoints = 8;
    static constexpr float kBoltHold = 0.3f;     // seconds the bolt reaches back to the last hit
    static constexpr float kCrackleLength = 1.2f;  // units of the bolt behind a wandering spark
    static constexpr float kWallMargin = 0.3f;     // units kept between the spark and a wall's face

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;

    void SetTarget(Enemy* target) override;
    // Faces direction (forward when it is zero) and advances along it at Speed for this frame.
    void Move(glm::vec3 direction) override;

    int ChargeCount() const { return _chargeCount; }
    glm::vec3 Direction() const { return _direction; }

private:
    void ChooseRandomDirection();
    void ChooseNextTarget();
    void DrawBolt();
    // The direction turned away from a wall the next `step` would reach; unchanged without one.
    glm::vec3 AwayFromWalls(glm::vec3 direction, float step) const;

    eng::Ref<EnemySearcher> _searcher;
    int _chargeCount = 3;  // hits before it vanishes
    float _fizzleAfter = 1.5f;  // seconds of game time with nobody to strike before it ends
    float _idleTime = 0.f;
    glm::vec3 _direction{0.f, 0.f, 1.f};
    bool _needToChangeDirection = false;
    eng::Ref<Enemy> _lastTarget;  // the enemy it is touching now
    eng::Ref<eng::LineRenderer> _bolt;
    glm::vec3 _boltStart{0.f};
    double _lastHitTime = -1.0;
};

}  // namespace bw

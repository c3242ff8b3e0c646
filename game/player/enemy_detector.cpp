/*
 * Finds enemies around the hero on a timed loop and turns each result into targeting. A search
 * measures horizontal distances, picks the closest enemy and raises one of two events; the
 * detector, subscribed while enabled, stores or clears its current enemy and switches the
 * indicators. Init supplies the reach, the rage threshold and the readiness test; before it runs,
 * the reach is 0 and no spell is ready, so neither indicator is pointed at an enemy.
 */
#include "game/player/enemy_detector.h"

#include <exception>
#include <limits>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy.h"
#include "game/player/attack_indikator.h"
#include "game/player/math_func.h"
#include "game/player/throw_renderer.h"

namespace bw {

BW_REGISTER_COMPONENT(VisibilityRange);
BW_REGISTER_COMPONENT(EnemyDetector);

// VisibilityRange -------------------------------------------------------------------------------

void VisibilityRange::onCreate() {
    auto* physics = world().module<eng::PhysicsWorld>();
    if (!physics) throw eng::NullReferenceError("VisibilityRange needs the physics module");
    _enemyLayer = physics->layerMask({EnemyLayerName});
}

void VisibilityRange::onEnable() { _lookForEnemiesThroughTime = startSequence(LookForEnemiesThroughTime()); }

// The loop in the sequence has no exit of its own; stopping it through this handle is what ends
// it.
void VisibilityRange::onDisable() { _lookForEnemiesThroughTime.stop(); }

eng::Sequence VisibilityRange::LookForEnemiesThroughTime() {
    while (true) {
        // A listener's failure is reported but never ends the hero's targeting.
        try {
            Search();
        } catch (const std::exception& e) {
            world().reportError(object().path() + " VisibilityRange search", e);
        }
        // The wait sits outside the try block, so a search that failed is retried after the same
        // 0.1 s as one that succeeded, not at once.
        co_await eng::wait::seconds(kSearchPeriod);
    }
}

void VisibilityRange::Search() {
    std::vector<eng::Ref<eng::Object>> found;
    const glm::vec3 centre = transform().position();
    std::vector<eng::Collider*> colliders;
    if (auto* physics = world().module<eng::PhysicsWorld>())
        colliders = physics->overlapSphere(centre, _searchRadius, _enemyLayer);

    Enemy* closest = nullptr;
    // Starting at infinity lets the first enemy win. The strict comparison below then keeps the
    // earlier one on a tie: distances 3, 2, 2 select the second.
    float smallestDistance = std::numeric_limits<float>::infinity();
    for (eng::Collider* collider : colliders) {
        eng::Object& candidate = collider->object();
        // Ragdoll limbs and other props share the layer; only an enemy's own collider counts.
        Enemy* enemy = candidate.getComponent<Enemy>();
        if (!enemy) continue;
        // The sphere query works in 3-D but the ranking ignores height, so an enemy on a ledge
        // straight above ranks as distance 0.
        const float distance = MathFunc::GetProjectonDistance(centre, candidate.transform().position());
        found.emplace_back(&candidate);
        if (distance < smallestDistance) {
            smallestDistance = distance;
            closest = enemy;
        }
    }

    if (closest) {
        // Stored before the raise, so listeners of EnemyDetected can already read the new closest
        // enemy and the nearby flag.
        _closestEnemy = &closest->object();
        _isEnemiesNearby = true;
        EnemyDetected.raise(closest);
    } else {
        _isEnemiesNearby = false;
        EnemyLossed.raise();
    }
    // The list is replaced only after the events, so a listener that reads it while being called
    // still gets the finds of the previous search.
    _enemyesTransform = std::move(found);
}

// EnemyDetector ---------------------------------------------------------------------------------

void EnemyDetector::onEnable() {
    VisibilityRange& range = *_visibilityRange;
    range.EnemyDetected.add(this, &EnemyDetector::OnEnemyDetected);
    range.EnemyLossed.add(this, &EnemyDetector::OnEnemyLossed);
}

void EnemyDetector::onDisable() {
    VisibilityRange* range = _visibilityRange.get();
    if (!range) return;  // the scene is going
    range->EnemyDetected.remove(this, &EnemyDetector::OnEnemyDetected);
    range->EnemyLossed.remove(this, &EnemyDetector::OnEnemyLossed);
}

void EnemyDetector::Init(float minThrowDistance, float minRageAttackDistance, std::function<bool()> isSpellReady) {
    _minThrowDistance = minThrowDistance;
    _minRageAttackDistance = minRageAttackDistance;
    _spellThrower = std::move(isSpellReady);
    // The indicator keeps its own copy of the threshold, so a later change has to come through
    // here to reach both.
    if (AttackIndikator* indicator = _attackIndikator.get()) indicator->SetRageAttackDistance(minRageAttackDistance);
}

bool EnemyDetector::TryGetEnemy(Enemy*& enemy) const {
    enemy = _currentEnemy.get();
    return enemy != nullptr;
}

std::vector<eng::Transform*> EnemyDetector::EnemyesTransform() const {
    std::vector<eng::Transform*> active;
    const VisibilityRange* range = _visibilityRange.get();
    if (!range) return active;
    for (const eng::Ref<eng::Object>& found : range->EnemyesTransform())
        if (eng::Object* o = found.get(); o && o->activeInHierarchy()) active.push_back(&o->transform());
    return active;
}

void EnemyDetector::ShowIndickators() {
    _isShowIndikators = true;
    if (eng::Billboard* mark = _throwRadius.get()) mark->setEnabled(true);
}

void EnemyDetector::HideIndikators() {
    // Only the radius mark changes here; the throw arc and the attack indicator follow at the next
    // search, when the detection handler reads this flag.
    _isShowIndikators = false;
    if (eng::Billboard* mark = _throwRadius.get()) mark->setEnabled(false);
}

void EnemyDetector::OnEnemyDetected(Enemy* enemy) {
    // Stored before the visibility check, so TryGetEnemy keeps working while the indicators are
    // hidden.
    _currentEnemy = enemy;
    if (!_isShowIndikators) {
        HideThrowIndicator();
        HideAttackIndicator();
        // Leaving here also skips HitDistanceDetected, so hiding the indicators silences that
        // event too.
        return;
    }
    const float distance = MathFunc::GetProjectonDistance(transform().position(), enemy->transform().position());
    // With a reach of 2, an enemy at 1.9 gets the attack indicator and the hit event, while one at
    // exactly 2 falls through to the throw branch.
    if (distance < _minThrowDistance) {
        if (AttackIndikator* indicator = _attackIndikator.get()) PointAt(*indicator, enemy, distance);
        HideThrowIndicator();
        HitDistanceDetected.raise(enemy, distance);
        return;
    }
    // Without a spell in hand the arc keeps whatever it showed.
    if (IsSpellReady())
        if (ThrowRenderer* indicator = _throwRenderer.get()) PointAt(*indicator, enemy, distance);
    HideAttackIndicator();
}

void EnemyDetector::OnEnemyLossed() {
    HideThrowIndicator();
    HideAttackIndicator();
    _currentEnemy.reset();
}

// Asked anew on each call, so the answer follows the thrower's present state; the first operand
// keeps an empty function from being called.
bool EnemyDetector::IsSpellReady() const { return _spellThrower && _spellThrower(); }

void EnemyDetector::PointAt(EnemyIndicator& indicator, Enemy* enemy, float distance) {
    // Target and distance go in before enabling, so the indicator never becomes active with the
    // previous search's values.
    indicator.SetTarget(enemy);
    indicator.SetDistance(distance);
    indicator.TryEnable();
}

void EnemyDetector::HideThrowIndicator() {
    if (ThrowRenderer* indicator = _throwRenderer.get()) indicator->Disable();
}

void EnemyDetector::HideAttackIndicator() {
    if (AttackIndikator* indicator = _attackIndikator.get()) indicator->Disable();
}

}  // namespace bw

#pragma once
// The hero's targeting. VisibilityRange searches the enemy layer around itself every 0.1 s of
// game time and reports the closest enemy, or that there is none. EnemyDetector keeps that
// enemy as the hero's current one, tells the attack controller when it is within sword reach,
// and points the attack indicator (within reach) or the throw arc (beyond it, with a spell
// ready) at it.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/physics/physics_types.h"
#include "engine/reflect/fields.h"
#include "engine/render/billboard.h"
#include "engine/sequence/sequence.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

namespace bw {

class AttackIndikator;
class Enemy;
class EnemyIndicator;
class ThrowRenderer;

class VisibilityRange : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_timeBetweenChecks", &VisibilityRange::_timeBetweenChecks);
        f.field("_searchRadius", &VisibilityRange::_searchRadius, eng::atLeast(0));
    }

    // Builds the mask of the "Enemy" layer; a project without that layer fails here.
    void onCreate() override;
    // Starts the search; its first round runs at once.
    void onEnable() override;
    // Stops the search; the last results stay published.
    void onDisable() override;

    bool IsEnemiesNearby() const { return _isEnemiesNearby; }
    glm::vec3 EnemyPosition() const { return _enemyPosition; }
    // The closest find of the latest search that found enemies.
    eng::Object* ClosestEnemy() const { return _closestEnemy.get(); }
    // The objects found by the latest search, in the order the physics query gave them. An
    // entry reads as null once its object is destroyed.
    const std::vector<eng::Ref<eng::Object>>& EnemyesTransform() const { return _enemyesTransform; }

    static constexpr const char* EnemyLayerName = "Enemy";
    static constexpr float kSearchPeriod = 0.1f;  // seconds of scaled game time

    // Every search that finds enemies; the argument is the closest, never null.
    eng::Event<Enemy*> EnemyDetected;
    // Every search that finds none.
    eng::Event<> EnemyLossed;

private:
    eng::Sequence LookForEnemiesThroughTime();
    void Search();

    float _timeBetweenChecks = 0.1f;  // kept for the scenes; the period is kSearchPeriod
    float _searchRadius = 0.2f;       // units, around this object
    bool _isEnemiesNearby = false;
    eng::SequenceHandle _lookForEnemiesThroughTime;
    eng::LayerMask _enemyLayer = 0;
    glm::vec3 _enemyPosition{0.f};
    eng::Ref<eng::Object> _closestEnemy;
    std::vector<eng::Ref<eng::Object>> _enemyesTransform;
};

class EnemyDetector : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_visibilityRange", &EnemyDetector::_visibilityRange);
        f.field("_attackIndikator", &EnemyDetector::_attackIndikator);
        f.field("_throwRenderer", &EnemyDetector::_throwRenderer);
        f.field("_throwRadius", &EnemyDetector::_throwRadius);
        f.operation("ShowIndickators", &EnemyDetector::ShowIndickators);
        f.operation("HideIndikators", &EnemyDetector::HideIndikators);
    }

    // Subscribes to the search (a missing search is a null-reference error).
    void onEnable() override;
    void onDisable() override;

    // Sword reach, the attack indicator's rage threshold, and the spell thrower whose IsReady()
    // says whether the throw arc may be shown. The thrower is held by reference: once it is
    // gone no spell counts as ready.
    template <class Thrower>
    void Init(float minThrowDistance, float minRageAttackDistance, const eng::Ref<Thrower>& spellThrower) {
        Init(minThrowDistance, minRageAttackDistance, std::function<bool()>([spellThrower] {
                 Thrower* thrower = spellThrower.get();
                 return thrower != nullptr && thrower->IsReady();
             }));
    }
    template <class Thrower>
    void Init(float minThrowDistance, float minRageAttackDistance, Thrower* spellThrower) {
        Init(minThrowDistance, minRageAttackDistance, eng::Ref<Thrower>(spellThrower));
    }
    // The same with the readiness question itself; an empty one is never ready.
    void Init(float minThrowDistance, float minRageAttackDistance, std::function<bool()> isSpellReady);

    // The closest enemy of the latest search; false (and null) once its object is destroyed.
    // A dead enemy still in the scene is still returned.
    bool TryGetEnemy(Enemy*& enemy) const;
    // A new list of the latest search's finds whose objects still exist and are active, in
    // the search's order. The pointers are for use now, not to keep.
    std::vector<eng::Transform*> EnemyesTransform() const;

    void ShowIndickators();
    void HideIndikators();

    float MinThrowDistance() const { return _minThrowDistance; }
    bool IsShowIndikators() const { return _isShowIndikators; }

    // The current enemy is nearer than the sword reach, horizontally; raised on every search
    // while that holds and the indicators are shown. The float is that distance.
    eng::Event<Enemy*, float> HitDistanceDetected;

private:
    void OnEnemyDetected(Enemy* enemy);
    void OnEnemyLossed();
    bool IsSpellReady() const;
    void PointAt(EnemyIndicator& indicator, Enemy* enemy, float distance);
    void HideThrowIndicator();
    void HideAttackIndicator();

    eng::Ref<VisibilityRange> _visibilityRange;
    eng::Ref<AttackIndikator> _attackIndikator;  // each of these three may be absent: skipped
    eng::Ref<ThrowRenderer> _throwRenderer;
    eng::Ref<eng::Billboard> _throwRadius;
    float _minThrowDistance = 0.f;
    float _minRageAttackDistance = 0.f;
    bool _isShowIndikators = true;
    eng::Ref<Enemy> _currentEnemy;
    std::function<bool()> _spellThrower;  // answers IsReady of the spell thrower
};

}  // namespace bw

#pragma once
// Base of the hero's target indicators: the enemy pointed at, its distance at the latest search,
// and showing or hiding. Hidden, the component is disabled so its per-frame drawing stops.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace bw {

class Enemy;

class EnemyIndicator : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_renderedObject", &EnemyIndicator::_renderedObject);
        f.operation("SetDistance", &EnemyIndicator::SetDistance);
        f.operation("TryEnable", &EnemyIndicator::TryEnable);
        f.operation("Disable", &EnemyIndicator::Disable);
    }

    void SetTarget(Enemy* enemy);
    void SetDistance(float distance);
    // Enables this component and activates the drawn object (when there is one).
    void TryEnable();
    void Disable();

    // nullptr when none was set or it has been destroyed since.
    Enemy* Target() const { return _enemy.get(); }
    float Distance() const { return _distance; }

private:
    eng::Ref<eng::Object> _renderedObject;
    eng::Ref<Enemy> _enemy;
    float _distance = 0.f;
};

}  // namespace bw

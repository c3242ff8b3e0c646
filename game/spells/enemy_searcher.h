#pragma once
// Finds the enemies around its object: one sphere query of _radius on the layers of _targetMask
// (bit i is layer i, -1 every layer; solid colliders only), narrowed to a cone of _angle degrees
// about the object's forward direction unless _isFullView. A collider on those layers whose
// object has no Enemy (a limb, a prop) is skipped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace bw {

class Enemy;

class EnemySearcher : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_radius", &EnemySearcher::_radius);
        f.field("_isFullView", &EnemySearcher::_isFullView);
        f.field("_angle", &EnemySearcher::_angle);
        f.field("_targetMask", &EnemySearcher::_targetMask);
    }

    // Refreshes the view; false with enemy = nullptr when nobody is in view, otherwise one of the
    // enemies in view, each equally likely.
    bool TryGetRandomEnemy(Enemy*& enemy);

    float Radius() const { return _radius; }
    float Angle() const { return _angle; }
    // The enemies of the last refresh, each once, in the query's order.
    std::vector<Enemy*> EnemiesInView() const;

private:
    void RefreshView();

    float _radius = 8.f;       // units
    bool _isFullView = true;
    float _angle = 90.f;       // degrees: full width of the cone
    int _targetMask = -1;
    std::vector<eng::Ref<Enemy>> _enemiesInView;
};

}  // namespace bw

/*
 * Finds enemies in a sphere or a cone and picks one at random. TryGetRandomEnemy rebuilds the list
 * through RefreshView before each pick, so the choice does not rest on an older view.
 * EnemiesInView does not search: it reads what the last refresh left and drops enemies that have
 * gone since.
 */
#include "game/spells/enemy_searcher.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/random/random.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(EnemySearcher);

bool EnemySearcher::TryGetRandomEnemy(Enemy*& enemy) {
    RefreshView();
    enemy = nullptr;
    if (_enemiesInView.empty()) return false;
    // The upper end has to be excluded for the pick to be a valid index: three enemies give 0, 1
    // or 2.
    const int pick = world().random().range(0, static_cast<int>(_enemiesInView.size()));
    enemy = _enemiesInView[static_cast<size_t>(pick)].get();
    return enemy != nullptr;
}

void EnemySearcher::RefreshView() {
    _enemiesInView.clear();
    eng::PhysicsWorld* physics = world().module<eng::PhysicsWorld>();
    if (!physics) throw eng::NullReferenceError("null reference: EnemySearcher needs the physics module");
    const glm::vec3 centre = transform().position();
    const glm::vec3 forward = transform().forward();
    for (eng::Collider* collider : physics->overlapSphere(centre, _radius, static_cast<eng::LayerMask>(_targetMask))) {
        // The angle is measured to the collider's own position and compared with half the width:
        // an _angle of 90 accepts anything under 45 degrees to either side, and 45 itself is out.
        if (!_isFullView && !(eng::angleBetween(forward, collider->transform().position() - centre) < _angle / 2.f))
            continue;
        Enemy* enemy = collider->object().getComponent<Enemy>();
        if (!enemy) continue;
        // Without this check an enemy with several colliders would be listed repeatedly and picked
        // more often than the others.
        const bool listed = std::any_of(_enemiesInView.begin(), _enemiesInView.end(),
                                        [enemy](const eng::Ref<Enemy>& e) { return e.get() == enemy; });
        if (!listed) _enemiesInView.emplace_back(enemy);
    }
}

std::vector<Enemy*> EnemySearcher::EnemiesInView() const {
    std::vector<Enemy*> out;
    for (const auto& e : _enemiesInView)
        if (Enemy* enemy = e.get()) out.push_back(enemy);
    return out;
}

}  // namespace bw

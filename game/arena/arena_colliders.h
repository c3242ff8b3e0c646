#pragma once
// Who touched an arena prop's volume: the enemy whose body a collider belongs to. The enemies'
// sight and reach volumes are triggers and never count; a limb's collider counts for its enemy.
namespace eng {
class Collider;
}

namespace bw {

class Enemy;

Enemy* EnemyOfBody(const eng::Collider& collider);

}  // namespace bw

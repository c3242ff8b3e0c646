#include "game/enemies/walls.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace bw {

BW_REGISTER_COMPONENT(Walls);

Walls* WallOfCollider(const eng::Collider& collider) {
    if (Walls* wall = collider.object().getComponent<Walls>()) return wall;
    if (collider.isTrigger) return nullptr;
    // A body on the collider's own object (an enemy's capsule) was looked through already.
    if (eng::Rigidbody* body = collider.attachedRigidbody(); body && &body->object() != &collider.object())
        return body->object().getComponent<Walls>();
    return nullptr;
}

}  // namespace bw

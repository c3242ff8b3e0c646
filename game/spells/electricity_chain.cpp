/*
 * Steers a spark by two shared values, Target and _direction. onUpdate sets the heading, towards
 * the target if there is one and at random otherwise, and Move bends it round walls, turns the
 * object and advances it. A touch spends a charge in onTriggerEnter and asks ChooseNextTarget for
 * another enemy, while onTriggerStay records the one that ChooseNextTarget must refuse. DrawBolt
 * reads the resulting position and the last hit to lay out the line.
 */
#include "game/spells/electricity_chain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/random/random.h"
#include "engine/render/line_renderer.h"
#include "game/enemies/enemy.h"
#include "game/enemies/walls.h"
#include "game/spells/enemy_searcher.h"

namespace bw {

BW_REGISTER_COMPONENT(ElectricityChain);

namespace {

// A fixed scatter in [-1, 1] for a bolt point of one frame: the bolt flickers without drawing on
// the game's random source.
float Scatter(uint64_t frame, int point, int axis) {
    // Unsigned overflow wraps, so the mixing is well defined and the same frame, point and axis
    // give the same result.
    uint64_t x = frame * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(point) * 0xBF58476D1CE4E5B9ull +
                 static_cast<uint64_t>(axis) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    // The low 16 bits run from 0 to 65535: 0 gives -1 and 65535 gives 65535 / 32767.5 - 1 = 1.
    return static_cast<float>(x & 0xFFFFu) / 32767.5f - 1.f;
}

}  // namespace

void ElectricityChain::onCreate() {
    Projectile::onCreate();
    _bolt = getComponentInChildren<eng::LineRenderer>(true);
}

void ElectricityChain::onStart() {
    ChooseRandomDirection();
    _boltStart = transform().position();
}

void ElectricityChain::ChooseRandomDirection() {
    const float turn = world().random().range(-kMaxTurn, kMaxTurn);
    // The turn is relative to the way the spark faces now, so successive turns add up to a
    // wandering path rather than a jitter round one fixed heading.
    _direction = glm::angleAxis(glm::radians(turn), eng::kUp) * transform().forward();
    _needToChangeDirection = false;
}

void ElectricityChain::onUpdate() {
    if (_chargeCount <= 0) object().destroy();  // at the end of the frame; this frame still moves
    if (Enemy* target = Target.get()) {
        _needToChangeDirection = true;
        const glm::vec3 at = target->transform().position(), self = transform().position();
        // Height is dropped so the spark flies level. The vector is left unnormalized because its
        // length is the horizontal distance tested on the next line.
        _direction = glm::vec3(at.x - self.x, 0.f, at.z - self.z);
        if (glm::length(_direction) <= kArrivalDistance) ChooseNextTarget();
    } else {
        // ChooseNextTarget sets _needToChangeDirection, so a spark that began the frame without a
        // target takes a random turn even if it has just found one; homing starts on the next
        // frame.
        ChooseNextTarget();
        if (_needToChangeDirection) ChooseRandomDirection();
    }
    // Target is tested again here because the search above may have changed it. Finding anyone
    // resets the idle time to zero.
    _idleTime = Target ? 0.f : _idleTime + time().deltaTime();
    if (!Target && _idleTime >= _fizzleAfter) object().destroy();
    Move(eng::safeNormalize(_direction));
}

void ElectricityChain::Move(glm::vec3 direction) {
    if (direction == glm::vec3(0.f)) direction = transform().forward();
    const float step = Speed * time().deltaTime();
    const glm::vec3 turned = AwayFromWalls(direction, step);
    // A wandering spark keeps the way it glanced off; a homing one aims again next frame.
    if (turned != direction && !Target) _direction = turned;
    direction = turned;
    transform().setRotation(eng::lookRotation(direction));
    transform().setPosition(transform().position() + direction * step);
}

glm::vec3 ElectricityChain::AwayFromWalls(glm::vec3 direction, float step) const {
    auto* physics = world().module<eng::PhysicsWorld>();
    if (!physics) return direction;
    // The ray reaches past this frame's step by the margin, so the spark turns before it touches
    // the face: a step of 0.1 looks 0.4 ahead.
    const std::optional<eng::RaycastHit> hit = physics->raycast(transform().position(), direction, step + kWallMargin);
    if (!hit || !hit->collider || !WallOfCollider(*hit->collider)) return direction;
    const glm::vec3 normal = glm::vec3(hit->normal.x, 0.f, hit->normal.z);
    // Along the wall when it comes at a slant, back off it when it comes head on.
    glm::vec3 along = direction - glm::dot(direction, normal) * normal;
    along.y = 0.f;
    // For a unit heading and an upright wall this length is the sine of the angle to the normal.
    // Heading (0.6, 0, 0.8) against normal (0, 0, -1) leaves (0.6, 0, 0), long enough to slide
    // along (1, 0, 0). Heading (0, 0, 1) leaves nothing and is reflected to (0, 0, -1).
    if (glm::length(along) > 0.3f) return glm::normalize(along);
    const glm::vec3 back = glm::reflect(direction, eng::safeNormalize(normal));
    const glm::vec3 flat = eng::safeNormalize(glm::vec3(back.x, 0.f, back.z));
    // A reflection with no horizontal part gives no heading, so the spark turns straight round.
    return flat == glm::vec3(0.f) ? -direction : flat;
}

void ElectricityChain::ChooseNextTarget() {
    Enemy* previous = Target.get();
    _needToChangeDirection = true;
    Enemy* found = nullptr;
    if (EnemySearcher* searcher = _searcher.get(); searcher && searcher->TryGetRandomEnemy(found))
        Target = found == _lastTarget.get() ? nullptr : found;
    // Catches two cases: the search picked the same enemy again, or it failed and left Target
    // untouched. Either way the old target is dropped.
    if (Target.get() == previous) Target = nullptr;
}

void ElectricityChain::onTriggerEnter(eng::Collider& other) {
    Enemy* enemy = other.object().getComponent<Enemy>();
    if (!enemy || _chargeCount <= 0) return;
    // Set before the damage so that ChooseNextTarget below sees the struck enemy as the previous
    // target and will not pick it again.
    Target = enemy;
    bool isDie = false;
    enemy->TryTakeDamage(static_cast<float>(Damage), transform().position(), isDie, false, Cause());
    _chargeCount -= 1;
    _boltStart = transform().position();
    _lastHitTime = world().time().time();
    ChooseNextTarget();
}

void ElectricityChain::onTriggerStay(eng::Collider& other) {
    if (Enemy* enemy = other.object().getComponent<Enemy>()) _lastTarget = enemy;
}

void ElectricityChain::SetTarget(Enemy* target) {
    Target = target;
    SubscribeOnTargetDied();
}

void ElectricityChain::onLateUpdate() { DrawBolt(); }

void ElectricityChain::DrawBolt() {
    eng::LineRenderer* bolt = _bolt.get();
    if (!bolt) return;
    const glm::vec3 end = transform().position();
    // _lastHitTime starts at -1, so a spark that has not struck yet draws the short crackle.
    const bool holding = _lastHitTime >= 0.0 && world().time().time() - _lastHitTime < kBoltHold;
    const glm::vec3 start = holding ? _boltStart : end - transform().forward() * kCrackleLength;
    const glm::vec3 along = end - start;
    const float length = glm::length(along);
    glm::vec3 side = eng::safeNormalize(glm::cross(eng::kUp, along));
    // The cross product vanishes when the bolt is vertical or has no length, so a fixed side is
    // used instead.
    if (side == glm::vec3(0.f)) side = eng::kRight;
    // Longer bolts swing wider, up to a cap: a length of 1.2 gives 0.194, and from 2.5 on it stays
    // at 0.35.
    const float amplitude = std::min(0.35f, 0.12f * length + 0.05f);
    const uint64_t frame = static_cast<uint64_t>(world().time().frameCount());
    std::vector<glm::vec3> points(kBoltPoints);
    for (int i = 0; i < kBoltPoints; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kBoltPoints - 1);
        // The two end points get no scatter, so the bolt stays attached to its start and to the
        // spark.
        const float reach = (i == 0 || i == kBoltPoints - 1) ? 0.f : amplitude;
        points[static_cast<size_t>(i)] = start + along * t + side * (Scatter(frame, i, 0) * reach) +
                                         eng::kUp * (Scatter(frame, i, 1) * reach * 0.6f);
    }
    // The points are world positions, so the line must not apply its own transform to them.
    bolt->useWorldSpace = true;
    bolt->setPoints(std::move(points));
}

}  // namespace bw

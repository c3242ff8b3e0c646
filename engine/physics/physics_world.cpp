/*
 * Holds the physics settings that outlive a scene, the gravity and the layer matrix, and forwards
 * steps and queries to the simulation of the active scene. Loading a scene retires the old
 * simulation and makes a new one; unloading only retires it, and queries without one return empty
 * results. A simulation retired from inside its own callbacks is kept in retired_ until fixedStep
 * has come back from it. Setters store their value first and then pass the change to a simulation
 * if there is one.
 */
#include "engine/physics/physics_world.h"

#include <stdexcept>

#include "engine/content/content.h"
#include "engine/core/world.h"
#include "engine/physics/simulation.h"
#include "engine/physics/trigger_leave_guard.h"

namespace eng {

BW_REGISTER_MODULE(PhysicsWorld, 100);

PhysicsWorld::PhysicsWorld() {
    for (auto& row : matrix_) row = kAllLayers;
}

PhysicsWorld::~PhysicsWorld() = default;

physics_detail::Simulation& PhysicsWorld::sim() {
    if (!sim_) sim_ = std::make_unique<physics_detail::Simulation>(*this, world());
    return *sim_;
}

void PhysicsWorld::retire() {
    if (!sim_) return;
    if (sim_->dispatching()) {
        // A callback is unloading the scene: the dispatch loop still runs on this simulation.
        sim_->abandon();
        // The move leaves sim_ null, so the next sim() makes a fresh simulation while the old one
        // finishes its loop.
        retired_.push_back(std::move(sim_));
    }
    sim_.reset();
}

void PhysicsWorld::applyProjectLayerCollisions() {
    if (projectRulesApplied_) return;
    // Once per world: a later scene load must not overwrite what setLayerCollision has changed
    // since.
    projectRulesApplied_ = true;
    for (const Content::LayerCollisionRule& rule : world().content().layerCollisions()) {
        LayerMask with = 0;
        for (int other : rule.collidesWith) with |= LayerMask(1) << other;
        // A rule sets the whole row, so layers it does not list are switched off. For layer 2 with
        // [0, 3], `with` is 1 + 8 = 9: row 2 becomes 9 and bit 2 stays set only in rows 0 and 3.
        // Of two rules about the same pair, the later one wins.
        for (int other = 0; other < 32; ++other)
            setLayerCollision(rule.layer, other, (with & (LayerMask(1) << other)) != 0);
    }
}

void PhysicsWorld::onSceneLoading(Scene&) {
    applyProjectLayerCollisions();
    retire();
    guards_.clear();
    sim();
}

void PhysicsWorld::onSceneUnloading(Scene&) {
    retire();
    guards_.clear();
}

void PhysicsWorld::fixedStep(float dt) {
    if (sim_) sim_->step(dt);
    retired_.clear();
}

void PhysicsWorld::setGravity(glm::vec3 g) {
    gravity_ = g;
    if (sim_) sim_->setGravity(g);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw std::invalid_argument("layers are 0..31");
    // Both rows are written together, which keeps the matrix symmetric, so comparing row a alone
    // shows whether anything changed and refilterAll is needed.
    const LayerMask before = matrix_[a];
    if (collide) {
        matrix_[a] |= layerBit(b);
        matrix_[b] |= layerBit(a);
    } else {
        matrix_[a] &= ~layerBit(b);
        matrix_[b] &= ~layerBit(a);
    }
    if (matrix_[a] != before && sim_) sim_->refilterAll();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // b needs no range check, as layerBit gives 0 for a layer outside 0..31.
    return a >= 0 && a < 32 && (matrix_[a] & layerBit(b)) != 0;
}

LayerMask PhysicsWorld::collisionMaskOf(int layer) const { return layer >= 0 && layer < 32 ? matrix_[layer] : 0u; }

int PhysicsWorld::layerByName(const std::string& name) const { return world().content().layerByName(name); }

static int namedLayer(const PhysicsWorld& p, const std::string& name) {
    const int l = p.layerByName(name);
    // Thrown here because layerBit(-1) is 0, and an unknown name would silently vanish from a
    // mask.
    if (l < 0) throw std::invalid_argument("unknown layer \"" + name + "\" (layers are named in project.json)");
    return l;
}

void PhysicsWorld::setLayerCollision(const std::string& a, const std::string& b, bool collide) {
    setLayerCollision(namedLayer(*this, a), namedLayer(*this, b), collide);
}

LayerMask PhysicsWorld::layerMask(const std::vector<std::string>& names) const {
    LayerMask m = 0;
    for (const auto& n : names) m |= layerBit(namedLayer(*this, n));
    return m;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 centre, float radius, LayerMask mask, bool includeTriggers) {
    return sim_ ? sim_->overlapSphere(centre, radius, mask, includeTriggers) : std::vector<Collider*>{};
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                                                bool includeTriggers) {
    return sim_ ? sim_->raycast(origin, direction, maxDistance, mask, includeTriggers) : std::nullopt;
}

bool PhysicsWorld::isTriggerTouching(const Object& receiver, const Collider& other) const {
    return sim_ && sim_->isTriggerTouching(receiver, other);
}

size_t PhysicsWorld::pairTestsLastStep() const { return sim_ ? sim_->pairTestsLastStep() : 0; }

void PhysicsWorld::addGuard(TriggerLeaveGuard& g) { guards_.emplace_back(&g); }

void PhysicsWorld::removeGuard(const TriggerLeaveGuard& g) {
    // References whose guard is already missing are dropped in the same pass.
    std::erase_if(guards_, [&](const Ref<TriggerLeaveGuard>& r) { return r.isMissing() || r.get() == &g; });
}

void PhysicsWorld::colliderGoing(Collider& c) {
    // Iterates over a copy, so guards_ may change while leave() runs; each reference is resolved
    // just before use, and null, inactive or disabled guards are passed over.
    const auto snapshot = guards_;
    for (const auto& r : snapshot)
        if (TriggerLeaveGuard* g = r.get(); g && g->isActiveAndEnabled() && g->isInside(c)) g->leave(c);
}

}  // namespace eng

// Contacts: gathered after the step from Bullet's manifolds (solid pairs with a dynamic side) and
// from our own pair tests (everything else), compared with the previous step, then dispatched.
#include <algorithm>
#include <exception>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"

namespace eng::physics_detail {

namespace {

// Both touch lists are kept in this order, which the merge in dispatchEvents depends on.
bool keyLess(const Touch& x, const Touch& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
bool sameKeys(const Touch& x, const Touch& y) { return x.a == y.a && x.b == y.b; }

// Overlap is the first contact point at or inside the surface; Bullet also reports near misses.
constexpr float kTouchDistance = 0.f;

const ColliderEntry* entryOfWrapper(const btCollisionObjectWrapper* w) {
    // While Bullet tests a mesh, the wrapper holds a temporary triangle without a user pointer.
    // Climbing to the parent reaches the mesh shape that carries the entry.
    for (; w; w = w->m_parent)
        if (w->m_shape && w->m_shape->getUserPointer()) return static_cast<const ColliderEntry*>(w->m_shape->getUserPointer());
    return nullptr;
}

struct PairTest : btCollisionWorld::ContactResultCallback {
    struct Hit {
        const ColliderEntry* c0;
        const ColliderEntry* c1;
        glm::vec3 point, normalTowards0;
    };
    std::vector<Hit> hits;
    // Nothing is filtered here, since addTouch does the layer test for each collider pair.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kTouchDistance) return 0;
        const ColliderEntry* c0 = entryOfWrapper(w0);
        const ColliderEntry* c1 = entryOfWrapper(w1);
        if (c0 && c1 && c0 != c1) hits.push_back({c0, c1, toGlm(cp.getPositionWorldOnB()), toGlm(cp.m_normalWorldOnB)});
        return 0;
    }
};

enum class EventKind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };

struct PendingEvent {
    EventKind kind;
    Touch touch;
};

}  // namespace

// A collider without a body counts as standing still. Kinematic bodies report Bullet's current
// velocity, other bodies the stepVelocity stored in their entry.
glm::vec3 Simulation::velocityOf(const ColliderEntry& c) const {
    const BodyEntry* b = c.body;
    if (!b || !b->body) return glm::vec3(0.f);
    return b->kind == Kind::Kinematic ? toGlm(b->body->getLinearVelocity()) : b->stepVelocity;
}

void Simulation::addTouch(ColliderEntry& c0, ColliderEntry& c1, bool trigger, glm::vec3 point, glm::vec3 normalTowards0) {
    if (!layersCollide(c0.layer, c1.layer)) return;
    Touch t;
    // The lower key goes first, so a pair gets the same identity whichever way round Bullet
    // reports it. For c0 with key 9 and c1 with key 4, a is 4 and the normal is negated, so it
    // points towards a in every Touch.
    const bool flip = c1.key < c0.key;
    t.a = flip ? c1.key : c0.key;
    t.b = flip ? c0.key : c1.key;
    t.trigger = trigger;
    t.point = point;
    t.normal = flip ? -normalTowards0 : normalTowards0;
    t.velocityA = velocityOf(flip ? c1 : c0);
    t.velocityB = velocityOf(flip ? c0 : c1);
    current_.push_back(t);
}

void Simulation::gatherContacts() {
    current_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderEntry* c0 = colliderAt(m->getBody0(), pt.m_index0);
            ColliderEntry* c1 = colliderAt(m->getBody1(), pt.m_index1);
            if (c0 && c1) addTouch(*c0, *c1, false, toGlm(pt.getPositionWorldOnB()), toGlm(pt.m_normalWorldOnB));
        }
    }
    if (hasSensors_) {
        // Bounds and pairs as they are after the step, so overlaps are exact to this step.
        dynamics_->updateAabbs();
        dynamics_->computeOverlappingPairs();
        btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
        PairTest test;
        for (int i = 0; i < pairs.size(); ++i) {
            auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            const Proxy* p0 = proxyOf(o0);
            const Proxy* p1 = proxyOf(o1);
            if (!p0 || !p1) continue;
            // Solid pairs with a dynamic side were taken from the manifolds above and are skipped.
            // A kinematic body against a static collider is tested here, as is any pair with a
            // trigger.
            if (!(p0->trigger || p1->trigger || (p0->kind != Kind::Dynamic && p1->kind != Kind::Dynamic))) continue;
            test.hits.clear();
            dynamics_->contactPairTest(o0, o1, test);
            for (const auto& h : test.hits) {
                auto* c0 = const_cast<ColliderEntry*>(h.c0);
                auto* c1 = const_cast<ColliderEntry*>(h.c1);
                addTouch(*c0, *c1, c0->triggerFlag || c1->triggerFlag, h.point, h.normalTowards0);
            }
        }
    }
    // Several contact points of one pair collapse into one Touch. The stable sort keeps them in
    // the order gathered, so a box resting on four points is reported with the first of them.
    std::stable_sort(current_.begin(), current_.end(), keyLess);
    current_.erase(std::unique(current_.begin(), current_.end(), sameKeys), current_.end());
}

bool Simulation::isTriggerTouching(const Object& receiver, const Collider& other) const {
    const ColliderEntry* oe = collider(other.physicsKey_);
    if (!oe) return false;
    // This reads the touches of the last dispatched step, so it doesn't test the overlap afresh.
    // The receiver matches as the collider's object or its body's object, the same two that
    // dispatchEvents notifies.
    for (const Touch& t : touching_) {
        if (!t.trigger || (t.a != oe->key && t.b != oe->key)) continue;
        const ColliderEntry* pe = collider(t.a == oe->key ? t.b : t.a);
        const Collider* pc = pe ? pe->collider.get() : nullptr;
        if (!pc) continue;
        if (&pc->object() == &receiver) return true;
        if (pe->body)
            if (const Rigidbody* rb = pe->body->rigidbody.get(); rb && &rb->object() == &receiver) return true;
    }
    return false;
}

void Simulation::dispatchEvents() {
    // Compare with the previous step (both sorted by keys).
    std::vector<PendingEvent> exits, enters, stays, collisions;
    size_t i = 0, k = 0;
    // Both lists are walked together. With (1,2) and (3,4) before and (3,4) and (5,6) now, (1,2)
    // exits, (3,4) is neither and (5,6) enters.
    while (i < touching_.size() || k < current_.size()) {
        if (k == current_.size() || (i < touching_.size() && keyLess(touching_[i], current_[k]))) {
            const Touch& t = touching_[i++];
            // Ends because a collider went away (or flipped, which renews its key) are silent.
            if (t.trigger && collider(t.a) && collider(t.b)) exits.push_back({EventKind::TriggerExit, t});
        } else if (i == touching_.size() || keyLess(current_[k], touching_[i])) {
            const Touch& t = current_[k++];
            if (t.trigger) enters.push_back({EventKind::TriggerEnter, t});
            else collisions.push_back({EventKind::CollisionEnter, t});
        } else {
            ++i;
            ++k;
        }
    }
    // Stays are made from the whole current list, so a new trigger overlap gets its enter and its
    // first stay in the same step.
    for (const Touch& t : current_)
        if (t.trigger) stays.push_back({EventKind::TriggerStay, t});
    // The swap comes before the hooks, so isTriggerTouching called from one already sees this
    // step's touches.
    touching_.swap(current_);

    std::vector<PendingEvent> events;
    events.reserve(exits.size() + enters.size() + stays.size() + collisions.size());
    // Hooks run by kind over all pairs: exits, enters, stays, then collisions. The events hold
    // copies of the touches, so they don't depend on the lists while hooks run.
    for (auto* list : {&exits, &enters, &stays, &collisions}) events.insert(events.end(), list->begin(), list->end());
    if (events.empty()) return;

    dispatching_ = true;
    std::vector<Ref<Component>> receivers;
    for (const PendingEvent& ev : events) {
        // Each event is delivered once from either side: first to the owner of a with b as the
        // other, then the reverse.
        for (int side = 0; side < 2 && !abandoned_; ++side) {
            const uint64_t selfKey = side == 0 ? ev.touch.a : ev.touch.b;
            const uint64_t otherKey = side == 0 ? ev.touch.b : ev.touch.a;
            // Both colliders must still be there under the same keys (not switched off or flipped).
            auto live = [&](uint64_t key) -> Collider* {
                const ColliderEntry* e = collider(key);
                Collider* c = e ? e->collider.get() : nullptr;
                return c && c->isActiveAndEnabled() ? c : nullptr;
            };
            if (!live(selfKey) || !live(otherKey)) break;
            receivers.clear();
            const Object* own = &collider(selfKey)->collider->object();
            // Receivers are collected as Refs before the first hook runs, because a hook may add
            // or destroy components. The collider's own object comes first, then its body's object
            // if that is a different one.
            for (auto& comp : own->components()) receivers.emplace_back(comp.get());
            if (const BodyEntry* b = collider(selfKey)->body)
                if (const Rigidbody* rb = b->rigidbody.get(); rb && &rb->object() != own)
                    for (auto& comp : rb->object().components()) receivers.emplace_back(comp.get());
            for (const Ref<Component>& r : receivers) {
                Component* comp = r.get();
                if (!comp || !comp->isActiveAndEnabled()) continue;
                // The previous hook may have switched off either collider, so both are looked up
                // again for every receiver.
                Collider* self = live(selfKey);
                Collider* other = live(otherKey);
                if (!self || !other) break;
                const char* hook = "";
                try {
                    switch (ev.kind) {
                    case EventKind::TriggerExit: hook = "onTriggerExit"; comp->onTriggerExit(*other); break;
                    case EventKind::TriggerEnter: hook = "onTriggerEnter"; comp->onTriggerEnter(*other); break;
                    case EventKind::TriggerStay: hook = "onTriggerStay"; comp->onTriggerStay(*other); break;
                    case EventKind::CollisionEnter: {
                        hook = "onCollisionEnter";
                        Collision c;
                        c.collider = other;
                        const ColliderEntry* oe = collider(otherKey);
                        c.rigidbody = oe->body ? oe->body->rigidbody.get() : nullptr;
                        c.point = ev.touch.point;
                        // The stored normal points towards a, so negating it for side 1 makes it
                        // point towards the receiving collider on both sides.
                        c.normal = side == 0 ? ev.touch.normal : -ev.touch.normal;
                        const glm::vec3 vSelf = side == 0 ? ev.touch.velocityA : ev.touch.velocityB;
                        const glm::vec3 vOther = side == 0 ? ev.touch.velocityB : ev.touch.velocityA;
                        // Seen from the receiver: falling at (0, -3, 0) onto a static collider
                        // gives (0, 3, 0).
                        c.relativeVelocity = vOther - vSelf;
                        comp->onCollisionEnter(c);
                        break;
                    }
                    }
                } catch (const std::exception& e) {
                    // The hook may have destroyed its own component before throwing, so the Ref is
                    // read again and the hook name alone is reported if it is gone. The remaining
                    // receivers still get the event.
                    Component* still = r.get();
                    world_.reportError(still ? still->object().path() + " " + still->typeName() + "." + hook : std::string(hook), e);
                }
                // A hook can lead to abandoned_ being set, so it is tested after each one, and no
                // further hook runs once it is.
                if (abandoned_) break;
            }
        }
        if (abandoned_) break;
    }
    dispatching_ = false;
}

}  // namespace eng::physics_detail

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

bool keyLess(const Touch& x, const Touch& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
bool sameKeys(const Touch& x, const Touch& y) { return x.a == y.a && x.b == y.b; }

enum class EventKind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };

struct PendingEvent {
    EventKind kind;
    Touch touch;
};

HookMask hookOf(EventKind k) {
    switch (k) {
    case EventKind::TriggerExit: return kHookTriggerExit;
    case EventKind::TriggerEnter: return kHookTriggerEnter;
    case EventKind::TriggerStay: return kHookTriggerStay;
    case EventKind::CollisionEnter: return kHookCollisionEnter;
    }
    return kAllHooks;
}

}  // namespace

glm::vec3 Simulation::velocityOf(const ColliderEntry& c) const {
    const BodyEntry* b = c.body;
    if (!b || !b->body) return glm::vec3(0.f);
    return b->kind == Kind::Kinematic ? toGlm(b->body->getLinearVelocity()) : b->stepVelocity;
}

void Simulation::addTouch(ColliderEntry& c0, ColliderEntry& c1, bool trigger, glm::vec3 point, glm::vec3 normalTowards0) {
    if (!layersCollide(c0.layer, c1.layer)) return;
    Touch t;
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
    // Bullet's pairs: solids with a dynamic side, reported when a side listens.
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderEntry* c0 = colliderAt(m->getBody0(), pt.m_index0);
            ColliderEntry* c1 = colliderAt(m->getBody1(), pt.m_index1);
            if (c0 && c1 && ((c0->listens | c1->listens) & kHookCollisionEnter))
                addTouch(*c0, *c1, false, toGlm(pt.getPositionWorldOnB()), toGlm(pt.m_normalWorldOnB));
        }
    }
    gatherTreePairs();
    std::stable_sort(current_.begin(), current_.end(), keyLess);
    current_.erase(std::unique(current_.begin(), current_.end(), sameKeys), current_.end());
}

void Simulation::gatherTreePairs() {
    candidates_.clear();
    pairTests_ = 0;
    LayerMask masks[32];
    for (int l = 0; l < 32; ++l) masks[l] = owner_.collisionMaskOf(l);
    trees_.triggerPairs(masks, candidates_);
    // Solids without a dynamic side: only around those that listen for collisions.
    std::vector<ColliderEntry*> near;
    for (ColliderEntry* l : solidListeners_) {
        near.clear();
        trees_.query(l->lo, l->hi, masks[l->layer], false, true, near);
        for (ColliderEntry* other : near)
            if (other != l && !(other->body && other->body->kind == Kind::Dynamic) && (l->body || other->body))
                candidates_.emplace_back(l, other);
    }
    for (auto [x, y] : candidates_) {
        if (x == y || x->owner == y->owner || !x->placed || !y->placed) continue;
        const bool trigger = x->triggerFlag || y->triggerFlag;
        if (!((x->listens | y->listens) & (trigger ? kHookTriggers : kHookCollisionEnter))) continue;
        if (!TestAabbAgainstAabb2(x->lo, x->hi, y->lo, y->hi)) continue;
        ColliderEntry* a = x->key < y->key ? x : y;
        ColliderEntry* b = a == x ? y : x;
        ++pairTests_;
        // A trigger's callbacks carry no contact point: plain geometry answers for simple shapes.
        if (const std::optional<bool> plain = trigger ? primitiveTouching(viewOf(*a), viewOf(*b)) : std::nullopt) {
            if (*plain) addTouch(*a, *b, true, glm::vec3(0.f), glm::vec3(0.f));
            continue;
        }
        if (auto hit = pairs_->test(*a, *b, stepCount_)) addTouch(*a, *b, trigger, hit->point, hit->normalTowardsA);
    }
    pairs_->sweep(stepCount_);
}

bool Simulation::isTriggerTouching(const Object& receiver, const Collider& other) {
    const ColliderEntry* oe = collider(other.physicsKey_);
    if (!oe) return false;
    auto reaches = [&](const ColliderEntry& pe) {
        const Collider* pc = pe.collider.get();
        if (!pc) return false;
        if (&pc->object() == &receiver) return true;
        const Rigidbody* rb = pe.body ? pe.body->rigidbody.get() : nullptr;
        return rb && &rb->object() == &receiver;
    };
    for (const Touch& t : touching_) {
        if (!t.trigger || (t.a != oe->key && t.b != oe->key)) continue;
        if (const ColliderEntry* pe = collider(t.a == oe->key ? t.b : t.a); pe && reaches(*pe)) return true;
    }
    if (!oe->placed || (oe->listens & kHookTriggers)) return false;
    // A pair neither side listens to is not followed from step to step: test it now.
    std::vector<const ColliderEntry*> mine;
    for (Collider* c : receiver.getComponents<Collider>())
        if (const ColliderEntry* pe = collider(c->physicsKey_)) mine.push_back(pe);
    if (const Rigidbody* rb = receiver.getComponent<Rigidbody>())
        if (const BodyEntry* be = body(rb->physicsKey_)) {
            mine.insert(mine.end(), be->solids.begin(), be->solids.end());
            mine.insert(mine.end(), be->triggers.begin(), be->triggers.end());
        }
    for (const ColliderEntry* pe : mine) {
        if (pe == oe || !pe->placed || (pe->listens & kHookTriggers) || !reaches(*pe)) continue;
        if (!(pe->triggerFlag || oe->triggerFlag) || pe->owner == oe->owner || !layersCollide(pe->layer, oe->layer)) continue;
        if (TestAabbAgainstAabb2(pe->lo, pe->hi, oe->lo, oe->hi) && pairs_->touching(viewOf(*pe), viewOf(*oe))) return true;
    }
    return false;
}

void Simulation::dispatchEvents() {
    // Compare with the previous step (both sorted by keys).
    std::vector<PendingEvent> exits, enters, stays, collisions;
    size_t i = 0, k = 0;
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
    for (const Touch& t : current_)
        if (t.trigger) stays.push_back({EventKind::TriggerStay, t});
    touching_.swap(current_);

    std::vector<PendingEvent> events;
    events.reserve(exits.size() + enters.size() + stays.size() + collisions.size());
    for (auto* list : {&exits, &enters, &stays, &collisions}) events.insert(events.end(), list->begin(), list->end());
    if (events.empty()) return;

    dispatching_ = true;
    // The receivers of the side last looked through: a collider inside many others (the hero among
    // the enemies' sight volumes) is on one side of a run of events, and its components are looked
    // through once for the run, again only when a callback changed them.
    struct Receivers {
        uint64_t key = 0;
        HookMask hook = 0;
        ComponentsSeen own, body;
        std::vector<Ref<Component>> list;
    } last;
    for (const PendingEvent& ev : events) {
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
            const HookMask hook = hookOf(ev.kind);
            const ColliderEntry& selfEntry = *collider(selfKey);
            const Object* own = &selfEntry.collider->object();
            const Rigidbody* rb = selfEntry.body ? selfEntry.body->rigidbody.get() : nullptr;
            const Object* bodyObject = rb && &rb->object() != own ? &rb->object() : nullptr;
            const ComponentsSeen ownNow = componentsOf(*own), bodyNow = bodyObject ? componentsOf(*bodyObject) : ComponentsSeen{};
            // Nobody on this side overrides the hook (and no callback gave its objects new components).
            if (!(selfEntry.listens & hook) && ownNow == selfEntry.ownSeen && bodyNow == selfEntry.bodySeen) continue;
            if (last.key != selfKey || last.hook != hook || !(last.own == ownNow) || !(last.body == bodyNow)) {
                last.key = selfKey;
                last.hook = hook;
                last.own = ownNow;
                last.body = bodyNow;
                last.list.clear();
                for (auto& comp : own->components())
                    if (comp->overriddenHooks() & hook) last.list.emplace_back(comp.get());
                if (bodyObject)
                    for (auto& comp : bodyObject->components())
                        if (comp->overriddenHooks() & hook) last.list.emplace_back(comp.get());
            }
            const std::vector<Ref<Component>>& receivers = last.list;
            if (receivers.empty()) continue;
            for (const Ref<Component>& r : receivers) {
                Component* comp = r.get();
                if (!comp || !comp->isActiveAndEnabled()) continue;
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
                        c.normal = side == 0 ? ev.touch.normal : -ev.touch.normal;
                        const glm::vec3 vSelf = side == 0 ? ev.touch.velocityA : ev.touch.velocityB;
                        const glm::vec3 vOther = side == 0 ? ev.touch.velocityB : ev.touch.velocityA;
                        c.relativeVelocity = vOther - vSelf;
                        comp->onCollisionEnter(c);
                        break;
                    }
                    }
                } catch (const std::exception& e) {
                    Component* still = r.get();
                    world_.reportError(still ? still->object().path() + " " + still->typeName() + "." + hook : std::string(hook), e);
                }
                if (abandoned_) break;
            }
        }
        if (abandoned_) break;
    }
    dispatching_ = false;
}

}  // namespace eng::physics_detail

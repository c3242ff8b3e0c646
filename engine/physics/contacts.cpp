// Contacts: gathered after the step from Bullet's manifolds (solid pairs with a dynamic side) and
// from our own pair tests (everything else), compared with the previous step, then dispatched.
#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"

namespace eng::physics_detail {

namespace {

bool keyLess(const Touch& x, const Touch& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }

// Sorted by keys, of a pair found twice the first kept. The keys with each touch's place are sorted
// rather than the touches themselves (large, and mostly found in the same order step after step).
void sortTouches(std::vector<Touch>& touches) {
    struct Place {
        uint64_t a, b;
        uint32_t at;
    };
    std::vector<Place> order;
    order.reserve(touches.size());
    bool sorted = true;
    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch& t = touches[i];
        sorted = sorted && (i == 0 || keyLess(touches[i - 1], t));
        order.push_back({t.a, t.b, static_cast<uint32_t>(i)});
    }
    if (sorted) return;  // and no pair twice
    std::sort(order.begin(), order.end(), [](const Place& x, const Place& y) {
        return x.a != y.a ? x.a < y.a : x.b != y.b ? x.b < y.b : x.at < y.at;
    });
    std::vector<Touch> out;
    out.reserve(order.size());
    for (size_t k = 0; k < order.size(); ++k)
        if (k == 0 || order[k].a != order[k - 1].a || order[k].b != order[k - 1].b) out.push_back(touches[order[k].at]);
    touches.swap(out);
}

enum class EventKind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };

struct PendingEvent {
    EventKind kind;
    const Touch* touch;
    ColliderEntry* ends[2];  // a's and b's entries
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

constexpr HookMask kContactHooks = kHookTriggers | kHookCollisionEnter;

// The objects of the scene that gained a component overriding a trigger or collision hook since a
// dispatch began. Every collider's `listens` and receivers were counted when the step synced it, so
// they still tell for an object missing here: a component that overrides none of those hooks would
// be no receiver (and components leave objects only at the end of the frame). An object outside
// the scene is never vouched for.
class AddedComponents {
public:
    explicit AddedComponents(Scene* scene) : scene_(scene), mark_(scene ? scene->componentsRegistered() : 0) {}

    // The scene's count of registrations, with the additions up to it noted.
    uint64_t mark() {
        if (scene_ && scene_->componentsRegistered() != mark_) catchUp();
        return mark_;
    }
    // No object of the scene gained such a component since the dispatch began.
    bool none() { return scene_ && (mark(), added_.empty()); }
    // The mark at which o last gained such a component since the dispatch began: 0 for none.
    uint64_t lastAddedTo(const Object& o) {
        if (!scene_ || o.scene() != scene_) return UINT64_MAX;
        mark();
        if (added_.empty()) return 0;
        auto it = std::lower_bound(added_.begin(), added_.end(), &o, [](const auto& e, const Object* p) { return e.first < p; });
        return it != added_.end() && it->first == &o ? it->second : 0;
    }

private:
    void catchUp() {
        const uint64_t now = scene_->componentsRegistered();
        scene_->forEachComponentSince(mark_, [&](Component& c) {
            if (!(c.overriddenHooks() & kContactHooks)) return;
            const Object* o = &c.object();
            auto it = std::lower_bound(added_.begin(), added_.end(), o, [](const auto& e, const Object* p) { return e.first < p; });
            if (it != added_.end() && it->first == o) it->second = now;
            else added_.insert(it, {o, now});
        });
        mark_ = now;
    }

    Scene* scene_;
    uint64_t mark_;
    std::vector<std::pair<const Object*, uint64_t>> added_;  // by address
};

const Object* bodyObjectOf(const ColliderEntry& e, const Object& own) {
    const Rigidbody* rb = e.body ? e.body->rigidbody.get() : nullptr;
    return rb && &rb->object() != &own ? &rb->object() : nullptr;
}

// Neither of a side's objects gained such a component after `mark` (0: since the dispatch began).
bool unchangedSince(AddedComponents& added, uint64_t mark, const ColliderEntry& e, const Object& own) {
    if (added.none()) return true;
    const Object* bodyObject = bodyObjectOf(e, own);
    return added.lastAddedTo(own) <= mark && (!bodyObject || added.lastAddedTo(*bodyObject) <= mark);
}

// A collider's receivers, kept from step to step: the step's sync names the lists its objects have
// now (`ownSeen`, `bodySeen`), and a callback's additions are seen through `added`.
const std::vector<Ref<Component>>& receiversOf(ColliderEntry& e, const Object& own, AddedComponents& added) {
    if (e.receiversKnown && e.body == e.link && e.receiversOwn == e.ownSeen && e.receiversBody == e.bodySeen &&
        unchangedSince(added, e.receiversMark, e, own))
        return e.receivers;
    e.receivers.clear();
    for (const auto& comp : own.components())
        if (comp->overriddenHooks() & kContactHooks) e.receivers.emplace_back(comp.get());
    if (const Object* bodyObject = bodyObjectOf(e, own))
        for (const auto& comp : bodyObject->components())
            if (comp->overriddenHooks() & kContactHooks) e.receivers.emplace_back(comp.get());
    e.receiversOwn = e.ownSeen;
    e.receiversBody = e.bodySeen;
    e.receiversMark = added.mark();
    e.receiversKnown = e.body == e.link;  // otherwise the seen lists name another body's object
    return e.receivers;
}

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
    const bool flip = c1.key < c0.key;
    t.a = flip ? c1.key : c0.key;
    t.b = flip ? c0.key : c1.key;
    t.trigger = trigger;
    t.point = point;
    t.normal = flip ? -normalTowards0 : normalTowards0;
    t.velocityA = velocityOf(flip ? c1 : c0);
    t.velocityB = velocityOf(flip ? c0 : c1);
    t.entryA = flip ? &c1 : &c0;
    t.entryB = flip ? &c0 : &c1;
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
    sortTouches(current_);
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
    touching_.swap(current_);
    const std::vector<Touch>& before = current_;
    const std::vector<Touch>& now = touching_;
    // Compare with the previous step (both sorted by keys). The previous step's entries may have
    // been freed since: its touches are looked up by key.
    std::vector<PendingEvent> exits, enters, collisions;
    size_t i = 0, k = 0;
    while (i < before.size() || k < now.size()) {
        if (k == now.size() || (i < before.size() && keyLess(before[i], now[k]))) {
            const Touch& t = before[i++];
            // Ends because a collider went away (or flipped, which renews its key) are silent.
            if (!t.trigger) continue;
            ColliderEntry* a = collider(t.a);
            ColliderEntry* b = a ? collider(t.b) : nullptr;
            if (b) exits.push_back({EventKind::TriggerExit, &t, {a, b}});
        } else if (i == before.size() || keyLess(now[k], before[i])) {
            const Touch& t = now[k++];
            if (t.trigger) enters.push_back({EventKind::TriggerEnter, &t, {t.entryA, t.entryB}});
            else collisions.push_back({EventKind::CollisionEnter, &t, {t.entryA, t.entryB}});
        } else {
            ++i;
            ++k;
        }
    }
    std::vector<PendingEvent> events;
    events.reserve(exits.size() + enters.size() + now.size() + collisions.size());
    events.insert(events.end(), exits.begin(), exits.end());
    events.insert(events.end(), enters.begin(), enters.end());
    for (const Touch& t : now)
        if (t.trigger) events.push_back({EventKind::TriggerStay, &t, {t.entryA, t.entryB}});
    events.insert(events.end(), collisions.begin(), collisions.end());
    if (events.empty()) return;

    dispatching_ = true;
    // Entries are freed only at the start of a step, so an event's entries stay readable for the
    // whole dispatch; a collider still takes part only while its entry keeps the event's key (not
    // removed, not flipped) and it is active and enabled.
    auto live = [](const ColliderEntry* e, uint64_t key) -> Collider* {
        Collider* c = !e->dead && e->key == key ? e->collider.get() : nullptr;
        return c && c->isActiveAndEnabled() ? c : nullptr;
    };
    AddedComponents added(world_.activeScene());
    for (const PendingEvent& ev : events) {
        const Touch& touch = *ev.touch;
        const uint64_t keys[2] = {touch.a, touch.b};
        for (int side = 0; side < 2 && !abandoned_; ++side) {
            ColliderEntry& selfEntry = *ev.ends[side];
            const ColliderEntry& otherEntry = *ev.ends[1 - side];
            const uint64_t selfKey = keys[side], otherKey = keys[1 - side];
            const HookMask hook = hookOf(ev.kind);
            // Nobody on this side overrides the hook, and no callback has added a component since
            // the step counted them: nothing to look at (every live collider is on an object of the scene).
            if (!(selfEntry.listens & hook) && selfEntry.body == selfEntry.link && added.none()) continue;
            // Both colliders must still be there under the same keys (not switched off or flipped).
            Collider* selfCollider = live(&selfEntry, selfKey);
            if (!selfCollider || !live(&otherEntry, otherKey)) break;
            const Object& own = selfCollider->object();
            if (!(selfEntry.listens & hook)) {
                if (selfEntry.body == selfEntry.link && unchangedSince(added, 0, selfEntry, own)) continue;
                const Object* bodyObject = bodyObjectOf(selfEntry, own);
                if (componentsOf(own) == selfEntry.ownSeen &&
                    (bodyObject ? componentsOf(*bodyObject) : ComponentsSeen{}) == selfEntry.bodySeen)
                    continue;
            }
            for (const Ref<Component>& r : receiversOf(selfEntry, own, added)) {
                Component* comp = r.get();
                if (!comp || !(comp->overriddenHooks() & hook) || !comp->isActiveAndEnabled()) continue;
                Collider* self = live(&selfEntry, selfKey);
                Collider* other = live(&otherEntry, otherKey);
                if (!self || !other) break;
                const char* hookName = "";
                try {
                    switch (ev.kind) {
                    case EventKind::TriggerExit: hookName = "onTriggerExit"; comp->onTriggerExit(*other); break;
                    case EventKind::TriggerEnter: hookName = "onTriggerEnter"; comp->onTriggerEnter(*other); break;
                    case EventKind::TriggerStay: hookName = "onTriggerStay"; comp->onTriggerStay(*other); break;
                    case EventKind::CollisionEnter: {
                        hookName = "onCollisionEnter";
                        Collision c;
                        c.collider = other;
                        c.rigidbody = otherEntry.body ? otherEntry.body->rigidbody.get() : nullptr;
                        c.point = touch.point;
                        c.normal = side == 0 ? touch.normal : -touch.normal;
                        const glm::vec3 vSelf = side == 0 ? touch.velocityA : touch.velocityB;
                        const glm::vec3 vOther = side == 0 ? touch.velocityB : touch.velocityA;
                        c.relativeVelocity = vOther - vSelf;
                        comp->onCollisionEnter(c);
                        break;
                    }
                    }
                } catch (const std::exception& e) {
                    Component* still = r.get();
                    world_.reportError(still ? still->object().path() + " " + still->typeName() + "." + hookName : std::string(hookName), e);
                }
                if (abandoned_) break;
            }
        }
        if (abandoned_) break;
    }
    dispatching_ = false;
}

}  // namespace eng::physics_detail

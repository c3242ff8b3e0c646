/*
 * Keeps a scene's object tree and drives its components through creation, start, per-frame hooks
 * and destruction. roots_ owns the objects, while components_ and the three hook lists hold raw
 * pointers in registration order, so entries must leave those lists before their components are
 * freed. A tree that comes in through attach, instantiate or adoption is linked, given its active
 * flags and enlisted before its creation hooks run. The start and destroy queues hold handles
 * instead, so an entry whose target is already gone is skipped when its turn comes.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/clone.h"
#include "engine/core/component.h"
#include "engine/core/hooks.h"
#include "engine/core/world.h"
#include "engine/sequence/sequence.h"

namespace eng {

namespace {
// Incremented before use, so the first scene gets id 1 and the 0 a fresh SceneWatch holds matches
// no scene.
std::uint64_t nextSceneId = 0;
}

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(world), name_(std::move(name)), buildIndex_(buildIndex), id_(++nextSceneId) {}

Scene::~Scene() {
    // Whatever was not unloaded goes without hooks.
    components_.clear();
    roots_.clear();
}


Object* Scene::createObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(std::move(name));
    Object* raw = o.get();
    raw->scene_ = this;
    if (parent) {
        raw->parent_ = parent;
        // With no components there are no hooks to run, so copying the parent's flag is enough.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    return raw;
}

Object* Scene::attach(std::unique_ptr<Object> tree, Object* parent) {
    Object* raw = tree.get();
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(tree));
    else roots_.push_back(std::move(tree));
    // markDirty() returns at once on a dirty transform. Clearing the flag first forces the walk,
    // so the whole tree recomputes its world placement under the new parent.
    raw->transform_.dirty_ = false;
    raw->transform_.markDirty();
    setActiveFlags(*raw, parent ? parent->activeInHierarchy_ : true, this);
    registerComponents(*raw);
    creationPass(*raw);
    return raw;
}

// An object is active only if it and its whole chain above are: with the parent off, a child whose
// activeSelf_ is true still gets false.
void Scene::setActiveFlags(Object& o, bool parentActive, Scene* s) {
    o.scene_ = s;
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
    for (auto& c : o.children_) setActiveFlags(*c, o.activeInHierarchy_, s);
}

void Scene::adoptWithoutHooks(std::unique_ptr<Object> root) {
    Object* raw = root.get();
    raw->parent_ = nullptr;
    roots_.push_back(std::move(root));
    setActiveFlags(*raw, true, this);
    registerComponents(*raw);
}

// Indexes and rereads the size each turn, because creation hooks may add roots and reallocate the
// vector.
void Scene::runCreation() {
    for (size_t i = 0; i < roots_.size(); ++i) creationPass(*roots_[i]);
}

// An object's own components come before its children's, which makes registration order depth
// first.
void Scene::registerComponents(Object& o) {
    for (auto& c : o.components_) enlist(c.get());
    for (auto& ch : o.children_) registerComponents(*ch);
}

void Scene::enlist(Component* c) {
    components_.push_back(c);
    // Numbers start at 1, so a mark of 0 lies before every component.
    c->registration_ = ++registrations_;
    if (c->hooks_ & kHookUpdate) updaters_.push_back(c);
    if (c->hooks_ & kHookLateUpdate) lateUpdaters_.push_back(c);
    if (c->hooks_ & kHookFixedUpdate) fixedUpdaters_.push_back(c);
}

// Registrations grow along the list (compaction keeps the order), so the new ones are its tail.
size_t Scene::firstRegisteredAfter(std::uint64_t mark) const {
    // Walks back from the end, so the cost follows the number of new components. With
    // registrations 3, 5, 8, 9 and mark 5 it stops at index 2, the entry numbered 8.
    size_t i = components_.size();
    while (i > 0 && components_[i - 1]->registration_ > mark) --i;
    return i;
}

bool Scene::isDestroyed(const Component& c) { return c.destroyed_; }

size_t Scene::hookListSize(HookMask hook) const {
    switch (hook) {
        case kHookUpdate: return updaters_.size();
        case kHookLateUpdate: return lateUpdaters_.size();
        case kHookFixedUpdate: return fixedUpdaters_.size();
        default: return 0;
    }
}

void Scene::creationPass(Object& o) {
    // An inactive object ends the descent, since everything below it is inactive in the hierarchy
    // too.
    if (!o.activeInHierarchy_ || o.destroying_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        c->ensureCreated();
        c->reconcile();
    }
    for (size_t i = 0; i < o.children_.size(); ++i) creationPass(*o.children_[i]);
}

Object* Scene::instantiate(const Object& source, glm::vec3 position, glm::quat rotation, Object* parent) {
    auto tree = cloneTree(source);
    Object* raw = tree.get();
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(tree));
    else roots_.push_back(std::move(tree));
    setActiveFlags(*raw, parent ? parent->activeInHierarchy_ : true, this);
    raw->transform_.dirty_ = false;
    raw->transform_.markDirty();
    // The position and rotation are world values, so the parent link must already be in place for
    // the conversion to local ones. They are set before creationPass so that creation hooks see
    // the final placement.
    raw->transform_.setPosition(position);
    raw->transform_.setRotation(rotation);
    registerComponents(*raw);
    creationPass(*raw);
    return raw;
}

Object* Scene::instantiate(const Object& source, Object* parent) { return attach(cloneTree(source), parent); }

// For "A/B/C" the root named "A" is looked up and "B/C" is passed to its own find. The first root
// with a matching name decides the result, even when the rest of the path is not found under it.
Object* Scene::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name() == first) return slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
    return nullptr;
}

static Object* findByNameIn(Object& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (auto& c : o.children())
        if (auto* f = findByNameIn(*c, name)) return f;
    return nullptr;
}

Object* Scene::findByName(std::string_view name) const {
    for (auto& r : roots_)
        if (auto* f = findByNameIn(*r, name)) return f;
    return nullptr;
}

// Hands ownership to the caller, who frees the object by dropping the result; gives nullptr when o
// is not a root.
std::unique_ptr<Object> Scene::takeRoot(Object* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == o; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

// Frame passes ---------------------------------------------------------------------------------

void Scene::queueStart(Component* c) {
    // startQueued_ keeps a component from being queued twice, and started_ limits onStart to one
    // run in its life.
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    pendingStarts_.push_back(c->handle());
}

void Scene::runStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<HandleId> batch;
        // Swapping empties the queue before any hook runs, so starts queued by an onStart form a
        // new batch, handled in this same call.
        batch.swap(pendingStarts_);
        for (HandleId h : batch) {
            auto* c = static_cast<Component*>(componentPool().get(h));
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;  // queued again at its next enabling
            // Set before the hook, so that queueStart ignores the component if onStart causes it
            // to be queued again.
            c->started_ = true;
            runHook(*c, "onStart", &Component::onStart);
        }
    }
}

template <class F>
void Scene::forEachLive(const std::vector<Component*>& list, F&& f) {
    // Components added during the pass wait for the next one. Lists shrink only at the frame's
    // end (compact), never during a pass.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        // Indexed afresh each turn, as a hook that adds components can reallocate the list.
        Component* c = list[i];
        if (c->live_ && c->started_ && !c->destroyed_) f(*c);
    }
}

void Scene::runFixedUpdate() {
    forEachLive(fixedUpdaters_, [](Component& c) { runHook(c, "onFixedUpdate", &Component::onFixedUpdate); });
}
void Scene::runUpdate() { forEachLive(updaters_, [](Component& c) { runHook(c, "onUpdate", &Component::onUpdate); }); }
void Scene::runLateUpdate() {
    forEachLive(lateUpdaters_, [](Component& c) { runHook(c, "onLateUpdate", &Component::onLateUpdate); });
}

// Destruction ------------------------------------------------------------------------------------

void Scene::queueDestroy(Object* o, double due) {
    for (auto& d : destroys_)
        if (d.object == o->handle()) {
            // The earliest request wins: due 5.0 followed by 2.0 gives 2.0, and a later 9.0
            // changes nothing.
            d.due = std::min(d.due, due);
            return;
        }
    // The component handle stays null; processDestroys tells the two kinds of entry apart by which
    // handle is set.
    destroys_.push_back({o->handle(), {}, due});
}

void Scene::queueDestroy(Component* c, double due) {
    for (auto& d : destroys_)
        if (d.component == c->handle()) {
            d.due = std::min(d.due, due);
            return;
        }
    destroys_.push_back({{}, c->handle(), due});
}

// Runs over the whole subtree before destroySubtreeHooks, so each onDisable comes ahead of the
// first onDestroy. live_ is cleared before the hook, so a nested call does not run it again.
void Scene::disableSubtree(Object& o) {
    o.destroying_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->live_) {
            c->live_ = false;
            runHook(*c, "onDisable", &Component::onDisable);
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) disableSubtree(*o.children_[i]);
}

void Scene::destroySubtreeHooks(Object& o, SequenceScheduler& seq, std::uint64_t& firstRemoved) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        firstRemoved = std::min(firstRemoved, c->registration_);
        if (c->startedSequences_) seq.stopOwnedBy(c->handle());  // a scan of every running sequence
        // A component that was never created, such as one on an object that was never active, gets
        // no onDestroy.
        if (c->created_) runHook(*c, "onDestroy", &Component::onDestroy);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) destroySubtreeHooks(*o.children_[i], seq, firstRemoved);
}

void Scene::destroyNow(Object* o) {
    // Stops a second destruction when a hook of this subtree asks for it again.
    if (o->destroying_) return;
    disableSubtree(*o);
    destroySubtreeHooks(*o, world_.sequences(), firstRemoved_);
    hasRemovedComponents_ = true;
    // Must come before the object is freed, because compact() reads destroyed_ through the raw
    // pointers in the lists.
    compact();
    std::unique_ptr<Object> owned;
    if (Object* p = o->parent_) {
        auto it = std::find_if(p->children_.begin(), p->children_.end(), [&](auto& c) { return c.get() == o; });
        if (it != p->children_.end()) {
            owned = std::move(*it);
            p->children_.erase(it);
        }
    } else {
        owned = takeRoot(o);
    }
    owned.reset();
}

// Follows the same order as for an object: disable, stop sequences, onDestroy, leave the lists,
// then free. destroying_ turns away a repeated call from the component's own hooks.
void Scene::destroyNow(Component* c) {
    if (c->destroyed_ || c->destroying_) return;
    c->destroying_ = true;
    if (c->live_) {
        c->live_ = false;
        runHook(*c, "onDisable", &Component::onDisable);
    }
    c->destroyed_ = true;
    firstRemoved_ = std::min(firstRemoved_, c->registration_);
    if (c->startedSequences_) world_.sequences().stopOwnedBy(c->handle());
    if (c->created_) runHook(*c, "onDestroy", &Component::onDestroy);
    hasRemovedComponents_ = true;
    compact();
    auto& list = c->object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        ++c->object_->componentsRevision_;
        list.erase(it);  // frees c
    }
}

void Scene::compact() {
    if (!hasRemovedComponents_) return;
    auto gone = [](Component* c) { return c->destroyed_; };
    // Every list keeps registration order, so what was removed lies in each list's tail from the
    // earliest removed registration: a short arrow's life does not walk the whole scene.
    auto before = [](const Component* c, std::uint64_t registration) { return c->registration_ < registration; };
    // With registrations 1 to 6, of which 4 and 6 are destroyed, firstRemoved_ is 4: the search
    // starts at 4, entry 5 moves down and 1 to 3 are not touched. remove_if keeps the order that
    // the binary search relies on.
    for (auto* list : {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_}) {
        const auto from = std::lower_bound(list->begin(), list->end(), firstRemoved_, before);
        list->erase(std::remove_if(from, list->end(), gone), list->end());
    }
    hasRemovedComponents_ = false;
    // The largest value lets the next removal's std::min take its own registration.
    firstRemoved_ = UINT64_MAX;
}

// Due entries leave destroys_ before any hook runs, as hooks may queue more. The outer loop then
// repeats, so a destroy queued by onDestroy with a due time already reached happens in this same
// call.
void Scene::processDestroys(double now) {
    for (;;) {
        std::vector<PendingDestroy> due;
        for (size_t i = 0; i < destroys_.size();) {
            if (destroys_[i].due <= now) {
                due.push_back(destroys_[i]);
                destroys_.erase(destroys_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        if (due.empty()) return;
        for (auto& d : due) {
            if (!d.object.isNull()) {
                // The lookup gives null when an earlier entry of this batch already took the
                // object along, for example with its parent.
                if (auto* o = static_cast<Object*>(objectPool().get(d.object))) destroyNow(o);
            } else if (auto* c = static_cast<Component*>(componentPool().get(d.component))) {
                destroyNow(c);
            }
        }
    }
}

void Scene::unload() {
    if (unloading_) return;
    unloading_ = true;
    // All roots are disabled before any is destroyed, so an onDestroy in one root finds no live
    // component in another that was there from the start.
    for (size_t i = 0; i < roots_.size(); ++i) disableSubtree(*roots_[i]);
    for (size_t i = 0; i < roots_.size(); ++i) destroySubtreeHooks(*roots_[i], world_.sequences(), firstRemoved_);
    // The raw pointers go before roots_.clear() frees the components behind them.
    for (auto* list : {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_}) list->clear();
    destroys_.clear();
    pendingStarts_.clear();
    roots_.clear();
}

}  // namespace eng

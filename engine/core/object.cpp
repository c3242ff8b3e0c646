/*
 * Holds the object tree together: ownership of children and components, activity that depends on
 * the ancestors, moves between parents, and lookup by path. Activity changes are made in two
 * steps, flags for the whole affected subtree first and component hooks after. Hooks run only for
 * objects in a scene; a detached tree just updates its flags. Destruction is handed to the scene's
 * queue.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

namespace eng {

const SourceLocation& SourceLocation::none() {
    static const SourceLocation empty;
    return empty;
}

std::string SourceLocation::text() const { return (pointer.empty() ? file : file + ": " + pointer) + placementText(); }

std::string SourceLocation::placementText() const {
    std::string t;
    // Walks outwards from the innermost placement. Two levels give " (placed at a.json:
    // /objects/2, placed at b.json: /objects/1)"; the empty string at the first step selects the
    // opening bracket.
    for (const SourceLocation* p = placedBy.get(); p; p = p->placedBy.get())
        t += (t.empty() ? " (placed at " : ", placed at ") + (p->pointer.empty() ? p->file : p->file + ": " + p->pointer);
    return t.empty() ? t : t + ")";
}

HandleId handleOf(const Object* o) { return o ? o->handle() : HandleId{}; }

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) { handle_ = objectPool().add(this); }

Object::~Object() {
    // Children and components go first so nothing of the subtree can reach this object half-freed.
    children_.clear();
    components_.clear();
    // Released last, so the object's handle still resolves while its children and components are
    // being destroyed.
    objectPool().remove(handle_);
}

std::string Object::path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

World* Object::world() const { return scene_ ? &scene_->world() : nullptr; }

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshActiveInHierarchy(bool parentActive) {
    // Every flag of the subtree changes first, then the hooks run: a component that looks for
    // components in its children from its creation or enable hook finds them active.
    std::vector<Object*> changed;
    collectActivityChange(parentActive, changed);
    if (!scene_) return;
    for (Object* o : changed) {
        if (o->destroying_) continue;
        // Indexed, with the size read again each time, because a hook may add a component to this
        // object and reallocate the vector.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // Creation is asked for separately because reconcile creates only enabled components,
            // while onCreate is also due for disabled ones on an active object.
            if (o->activeInHierarchy_) c->ensureCreated();
            c->reconcile();
        }
    }
}

void Object::collectActivityChange(bool parentActive, std::vector<Object*>& changed) {
    bool now = parentActive && activeSelf_;
    // An unchanged object ends the descent, since its children depend on nothing else above them.
    // An inactive object under a parent that turns active stays inactive, and so does its subtree.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (auto& c : children_) c->collectActivityChange(now, changed);
}

void Object::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::setParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && newParent->isDescendantOf(this)) return;  // would make a cycle
    if (newParent && newParent->scene_ != scene_) return;      // objects move between scenes only by cloning

    // Read before the move, because world values depend on the old parent.
    glm::vec3 worldPos = transform_.position();
    glm::quat worldRot = transform_.rotation();
    glm::vec3 worldScale = transform_.lossyScale();

    // Owns this object between the two lists; erasing the entry without moving it out first would
    // delete the object.
    std::unique_ptr<Object> self;
    auto take = [&](std::vector<std::unique_ptr<Object>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    };
    if (parent_) take(parent_->children_);
    else if (scene_) self = scene_->takeRoot(this);
    if (!self) return;  // a detached root is owned by whoever built it

    parent_ = newParent;
    if (newParent) newParent->children_.push_back(std::move(self));
    else scene_->roots_.push_back(std::move(self));

    transform_.dirty_ = false;
    transform_.markDirty();
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // World scale 6 under a parent of scale 2 gives local scale 3. The small lower bound
        // prevents a division by zero when the parent's scale is 0.
        glm::vec3 ps = newParent ? newParent->transform().lossyScale() : glm::vec3(1.f);
        transform_.setLocalScale(worldScale / glm::max(ps, glm::vec3(1e-6f)));
    }
    // The new parent may differ in activity from the old one, so enable or disable hooks can run
    // before setParent returns.
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Object::find(std::string_view relativePath) const {
    const Object* cur = this;
    while (!relativePath.empty()) {
        auto slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        // Empty parts are skipped, so "Body//Sword" finds the same object as "Body/Sword".
        if (part.empty() || part == ".") continue;
        const Object* next = nullptr;
        // Among children of the same name the first one wins, with no return to a later one if the
        // rest of the path fails.
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Object*>(cur);
}

bool Object::isRemoved(const Component* c) { return c->destroyed_; }

void Object::setOverriddenHooks(Component& c, HookMask hooks) { c.hooks_ = hooks; }

Component* Object::addComponent(const TypeInfo& type) {
    if (!type.createComponent) return nullptr;
    auto c = type.createComponent();
    Component* raw = c.get();
    adopt(std::move(c));
    return raw;
}

// Takes ownership and links the component before any hook can run. On an inactive object it is
// enlisted in the scene, but its creation waits until the object becomes active.
void Object::adopt(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    if (!raw->typeInfo_) raw->typeInfo_ = TypeRegistry::instance().find(std::type_index(typeid(*raw)));
    // A registered type's mask replaces the one addComponent<T> worked out; an unregistered type
    // keeps the mask it came with.
    if (raw->typeInfo_) raw->hooks_ = raw->typeInfo_->hooks;
    components_.push_back(std::move(c));
    ++componentsRevision_;
    if (scene_) {
        scene_->enlist(raw);
        if (activeInHierarchy_ && !destroying_) {
            raw->ensureCreated();
            raw->reconcile();
        }
    }
}

void Object::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->setSceneRecursive(s);
}

void Object::destroy(float delaySeconds) {
    if (!scene_) return;
    // The delay counts from the world's current time, and a negative one is treated as 0.
    scene_->queueDestroy(this, scene_->world().time().time() + std::max(0.f, delaySeconds));
}

}  // namespace eng

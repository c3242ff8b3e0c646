#pragma once
// An object of a scene: a name, an active flag, a layer, a transform, components and children.
// An object owns its components and its children. Objects built by a loader or a clone exist
// detached (no scene) until they are attached; detached objects, such as loaded templates, never
// run hooks.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/hook_mask.h"
#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class Component;
class Scene;
class World;
struct TypeInfo;

// Where an object or component was declared in a content file, so content checks can say where a
// problem is. A part of a template instance names the template file; `placedBy` is the placement
// that made the instance (itself placed by another when the template sits inside a template).
// The root of an instance is declared by its placement. Empty for what code made.
struct SourceLocation {
    std::string file;     // relative to the content folder
    std::string pointer;  // JSON pointer in the file
    std::shared_ptr<const SourceLocation> placedBy;

    bool empty() const { return file.empty(); }
    // "templates/enemy.json: /root/children/0 (placed at scenes/arena.json: /objects/2)"
    std::string text() const;
    // " (placed at scenes/arena.json: /objects/2)", innermost placement first; "" when none.
    std::string placementText() const;
    static const SourceLocation& none();
};

class Object {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // Path from the scene root (or template root), names joined by '/'.
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating enables the components of the subtree that became active (running their
    // creation hooks first if they never ran); deactivating disables them.
    void setActive(bool active);

    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31; other values are clamped

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Moves this object under newParent (nullptr: a root of its scene). keepWorld keeps the world
    // placement, otherwise the local values are kept.
    void setParent(Object* newParent, bool keepWorld = true);
    // Relative path lookup: "Body/Sword"; "" or "." is this object.
    Object* find(std::string_view relativePath) const;
    bool isDescendantOf(const Object* ancestor) const;

    Scene* scene() const { return scene_; }
    World* world() const;
    const SourceLocation& source() const { return source_ ? *source_ : SourceLocation::none(); }
    HandleId handle() const { return handle_; }
    ObjectRef ref() { return ObjectRef(this); }

    // Components -------------------------------------------------------------------------
    template <class T, class... A>
    T* addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        setOverriddenHooks(*raw, overriddenHooks<T>());
        adopt(std::move(c));
        return raw;
    }
    Component* addComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Moves on whenever a component is added to this object or removed from it.
    uint32_t componentsRevision() const { return componentsRevision_; }

    // Defined in component.h, which every caller includes through T's own header.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Depth first, this object first. includeInactive also searches inactive objects.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then up the parents.
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Deferred to the end of the frame (or `delaySeconds` of scaled time later); safe to repeat.
    void destroy(float delaySeconds = 0.f);
    bool isDestroying() const { return destroying_; }

private:
    friend class Scene;
    friend class Cloner;
    friend class Component;
    friend class World;
    friend class Content;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    static bool isRemoved(const Component* c);
    void adopt(std::unique_ptr<Component> c);
    static void setOverriddenHooks(Component& c, HookMask hooks);
    void refreshActiveInHierarchy(bool parentActive);
    void collectActivityChange(bool parentActive, std::vector<Object*>& changed);
    void setSceneRecursive(Scene* s);

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    int layer_ = 0;
    uint32_t componentsRevision_ = 0;
    Transform transform_;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    HandleId handle_;
    std::shared_ptr<const SourceLocation> source_;  // shared with clones
};

}  // namespace eng

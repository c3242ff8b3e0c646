#pragma once
// A scene: the root objects, every attached component in creation order, the start queue and the
// destroy queue. The World runs one scene at a time. The frame and physics passes visit only the
// components whose type overrides their hook, each kept in its own list in creation order.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/hook_mask.h"
#include "engine/core/object.h"

namespace eng {

class World;
class Component;
class SequenceScheduler;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }  // -1 for scenes outside the build list

    // A new active root (or child) object with no components. Runs no hooks.
    Object* createObject(std::string name, Object* parent = nullptr);
    // Attaches a detached tree under parent (nullptr: as a root). Its local placement is kept.
    // The tree's creation and enable hooks run before this returns (depth first, in order);
    // onStart waits for the next start pass, so the caller can configure the objects first.
    Object* attach(std::unique_ptr<Object> tree, Object* parent = nullptr);
    // Clones a live or template object tree. References inside the tree point to the clone's own
    // parts; references outside stay.
    Object* instantiate(const Object& source, glm::vec3 position, glm::quat rotation, Object* parent = nullptr);
    Object* instantiate(const Object& source, Object* parent = nullptr);

    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    Object* find(std::string_view path) const;        // "Root/Child/Grandchild"
    Object* findByName(std::string_view name) const;  // first match, depth first

    // Engine side -----------------------------------------------------------------------------
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void processDestroys(double now);
    void unload();  // disable and destroy everything (the scene's end)
    void queueDestroy(Object* o, double due);
    void queueDestroy(Component* c, double due);
    void queueStart(Component* c);
    // Loading: roots are adopted first, then one creation pass runs over the whole scene in order.
    void adoptWithoutHooks(std::unique_ptr<Object> root);
    void runCreation();
    template <class F> void forEachComponent(F&& f) {
        for (size_t i = 0; i < components_.size(); ++i) f(*components_[i]);
    }
    size_t componentCount() const { return components_.size(); }
    // Components a pass of that hook (kHookUpdate, kHookLateUpdate, kHookFixedUpdate) visits:
    // those whose type overrides it, live or not.
    size_t hookListSize(HookMask hook) const;
    // Components ever added to the scene; unchanged means none has come since a look.
    std::uint64_t componentsRegistered() const { return registrations_; }
    // The components that joined after a look that read `mark` from componentsRegistered(), in
    // creation order, those destroyed since left out: a watcher catches up on what is new
    // without visiting the rest. Components added by `f` wait for the next look.
    template <class F> void forEachComponentSince(std::uint64_t mark, F&& f);
    // Different for every scene a process makes, so a watcher knows when the scene changed.
    std::uint64_t id() const { return id_; }
    bool unloading() const { return unloading_; }

private:
    friend class Object;
    friend class Component;
    void registerComponents(Object& o);
    void enlist(Component* c);
    size_t firstRegisteredAfter(std::uint64_t mark) const;
    static bool isDestroyed(const Component& c);
    void creationPass(Object& o);
    void destroyNow(Object* o);
    void destroyNow(Component* c);
    void finishDestroy(Object* o);
    std::unique_ptr<Object> takeRoot(Object* o);
    void compact();
    static void setActiveFlags(Object& o, bool parentActive, Scene* s);
    static void disableSubtree(Object& o);
    // Lowers `firstRemoved` to the earliest registration it destroys.
    static void destroySubtreeHooks(Object& o, SequenceScheduler& seq, std::uint64_t& firstRemoved);
    template <class F> static void forEachLive(const std::vector<Component*>& list, F&& f);

    World& world_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Component*> components_;
    // The members of components_ whose type overrides each pass's hook, in the same order.
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    bool hasRemovedComponents_ = false;
    std::uint64_t firstRemoved_ = UINT64_MAX;  // the earliest registration removed since the last compaction
    std::uint64_t registrations_ = 0;
    std::uint64_t id_;
    std::vector<HandleId> pendingStarts_;
    struct PendingDestroy {
        HandleId object;
        HandleId component;
        double due;
    };
    std::vector<PendingDestroy> destroys_;
    bool unloading_ = false;
};

template <class F>
void Scene::forEachComponentSince(std::uint64_t mark, F&& f) {
    for (size_t i = firstRegisteredAfter(mark), n = components_.size(); i < n; ++i)
        if (!isDestroyed(*components_[i])) f(*components_[i]);
}

}  // namespace eng

#pragma once
// The base of every component. The engine calls the hooks; see ARCHITECTURE.md for their order.
//
// Rules the engine keeps:
// - onCreate runs once, before any other hook of the component, when its object is first active
//   in an attached scene (even when another component enables it from its own onCreate).
// - onEnable / onDisable run synchronously inside setEnabled / Object::setActive, only on a real
//   change of "enabled and active in the hierarchy".
// - onStart runs once, before the component's first frame or physics step after its first enabling.
// - Frame and physics hooks run only while the component is enabled and its object is active.
// - onDestroy runs for created components when the object or component is really destroyed.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/hook_mask.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng {

class Collider;
struct Collision;
class Scene;
class World;
class Time;
class Sequence;
class SequenceHandle;
struct TypeInfo;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    Scene& scene() const;
    World& world() const;
    Time& time() const;
    HandleId handle() const { return handle_; }
    const TypeInfo* typeInfo() const { return typeInfo_; }
    std::string typeName() const;
    // Where the component was declared in a content file (see SourceLocation).
    const SourceLocation& source() const { return source_ ? *source_ : SourceLocation::none(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    bool isCreated() const { return created_; }
    bool isStarted() const { return started_; }
    // The frame and physics hooks this component's type overrides (kAllHooks when unknown).
    HookMask overriddenHooks() const { return hooks_; }

    template <class T> T* getComponent() const { return object_->getComponent<T>(); }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        return object_->getComponentInChildren<T>(includeInactive);
    }
    template <class T> T* getComponentInParent() const { return object_->getComponentInParent<T>(); }

    // Starts a timed sequence owned by this component. Its first step runs now, up to its first
    // wait. It keeps running while the component is disabled; it ends at its last step, when
    // stopped through the handle, when this component is destroyed or when the scene unloads.
    SequenceHandle startSequence(Sequence sequence);
    void stopAllSequences();

    // Removes this component at the end of the frame (after its disable and destroy hooks).
    void destroy(float delaySeconds = 0.f);
    bool isDestroying() const { return destroying_; }

    // Creation must run before anything else touches the component; callers that reach into a
    // component that may not be created yet can force it.
    void ensureCreated();

    // Hooks ---------------------------------------------------------------------------------
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onApplicationQuit() {}

    // An operation called by name: animation events and UI bindings. Returns false when this
    // component has no operation of that name. Types declare operations with their fields.
    bool invokeOperation(const std::string& name, const std::string& argument = {});

private:
    friend class Object;
    friend class Scene;
    friend class Cloner;
    friend class World;
    friend class TypeRegistry;
    friend class Content;
    friend struct ComponentAccess;
    friend struct ComponentTypeKeys;
    void reconcile();

    Object* object_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    HookMask hooks_ = kAllHooks;
    mutable uint32_t typeKey_ = 0;  // ComponentTypeKeys' number for the concrete type, 0 until asked
    uint64_t registration_ = 0;  // the scene's count of components when it joined, from 1
    HandleId handle_;
    bool enabled_ = true;
    bool live_ = false;       // what the hooks were last told: enabled and active
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyed_ = false;  // hooks finished; waiting to be freed
    bool startedSequences_ = false;  // whether the scheduler may hold sequences owned by it
    std::shared_ptr<const SourceLocation> source_;
};

// Whether a component is a T, learned once per concrete type and T: a component lookup is then
// a table read per component instead of a failed dynamic_cast over every component it passes.
// Game code runs on one thread, so the tables need no lock.
struct ComponentTypeKeys {
    // A small number for each concrete component type, from 1, given on first ask.
    static uint32_t keyOf(const Component& c) {
        if (c.typeKey_ == 0) c.typeKey_ = assign(c);
        return c.typeKey_;
    }
    template <class T>
    static bool isA(const Component& c) {
        const uint32_t key = keyOf(c);
        std::vector<uint8_t>& known = matches<T>;
        if (key < known.size() && known[key] != kUnknown) return known[key] == kYes;
        const bool yes = dynamic_cast<const T*>(&c) != nullptr;
        if (key >= known.size()) known.resize(key + 1, kUnknown);
        known[key] = yes ? kYes : kNo;
        return yes;
    }
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);  // an interface beside Component: a cross cast, taken only on a match
    }

private:
    static constexpr uint8_t kUnknown = 0, kYes = 1, kNo = 2;
    template <class T>
    static inline std::vector<uint8_t> matches;  // by key
    static uint32_t assign(const Component& c);
};

template <class T>
T* Object::getComponent() const {
    for (auto& c : components_)
        if (ComponentTypeKeys::isA<T>(*c) && !c->destroyed_) return ComponentTypeKeys::as<T>(c.get());
    return nullptr;
}
template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (ComponentTypeKeys::isA<T>(*c) && !c->destroyed_) out.push_back(ComponentTypeKeys::as<T>(c.get()));
    return out;
}

}  // namespace eng

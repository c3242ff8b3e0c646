#pragma once
// Ref<T>: a reference to an object, a component, or a component through an interface it
// implements. It reads as missing once the target is destroyed, so game code never reaches a
// destroyed object. operator-> on a missing target throws NullReferenceError instead of crashing.
#include <string>
#include <type_traits>

#include "engine/core/error.h"
#include "engine/core/handle.h"

namespace eng {

class Object;
class Component;
HandleId handleOf(const Object* o);
HandleId handleOf(const Component* c);
const char* describeRefTarget(const Object*);

template <class T>
class Ref {
public:
    static constexpr bool kIsObject = std::is_same_v<std::remove_const_t<T>, Object>;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { assign(target); }

    T* get() const {
        if constexpr (kIsObject) {
            return static_cast<T*>(objectPool().get(id_));
        } else {
            auto* c = static_cast<Component*>(componentPool().get(id_));
            if (!c) return nullptr;
            if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
            else return dynamic_cast<T*>(c);
        }
    }
    T* operator->() const {
        T* t = get();
        if (!t) throw NullReferenceError(missingMessage());
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool isMissing() const { return get() == nullptr; }
    HandleId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void assign(T* target) {
        if (!target) {
            id_ = {};
            return;
        }
        if constexpr (kIsObject || std::is_base_of_v<Component, T>) {
            id_ = handleOf(target);
        } else {
            // An interface: cross-cast to the component that implements it.
            id_ = handleOf(dynamic_cast<const Component*>(target));
        }
    }
    static std::string missingMessage() { return std::string("reference is missing or destroyed"); }

    HandleId id_;
};

using ObjectRef = Ref<Object>;

}  // namespace eng

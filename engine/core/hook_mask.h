#pragma once
// Which per-frame and physics hooks a component type overrides, found at compile time, so that the
// passes and the physics module can skip the components that would only run an empty hook.
#include <cstdint>
#include <type_traits>

namespace eng {

class Component;
class Collider;
struct Collision;

using HookMask = uint32_t;
inline constexpr HookMask kHookUpdate = 1u << 0;
inline constexpr HookMask kHookLateUpdate = 1u << 1;
inline constexpr HookMask kHookFixedUpdate = 1u << 2;
inline constexpr HookMask kHookTriggerEnter = 1u << 3;
inline constexpr HookMask kHookTriggerStay = 1u << 4;
inline constexpr HookMask kHookTriggerExit = 1u << 5;
inline constexpr HookMask kHookCollisionEnter = 1u << 6;
inline constexpr HookMask kHookTriggers = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit;
// A type of unknown make counts as overriding every hook.
inline constexpr HookMask kAllHooks = 0xFFFFFFFFu;

// `&T::onUpdate` names Component's own member, of type `void (Component::*)()`, exactly when no
// class between Component and T overrides it. A hook T cannot name (not accessible) counts as
// overridden.
#define BW_HOOK_BIT_(hook, bit, Signature)                                                \
    if constexpr (requires { &T::hook; }) {                                               \
        if constexpr (!std::is_same_v<decltype(&T::hook), Signature>) mask |= (bit);      \
    } else {                                                                              \
        mask |= (bit);                                                                    \
    }

template <class T>
constexpr HookMask overriddenHooks() {
    using Plain = void (Component::*)();
    using OnTrigger = void (Component::*)(Collider&);
    using OnCollision = void (Component::*)(const Collision&);
    HookMask mask = 0;
    BW_HOOK_BIT_(onUpdate, kHookUpdate, Plain)
    BW_HOOK_BIT_(onLateUpdate, kHookLateUpdate, Plain)
    BW_HOOK_BIT_(onFixedUpdate, kHookFixedUpdate, Plain)
    BW_HOOK_BIT_(onTriggerEnter, kHookTriggerEnter, OnTrigger)
    BW_HOOK_BIT_(onTriggerStay, kHookTriggerStay, OnTrigger)
    BW_HOOK_BIT_(onTriggerExit, kHookTriggerExit, OnTrigger)
    BW_HOOK_BIT_(onCollisionEnter, kHookCollisionEnter, OnCollision)
    return mask;
}
#undef BW_HOOK_BIT_

}  // namespace eng

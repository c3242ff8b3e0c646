/*
 * Keeps what a component's hooks were last told in step with its real state. Changes to the
 * enabled flag, to the object's activity or to its parent end in reconcile, which compares the
 * wanted state with live_ and runs the creation, enable or disable hook that is due. Hooks may
 * change that state again while they run, so flags are set before the calls.
 */
#include "engine/core/component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/hooks.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/sequence/sequence.h"

namespace eng {

HandleId handleOf(const Component* c) { return c ? c->handle() : HandleId{}; }

uint32_t ComponentTypeKeys::assign(const Component& c) {
    static std::unordered_map<std::type_index, uint32_t> keys;
    // The size is read before the insertion, so the first type gets 1 and the second 2; a known
    // type keeps its number. 0 stays free to mean "not asked yet" in typeKey_.
    return keys.try_emplace(std::type_index(typeid(c)), static_cast<uint32_t>(keys.size() + 1)).first->second;
}

Component::Component() { handle_ = componentPool().add(this); }
Component::~Component() { componentPool().remove(handle_); }

Scene& Component::scene() const {
    if (!object_ || !object_->scene()) throw NullReferenceError("component is not part of a scene");
    return *object_->scene();
}
World& Component::world() const { return scene().world(); }
Time& Component::time() const { return world().time(); }

std::string Component::typeName() const { return typeInfo_ ? typeInfo_->name : typeLabel(std::type_index(typeid(*this))); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    reconcile();
}

void Component::ensureCreated() {
    if (created_ || !object_ || !object_->scene()) return;
    // Set before the hook, so that a setEnabled inside onCreate cannot run creation twice. A hook
    // that throws still counts as run.
    created_ = true;
    runHook(*this, "onCreate", &Component::onCreate);
}

void Component::reconcile() {
    auto wanted = [this] {
        return enabled_ && object_ && object_->activeInHierarchy() && object_->scene() && !destroyed_ && !object_->isDestroying() &&
               !destroying_;
    };
    bool want = wanted();
    if (want && !created_) {
        ensureCreated();
        // onCreate may have disabled the component or deactivated its object; then want turns
        // false and onEnable is not run.
        want = wanted();
    }
    if (want == live_) return;
    live_ = want;
    if (want) {
        runHook(*this, "onEnable", &Component::onEnable);
        // If onEnable disables its own component, the nested reconcile has already run onDisable
        // and cleared live_, so no start is queued.
        if (!started_ && live_) scene().queueStart(this);
    } else {
        runHook(*this, "onDisable", &Component::onDisable);
    }
}

SequenceHandle Component::startSequence(Sequence sequence) {
    startedSequences_ = true;
    return world().sequences().start(std::move(sequence), this);
}

void Component::stopAllSequences() { world().sequences().stopOwnedBy(handle_); }

void Component::destroy(float delaySeconds) {
    if (!object_ || !object_->scene()) return;
    scene().queueDestroy(this, world().time().time() + std::max(0.f, delaySeconds));
}

bool Component::invokeOperation(const std::string& name, const std::string& argument) {
    if (!typeInfo_) return false;
    const OperationInfo* op = typeInfo_->operation(name);
    if (!op) return false;
    try {
        op->call(typeInfo_->fromComponent(this), argument);
    } catch (const std::exception& e) {
        world().reportError(object_->path() + " " + typeName() + "." + name, e);
    }
    // True means the operation was found, even when it threw.
    return true;
}

void runHook(Component& c, const char* hookName, void (Component::*hook)()) {
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        // Without a world the error is dropped, since c.world() would itself throw from inside
        // this handler.
        if (c.object().world()) c.world().reportError(c.object().path() + " " + c.typeName() + "." + hookName, e);
    }
}

}  // namespace eng

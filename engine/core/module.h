#pragma once
// Engine modules (physics, navigation, animation, tweens, cameras, UI, rendering) hook into the
// frame of every World. Each registers once with BW_REGISTER_MODULE; every World makes one of
// each, ordered by `order` (lower first) within each phase.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;
class Scene;

class Module {
public:
    virtual ~Module() = default;
    virtual void onSceneLoading(Scene&) {}    // the scene's objects exist; no hook has run yet
    virtual void onSceneLoaded(Scene&) {}     // after the scene's objects are created and enabled
    virtual void onSceneUnloading(Scene&) {}  // before its objects are destroyed
    virtual void preUpdate() {}               // after input, before any hook of the frame (UI events)
    virtual void fixedStep(float) {}          // after the components' physics hooks of one step
    virtual void update() {}                  // after update hooks and sequences
    virtual void lateUpdate() {}              // after late-update hooks (cameras)
    virtual void render() {}                  // last, after destroys and scene loads
    virtual void onQuit() {}

    World& world() const { return *world_; }

private:
    friend class World;
    World* world_ = nullptr;
};

// Every module type gets a small number on first use, so World::module<T>() is an index into
// a vector rather than a hash of the type's name: the game looks modules up many times a frame.
int nextModuleSlot();
template <class M>
int moduleSlot() {
    static const int slot = nextModuleSlot();
    return slot;
}

struct ModuleInfo {
    std::string name;
    int order;
    int slot;  // moduleSlot<Type>() of the type `create` makes
    std::function<std::unique_ptr<Module>()> create;
};

std::vector<ModuleInfo>& moduleRegistry();

struct ModuleRegistrar {
    ModuleRegistrar(std::string name, int order, int slot, std::function<std::unique_ptr<Module>()> create) {
        moduleRegistry().push_back({std::move(name), order, slot, std::move(create)});
    }
};

#define BW_REGISTER_MODULE(Type, Order)                                                            \
    static ::eng::ModuleRegistrar bwModuleRegistrar_##Type(#Type, Order, ::eng::moduleSlot<Type>(), \
                                                           [] { return std::make_unique<Type>(); })

}  // namespace eng

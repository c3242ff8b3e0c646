#pragma once
// How far a watcher of a scene's components has read: catchUp() hands it the components that
// joined since its last look (all of them after the scene changed), so it keeps its own list of
// the kinds it cares for without a scan of the whole scene every frame.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace eng {

class SceneWatch {
public:
    // True when `scene` is not the one of the last look: what the watcher kept belongs to the
    // old scene and goes before it catches up.
    bool sceneChanged(const Scene& scene) const { return scene.id() != scene_; }
    // Calls `f(Component&)` on each component that joined since the last look (on all of them
    // when the scene changed), in creation order. Components that `f` adds come at the next look.
    template <class F>
    void catchUp(Scene& scene, F&& f) {
        if (sceneChanged(scene)) {
            scene_ = scene.id();
            mark_ = 0;
        }
        const std::uint64_t now = scene.componentsRegistered();
        if (now == mark_) return;
        scene.forEachComponentSince(mark_, std::forward<F>(f));
        mark_ = now;
    }

private:
    std::uint64_t scene_ = 0, mark_ = 0;
};

// The components of the scene that are a T and still there, in the order they joined, kept up by
// a watch: update() once a frame costs only what joined or went since the last one.
template <class T>
class JoinedComponents {
public:
    const std::vector<Ref<T>>& update(Scene& scene) {
        if (watch_.sceneChanged(scene)) list_.clear();
        watch_.catchUp(scene, [this](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) list_.emplace_back(t);
        });
        std::erase_if(list_, [](const Ref<T>& r) { return !r; });
        return list_;
    }

private:
    SceneWatch watch_;
    std::vector<Ref<T>> list_;
};

}  // namespace eng

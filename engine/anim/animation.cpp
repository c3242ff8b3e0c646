/*
 * Keeps parsed controllers and clips in two maps, and a list of raw pointers to the animators that
 * want a time step. A controller request parses the document and hands the parser a callback that
 * loads each clip through the same cache, so controllers can share clips. Each frame the list is
 * walked by index while a flag is set. Additions and removals made by animators during that walk
 * must leave the remaining indices valid, which is why removal depends on the flag.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/anim/json_node.h"
#include "engine/content/content.h"
#include "engine/core/world.h"

namespace eng {

BW_REGISTER_MODULE(Animation, 300);

// Index access is needed because advancing an animator can run event operations that enable
// others, and the resulting push_back may reallocate the list.
void Animation::update() {
    const float dt = world().time().deltaTime();
    updating_ = true;
    const size_t count = live_.size();  // animators enabled during the pass start next frame
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = live_[i]) a->advance(dt);
    updating_ = false;
    // Drops the slots that remove() set to null during the pass.
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
}

// The result is cached only after parsing succeeds, so a path that threw is read again on the next
// request.
std::shared_ptr<const AnimatorController> Animation::controller(const std::string& path) {
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    const nlohmann::json doc = world().content().readJson(path);
    auto loadClip = [this, &path](const std::string& clipPath, const anim::JsonNode& where) {
        // A clip that cannot be found is the controller's mistake; one that is malformed, the clip's.
        std::filesystem::path file;
        try {
            file = world().content().resolve(clipPath, path);
        } catch (const ContentError& e) {
            where.fail(e.message());
        }
        if (!std::filesystem::is_regular_file(file)) where.fail("clip \"" + clipPath + "\" does not exist");
        return clip(clipPath, path);
    };
    std::shared_ptr<const AnimatorController> c = parseAnimatorController(path, doc, loadClip);
    controllers_[path] = c;
    return c;
}

std::shared_ptr<const AnimationClip> Animation::clip(const std::string& path, const std::string& from) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<const AnimationClip> c = parseAnimationClip(path, world().content().readJson(path, from));
    clips_[path] = c;
    return c;
}

// Animators that hold a controller keep it alive through their shared pointer; later requests
// parse the content again.
void Animation::clearCache() {
    controllers_.clear();
    clips_.clear();
}

void Animation::add(Animator* animator) { live_.push_back(animator); }

// During a pass the slot is only emptied, because erasing would shift the next animator into it
// and the loop would skip that one. An unknown animator is ignored.
void Animation::remove(Animator* animator) {
    auto it = std::find(live_.begin(), live_.end(), animator);
    if (it == live_.end()) return;
    if (updating_) *it = nullptr;
    else live_.erase(it);
}

// Slots emptied during a running pass are still in the list, so its size would count too many.
size_t Animation::liveCount() const { return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](Animator* a) { return a; })); }


}  // namespace eng

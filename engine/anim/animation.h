#pragma once
// The Animation module: loads and caches animator controllers and clips by content path, and
// advances every live animator once per frame.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/module.h"

namespace eng {

class Animator;

class Animation : public Module {
public:
    void update() override;

    // Cached by path; throw ContentError naming the file and the JSON pointer of what is wrong.
    std::shared_ptr<const AnimatorController> controller(const std::string& path);
    std::shared_ptr<const AnimationClip> clip(const std::string& path, const std::string& from = "");
    void clearCache();

    // Animators register while they are active and enabled.
    void add(Animator* animator);
    void remove(Animator* animator);
    size_t liveCount() const;

    // True the first time a key is seen in this World: content warnings are logged once.
    bool firstTime(const std::string& key) { return warned_.insert(key).second; }

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::vector<Animator*> live_;
    bool updating_ = false;
    std::unordered_set<std::string> warned_;
};

}  // namespace eng

#pragma once
// The Tweens module: owns every tween of a World and advances them once per frame, after the
// update hooks and sequences. Tweens are made through the kinds in tween_kinds.h.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/module.h"
#include "engine/tween/tween.h"

namespace eng {

class Tweens : public Module {
public:
    Tweens() = default;
    ~Tweens() override;

    void update() override;

    // A new top-level tween driving `driver` over `duration` seconds per loop.
    Tween add(std::unique_ptr<detail::TweenDriver> driver, float duration);
    TweenSequence addSequence();

    // Every running top-level tween, or those bound to `target` (a sequence counts when it or
    // any tween inside it is bound to the target). complete = true runs them to their end
    // first, as Tween::complete does. Return how many were ended.
    int killAll(bool complete = false);
    int killAll(const Object* target, bool complete = false);
    int killAll(const Component* target, bool complete = false);
    int completeAll() { return killAll(true); }
    int completeAll(const Object* target) { return killAll(target, true); }
    int completeAll(const Component* target) { return killAll(target, true); }

    size_t runningCount() const;

    // Engine side (the handles call these) ------------------------------------------------------
    void kill(detail::TweenData& t, bool complete);
    void adopt(detail::TweenData& sequence, double start, detail::TweenData& child);
    void note(const std::string& line);

private:
    int killMatching(const detail::TweenTarget* target, bool complete);
    void finish(detail::TweenData& t, detail::TweenStatus::State how);
    void runToEnd(detail::TweenData& t);
    void compact();

    std::vector<std::unique_ptr<detail::TweenData>> live_;
    bool updating_ = false;
};

}  // namespace eng

#pragma once
// Tween handles. A Tween is a small value that names one running tween of the World's Tweens
// module; copies name the same tween. Once the tween has ended (completed, killed, or its target
// destroyed) the handle reads as not running and every call on it does nothing, so keeping an old
// handle is harmless.
//
//   Tween t = tween::moveTo(obj, {0, 2, 0}, 0.5f);
//   t.setEase(Ease::OutBack).setDelay(0.1f).onComplete([this] { land(); });
//   co_await tween::waitFor(t);                      // inside a core Sequence
//
// Timing: a tween advances in the Tweens module's update, from the frame after it was made, by
// the scaled frame time, or by the unscaled one after setRealTime(true) (so it runs while the
// time scale is 0). Its start value is read when it first plays, after its delay.
//
// Configure a tween before adding it to a sequence; a sequence lays its children out when they
// are added.
#include <functional>
#include <memory>

#include "engine/sequence/sequence.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_data.h"

namespace eng {

class Tween {
public:
    Tween() = default;

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // count loops in all (1 plays once); -1 loops forever. Yoyo with an even count ends where it began.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    Tween& setRealTime(bool unscaled = true);
    Tween& setUpdate(bool unscaled) { return setRealTime(unscaled); }
    // Binds the tween to an owner: it ends quietly (no callback) once the owner is destroyed,
    // and the owner's killAll / completeAll reach it. Transform kinds are bound to their object.
    Tween& setTarget(const Object* owner);
    Tween& setTarget(const Component* owner);
    Tween& onComplete(std::function<void()> callback);
    Tween& onUpdate(std::function<void()> callback);  // after each advance that moved it

    // kill(): stops where it is, no callback. kill(true) is complete().
    void kill(bool complete = false);
    // Jumps to the end (the end of the current loop when looping forever) and runs onComplete.
    // Sequence callbacks on the way run too.
    void complete();

    bool isRunning() const;   // made and not yet ended (waiting out its delay counts as running)
    bool isComplete() const;  // reached its end, by time or through complete()
    bool isValid() const { return status_ != nullptr; }
    float duration() const;   // one loop without the delay; 0 once ended

    friend bool operator==(const Tween& a, const Tween& b) { return a.status_ == b.status_; }

protected:
    friend class Tweens;
    friend class TweenSequence;
    explicit Tween(std::shared_ptr<detail::TweenStatus> s) : status_(std::move(s)) {}
    detail::TweenData* data() const;
    // Settings may be changed only before the tween first plays.
    detail::TweenData* configurable(const char* what) const;

    std::shared_ptr<detail::TweenStatus> status_;
};

// A timeline of tweens, intervals and callbacks, itself a tween (it can loop, be delayed, eased,
// nested in another sequence). A tween added to a sequence belongs to it: its handle still
// reports isRunning / isComplete, but kill and complete act only through the sequence.
// Callbacks run each time the playhead passes them, backwards too (a yoyo loop passes twice).
class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    TweenSequence& append(Tween t);                  // after everything so far
    TweenSequence& join(Tween t);                    // at the start of the last added tween
    TweenSequence& insert(float atSeconds, Tween t);
    TweenSequence& appendInterval(float seconds);
    TweenSequence& appendCallback(std::function<void()> callback);
    TweenSequence& insertCallback(float atSeconds, std::function<void()> callback);

    TweenSequence& setEase(Ease e) { Tween::setEase(e); return *this; }
    TweenSequence& setDelay(float s) { Tween::setDelay(s); return *this; }
    TweenSequence& setLoops(int n, LoopType t = LoopType::Restart) { Tween::setLoops(n, t); return *this; }
    TweenSequence& setRealTime(bool u = true) { Tween::setRealTime(u); return *this; }
    TweenSequence& setUpdate(bool u) { Tween::setRealTime(u); return *this; }
    TweenSequence& setTarget(const Object* o) { Tween::setTarget(o); return *this; }
    TweenSequence& setTarget(const Component* c) { Tween::setTarget(c); return *this; }
    TweenSequence& onComplete(std::function<void()> f) { Tween::onComplete(std::move(f)); return *this; }
    TweenSequence& onUpdate(std::function<void()> f) { Tween::onUpdate(std::move(f)); return *this; }

private:
    friend class Tweens;
    explicit TweenSequence(std::shared_ptr<detail::TweenStatus> s) : Tween(std::move(s)) {}
    void add(double start, Tween t, const char* how);
};

namespace tween {
// For a core Sequence: co_await tween::waitFor(t) resumes in the first sequence pass after t ended.
inline Wait waitFor(Tween t) {
    return wait::until([t] { return !t.isRunning(); });
}
}  // namespace tween

}  // namespace eng

#pragma once
// Inside the tween module: what one tween or sequence is made of. Game code uses the handles of
// tween.h and the kinds of tween_kinds.h instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace eng {

class Tweens;
class Object;
class Component;

namespace detail {

struct TweenData;

// Shared by a tween and every handle to it, and outlives both: a handle kept after its tween
// ended, or after the World went, reads the outcome and does nothing.
struct TweenStatus {
    enum class State : uint8_t { Running, Completed, Killed };
    State state = State::Running;
    TweenData* data = nullptr;  // null once the tween has ended
    Tweens* module = nullptr;
};

// What a tween drives. begin() reads the start value when the tween first plays (after its
// delay); apply() writes the value at eased progress `progress` of loop `cycle` (Incremental
// loops pass the loop number, others 0). Back eases pass progress outside [0, 1].
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void begin() = 0;
    virtual void apply(float progress, int cycle) = 0;
};

struct TweenTarget {
    enum class Kind : uint8_t { None, Object, Component };
    Kind kind = Kind::None;
    HandleId id;
    bool alive() const;
    friend bool operator==(const TweenTarget&, const TweenTarget&) = default;
};
TweenTarget targetOf(const Object* o);
TweenTarget targetOf(const Component* c);

struct TimelineItem {
    double start = 0;
    std::unique_ptr<TweenData> tween;  // a nested tween or sequence, or
    std::function<void()> callback;    // a callback at `start`
};

struct TweenData {
    std::shared_ptr<TweenStatus> status;
    std::unique_ptr<TweenDriver> driver;  // null for sequences
    bool isSequence = false;
    std::vector<TimelineItem> items;      // sequences: in order of start, then of adding
    double sequenceLength = 0;            // sequences: one loop, intervals included
    double lastItemStart = 0;             // sequences: where join() puts the next tween

    float duration = 0;  // one loop, without the delay
    float delay = 0;
    int loops = 1;       // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool realTime = false;
    TweenTarget target;
    std::function<void()> onComplete, onUpdate;

    double position = 0;     // seconds since the tween was first advanced, delay included
    bool started = false;    // start values read
    bool reachedEnd = false;
    bool armed = true;       // a callback exactly at the playhead has not run yet
    bool nested = false;     // owned by a sequence
    bool busy = false;       // inside its own advance (callbacks may call back into it)
    bool completeRequested = false;
    unsigned long long bornFrame = 0;
    size_t liveIndex = 0;    // top level: slot in the module's list

    double span() const;     // delay + every loop; infinity when looping forever
};

}  // namespace detail
}  // namespace eng

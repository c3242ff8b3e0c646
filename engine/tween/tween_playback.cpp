#include "engine/tween/tween_playback.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng::detail {

namespace {

// A frame that passes more loops than this (a tiny looping sequence, a long stall) skips the
// earlier ones silently instead of replaying each.
constexpr long long kMaxLoopsPerAdvance = 64;

double loopLength(const TweenData& t) { return t.isSequence ? t.sequenceLength : t.duration; }
bool ended(const TweenStatus& root) { return root.state != TweenStatus::State::Running; }

struct Location {
    long long loop = 0;
    double within = 0;  // linear time inside the loop, 0..loop length
};

// A playhead exactly on a loop boundary shows the end of the loop before it.
Location locate(const TweenData& t, double local) {
    const double length = loopLength(t);
    const long long last = t.loops < 0 ? std::numeric_limits<long long>::max() : std::max(1, t.loops) - 1;
    if (length <= 0) return {t.loops < 0 ? 0 : last, 0};
    if (local <= 0) return {0, 0};
    long long loop = static_cast<long long>(std::ceil(local / length)) - 1;
    loop = std::clamp<long long>(loop, 0, last);
    return {loop, std::min(local - static_cast<double>(loop) * length, length)};
}

// Linear progress in the loop, turned round on the backward loops of a yoyo.
double progressAt(const TweenData& t, Location at) {
    const double length = loopLength(t);
    double f = length > 0 ? at.within / length : 1.0;
    if (t.loopType == LoopType::Yoyo && (at.loop % 2) == 1) f = 1.0 - f;
    return f;
}

int cycleOf(const TweenData& t, long long loop, int cycleOffset) {
    return cycleOffset + (t.loopType == LoopType::Incremental ? static_cast<int>(loop) : 0);
}

// Where a sequence's playhead is on its timeline at a location (the ease bends time).
double timelineAt(const TweenData& t, Location at) {
    const double f = progressAt(t, at);
    if (t.ease == Ease::Linear) return f * t.sequenceLength;  // exact: children land on their own times
    return static_cast<double>(evaluateEase(t.ease, static_cast<float>(f))) * t.sequenceLength;
}

// A nested tween whose target went is skipped for good.
bool usable(TweenData& child) {
    if (child.status->state == TweenStatus::State::Killed) return false;
    if (!child.target.alive()) {
        endSubtree(child, TweenStatus::State::Killed);
        return false;
    }
    return true;
}

// Puts every child where it is at timeline time tl, without callbacks: children after tl back to
// their start (latest first), the rest to their place (earliest first).
void placeTimeline(TweenData& seq, double tl, int cycle, const TweenStatus& root) {
    for (size_t i = seq.items.size(); i-- > 0;) {
        TimelineItem& item = seq.items[i];
        if (!item.tween || item.start <= tl || !item.tween->started || !usable(*item.tween)) continue;
        seek(*item.tween, 0, cycle, false, root);
    }
    for (auto& item : seq.items) {
        if (!item.tween || item.start > tl || !usable(*item.tween)) continue;
        seek(*item.tween, std::clamp(tl - item.start, 0.0, item.tween->span()), cycle, false, root);
    }
}

// Plays a sequence's timeline from tl0 to tl1 (either way). `includeStart` counts a callback
// exactly at tl0 as passed.
void playTimeline(TweenData& seq, double tl0, double tl1, bool includeStart, int cycle, bool callbacks,
                  const TweenStatus& root) {
    const bool forward = tl1 >= tl0;
    const size_t n = seq.items.size();
    for (size_t k = 0; k < n; ++k) {
        TimelineItem& item = seq.items[forward ? k : n - 1 - k];
        const double s = item.start;
        if (!item.tween) {
            const bool passed = forward ? ((includeStart ? s >= tl0 : s > tl0) && s <= tl1)
                                        : ((includeStart ? s <= tl0 : s < tl0) && s >= tl1);
            if (passed && callbacks && item.callback) {
                item.callback();
                if (ended(root)) return;
            }
            continue;
        }
        TweenData& child = *item.tween;
        if (!usable(child)) continue;
        if (forward ? s > tl1 : !child.started) continue;
        const double childTo = std::clamp(tl1 - s, 0.0, child.span());
        if (child.started && childTo == child.position) continue;
        seek(child, childTo, cycle, callbacks, root);
        if (ended(root)) return;
    }
}

void playSequence(TweenData& t, double from, double to, bool includeStart, int cycleOffset, bool callbacks,
                  const TweenStatus& root) {
    Location a = locate(t, from - t.delay), b = locate(t, to - t.delay);
    if (t.sequenceLength <= 0) {
        playTimeline(t, 0, 0, includeStart, cycleOf(t, b.loop, cycleOffset), callbacks, root);
        return;
    }
    const bool yoyo = t.loopType == LoopType::Yoyo;
    const double length = t.sequenceLength;
    if (to >= from) {
        if (b.loop - a.loop > kMaxLoopsPerAdvance) {
            a = {b.loop - kMaxLoopsPerAdvance, 0};
            placeTimeline(t, timelineAt(t, a), cycleOf(t, a.loop, cycleOffset), root);
            includeStart = true;
        }
        for (long long loop = a.loop; loop <= b.loop; ++loop) {
            const bool first = loop == a.loop;
            const Location x0{loop, first ? a.within : 0}, x1{loop, loop == b.loop ? b.within : length};
            const int cycle = cycleOf(t, loop, cycleOffset);
            if (!first && !yoyo) placeTimeline(t, timelineAt(t, x0), cycle, root);
            playTimeline(t, timelineAt(t, x0), timelineAt(t, x1), first ? includeStart : !yoyo, cycle, callbacks, root);
            if (ended(root)) return;
        }
    } else {
        for (long long loop = a.loop; loop >= b.loop; --loop) {
            const bool first = loop == a.loop;
            const Location x0{loop, first ? a.within : length}, x1{loop, loop == b.loop ? b.within : 0};
            const int cycle = cycleOf(t, loop, cycleOffset);
            if (!first && !yoyo) placeTimeline(t, timelineAt(t, x0), cycle, root);
            playTimeline(t, timelineAt(t, x0), timelineAt(t, x1), first ? includeStart : !yoyo, cycle, callbacks, root);
            if (ended(root)) return;
        }
    }
}

void applyPlain(TweenData& t, double to, int cycleOffset) {
    const Location at = locate(t, to - t.delay);
    t.driver->apply(evaluateEase(t.ease, static_cast<float>(progressAt(t, at))), cycleOf(t, at.loop, cycleOffset));
}

}  // namespace

double TweenData::span() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + (isSequence ? sequenceLength : duration) * std::max(1, loops);
}

bool TweenTarget::alive() const {
    switch (kind) {
        case Kind::None: return true;
        case Kind::Object: return objectPool().get(id) != nullptr;
        case Kind::Component: return componentPool().get(id) != nullptr;
    }
    return true;
}

TweenTarget targetOf(const Object* o) {
    return o ? TweenTarget{TweenTarget::Kind::Object, o->handle()} : TweenTarget{};
}
TweenTarget targetOf(const Component* c) {
    return c ? TweenTarget{TweenTarget::Kind::Component, c->handle()} : TweenTarget{};
}

void seek(TweenData& t, double to, int cycleOffset, bool callbacks, const TweenStatus& root) {
    const double span = t.span();
    const double delay = t.delay;
    to = std::clamp(to, 0.0, span);
    const double from = t.position;
    const bool armed = t.armed;
    t.position = to;

    if (to < delay) {
        // Rewound (by a sequence) to before it began: back to its start.
        if (t.started && from >= delay) {
            if (t.driver) {
                applyPlain(t, delay, cycleOffset);
            } else {
                playSequence(t, from, delay, armed, cycleOffset, callbacks, root);
                if (ended(root)) return;
            }
        }
    } else {
        if (!t.started) {
            t.started = true;
            if (t.driver) t.driver->begin();
        }
        if (t.driver) {
            applyPlain(t, to, cycleOffset);
        } else {
            playSequence(t, std::max(from, delay), to, armed, cycleOffset, callbacks, root);
            if (ended(root)) return;
        }
        if (callbacks && t.onUpdate) {
            t.onUpdate();
            if (ended(root)) return;
        }
    }
    // After a silent move nothing at the playhead has run yet.
    t.armed = !callbacks;

    if (to >= span) {
        if (!t.reachedEnd) {
            t.reachedEnd = true;
            t.status->state = TweenStatus::State::Completed;
            t.status->data = nullptr;
            if (callbacks && t.onComplete) t.onComplete();
        }
    } else if (t.reachedEnd) {
        // A looping sequence plays it again.
        t.reachedEnd = false;
        t.status->state = TweenStatus::State::Running;
        t.status->data = &t;
    }
}

void endSubtree(TweenData& t, TweenStatus::State how) {
    if (t.status->state == TweenStatus::State::Running) t.status->state = how;
    t.status->data = nullptr;
    for (auto& item : t.items)
        if (item.tween) endSubtree(*item.tween, how);
}

bool boundTo(const TweenData& t, const TweenTarget& target) {
    if (t.target == target) return true;
    for (auto& item : t.items)
        if (item.tween && boundTo(*item.tween, target)) return true;
    return false;
}

}  // namespace eng::detail

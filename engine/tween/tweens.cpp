/*
 * Holds every top-level tween of a World in one list, moves their playheads each frame through
 * detail::seek, and implements the handles that configure and end them. A handle shares only a
 * TweenStatus with its tween, so once the tween ends its calls find no data and do nothing. Ending
 * a tween merely marks it; compact() frees it later, outside the update pass, so callbacks may end
 * tweens, including their own. Putting a tween into a sequence moves its ownership from the list
 * to the sequence's timeline, which has to happen before either has started to play.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_playback.h"

namespace eng {

using detail::TweenData;
using detail::TweenStatus;

BW_REGISTER_MODULE(Tweens, 250);

// Handles can outlive the module because they share the status, so each tween is marked ended and
// its data pointer cleared before the memory goes.
Tweens::~Tweens() {
    for (auto& t : live_)
        if (t) {
            detail::endSubtree(*t, TweenStatus::State::Killed);
            t->status->module = nullptr;
        }
}

// bornFrame keeps the tween from advancing in the frame that made it, and liveIndex lets adopt()
// find its slot without a search. A negative duration becomes 0.
Tween Tweens::add(std::unique_ptr<detail::TweenDriver> driver, float duration) {
    auto t = std::make_unique<TweenData>();
    t->status = std::make_shared<TweenStatus>();
    t->status->data = t.get();
    t->status->module = this;
    t->driver = std::move(driver);
    t->duration = std::max(0.f, duration);
    t->bornFrame = world().time().frameCount();
    t->liveIndex = live_.size();
    Tween handle(t->status);
    live_.push_back(std::move(t));
    return handle;
}

TweenSequence Tweens::addSequence() {
    Tween t = add(nullptr, 0.f);
    TweenData* d = t.data();
    d->isSequence = true;
    // With a linear ease, timeline time equals elapsed time, so children start exactly at their
    // own times.
    d->ease = Ease::Linear;
    return TweenSequence(t.status_);
}

// Callbacks run inside this loop and may add, end or adopt tweens. Growing live_ is harmless to t,
// as the vector holds pointers, and updating_ holds compact() off so that indices and ended tweens
// stay put until the pass is over.
void Tweens::update() {
    compact();
    updating_ = true;
    const auto frame = world().time().frameCount();
    const float scaled = world().time().deltaTime(), real = world().time().gameUnscaledDeltaTime();
    const size_t count = live_.size();  // tweens made during this pass start next frame
    for (size_t i = 0; i < count; ++i) {
        TweenData* t = live_[i].get();
        if (!t || t->status->state != TweenStatus::State::Running || t->bornFrame == frame) continue;
        if (!t->target.alive()) {
            finish(*t, TweenStatus::State::Killed);
            continue;
        }
        const float dt = t->realTime ? real : scaled;
        if (dt <= 0.f) continue;
        t->busy = true;
        // The tween's own status is passed as the root, so seek stops as soon as a callback ends
        // this tween.
        detail::seek(*t, t->position + dt, 0, true, *t->status);
        t->busy = false;
        // A callback asked for completion while the tween was busy; it is carried out now that
        // seek has returned.
        if (t->completeRequested && t->status->state == TweenStatus::State::Running) runToEnd(*t);
        // On reaching its span seek has already set Completed; finish() leaves that state alone
        // and ends whatever is still running inside.
        if (t->status->state != TweenStatus::State::Running) finish(*t, t->status->state);
    }
    updating_ = false;
    compact();
}

void Tweens::finish(TweenData& t, TweenStatus::State how) {
    detail::endSubtree(t, how);
}

// Jumps the playhead to the end with callbacks on, so final values are written and onComplete
// runs.
void Tweens::runToEnd(TweenData& t) {
    if (!t.target.alive()) {
        finish(t, TweenStatus::State::Killed);
        return;
    }
    if (t.busy) {
        t.completeRequested = true;  // finished once its own advance returns
        return;
    }
    double end = t.span();
    if (t.loops < 0) {
        // Looping forever: to the end of the loop it is in.
        const double length = t.isSequence ? t.sequenceLength : t.duration;
        const double local = std::max(0.0, t.position - t.delay);
        // With a delay of 1, a loop of 2 and the playhead at 6, local is 5, which is in the third
        // loop, so end is 1 + 3 * 2 = 7. A tween still in its delay goes to the end of its first
        // loop.
        const double loops = length > 0 ? std::max(1.0, std::ceil(local / length)) : 1.0;
        end = t.delay + loops * length;
    }
    t.busy = true;
    detail::seek(t, end, 0, true, *t.status);
    t.busy = false;
    // An endless tween has an infinite span, so seek never completes it; it is marked and its
    // onComplete called here instead.
    if (t.status->state == TweenStatus::State::Running) {
        finish(t, TweenStatus::State::Completed);
        if (t.onComplete) t.onComplete();
    } else {
        finish(t, t.status->state);
    }
}

void Tweens::kill(TweenData& t, bool complete) {
    if (t.status->state != TweenStatus::State::Running) return;
    if (complete) runToEnd(t);
    else finish(t, TweenStatus::State::Killed);
}

// A null target matches everything. The count is taken first, so tweens created by completion
// callbacks are left running. A busy tween counts as ended although its completion waits for its
// advance to return.
int Tweens::killMatching(const detail::TweenTarget* target, bool complete) {
    int n = 0;
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenData* t = live_[i].get();
        if (!t || t->status->state != TweenStatus::State::Running) continue;
        if (target && !detail::boundTo(*t, *target)) continue;
        kill(*t, complete);
        ++n;
    }
    return n;
}

int Tweens::killAll(bool complete) { return killMatching(nullptr, complete); }

int Tweens::killAll(const Object* target, bool complete) {
    // Null would turn into the empty target, which matches tweens unbound with setTarget(nullptr).
    if (!target) return 0;
    const auto t = detail::targetOf(target);
    return killMatching(&t, complete);
}

int Tweens::killAll(const Component* target, bool complete) {
    if (!target) return 0;
    const auto t = detail::targetOf(target);
    return killMatching(&t, complete);
}

size_t Tweens::runningCount() const {
    size_t n = 0;
    for (auto& t : live_)
        if (t && t->status->state == TweenStatus::State::Running) ++n;
    return n;
}

// Moves child out of live_ into seq's timeline. The emptied slot stays null, which the loops over
// live_ skip, until compact() drops it.
void Tweens::adopt(TweenData& seq, double start, TweenData& child) {
    auto& slot = live_[child.liveIndex];
    if (slot.get() != &child) return;
    if (child.loops < 0) {
        note("a tween looping forever plays its loop once inside a sequence");
        // Must come before span() is read below, or the sequence's length would become infinite.
        child.loops = 1;
    }
    child.nested = true;
    start = std::max(0.0, start);
    const double end = start + child.span();
    // upper_bound places the child after items with the same start, so items starting together
    // play forward in the order they were added.
    auto at = std::upper_bound(seq.items.begin(), seq.items.end(), start,
                               [](double s, const detail::TimelineItem& item) { return s < item.start; });
    detail::TimelineItem item;
    item.start = start;
    item.tween = std::move(slot);
    seq.items.insert(at, std::move(item));
    // The span includes the child's delay and loops: a start of 2, a delay of 0.5 and two loops of
    // 1 end at 4.5.
    seq.sequenceLength = std::max(seq.sequenceLength, end);
    seq.lastItemStart = start;
}

void Tweens::note(const std::string& line) { world().log().write("Tweens: " + line); }

// Closes the gaps in order and renumbers liveIndex: with A running, B ended and C running, C moves
// to index 1 and B is freed.
void Tweens::compact() {
    if (updating_) return;
    size_t out = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        auto& t = live_[i];
        if (!t || t->status->state != TweenStatus::State::Running) continue;
        t->liveIndex = out;
        if (out != i) live_[out] = std::move(t);
        ++out;
    }
    live_.resize(out);
}

// Handles ------------------------------------------------------------------------------------

TweenData* Tween::data() const {
    // A nested tween that has completed can become reachable again, since seek restores its state
    // and data when a looping sequence rewinds it.
    return status_ && status_->state == TweenStatus::State::Running ? status_->data : nullptr;
}

// For settings that are fixed once nested: the parent has already measured the child's delay and
// loops, and it is the parent's clock that advances it. Ease, target and callbacks go through
// data() and stay changeable.
TweenData* Tween::configurable(const char* what) const {
    TweenData* d = data();
    if (d && d->nested) {
        status_->module->note(std::string("cannot change the ") + what + " of a tween inside a sequence");
        return nullptr;
    }
    return d;
}

Tween& Tween::setEase(Ease ease) {
    if (auto* d = data()) d->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto* d = configurable("delay")) d->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (auto* d = configurable("loops")) {
        // Any negative count means forever and is stored as -1; 0 plays once.
        d->loops = count < 0 ? -1 : std::max(1, count);
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::setRealTime(bool unscaled) {
    if (auto* d = configurable("clock")) d->realTime = unscaled;
    return *this;
}

Tween& Tween::setTarget(const Object* owner) {
    if (auto* d = data()) d->target = detail::targetOf(owner);
    return *this;
}

Tween& Tween::setTarget(const Component* owner) {
    if (auto* d = data()) d->target = detail::targetOf(owner);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* d = data()) d->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (auto* d = data()) d->onUpdate = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    TweenData* d = data();
    if (!d) return;
    if (d->nested) {
        status_->module->note("a tween inside a sequence ends with its sequence");
        return;
    }
    status_->module->kill(*d, complete);
}

void Tween::complete() { kill(true); }

bool Tween::isRunning() const { return status_ && status_->state == TweenStatus::State::Running; }
bool Tween::isComplete() const { return status_ && status_->state == TweenStatus::State::Completed; }

// The length of one loop, without the delay; 0 once the tween has ended.
float Tween::duration() const {
    const TweenData* d = data();
    if (!d) return 0.f;
    return d->isSequence ? static_cast<float>(d->sequenceLength) : d->duration;
}

namespace {
bool contains(const TweenData& t, const TweenData* x) {
    if (&t == x) return true;
    for (auto& item : t.items)
        if (item.tween && contains(*item.tween, x)) return true;
    return false;
}
}  // namespace

void TweenSequence::add(double start, Tween t, const char* how) {
    TweenData* seq = data();
    if (!seq) return;
    Tweens& m = *status_->module;
    TweenData* child = t.data();
    const std::string verb = how;
    if (!child) return m.note("cannot " + verb + " a tween that has ended");
    if (child->nested) return m.note("cannot " + verb + " a tween that is already in a sequence");
    // Also catches a sequence being added to one nested inside it, which would form an ownership
    // cycle and endless recursion.
    if (contains(*child, seq)) return m.note("cannot " + verb + " a sequence into itself");
    // A tween waiting out its delay is not yet started, but its position has moved, so both are
    // checked.
    if (child->started || child->position > 0) return m.note("cannot " + verb + " a tween that is already playing");
    if (seq->started || seq->position > 0) return m.note("cannot " + verb + " to a sequence that is already playing");
    m.adopt(*seq, start, *child);
}

TweenSequence& TweenSequence::append(Tween t) {
    if (auto* d = data()) add(d->sequenceLength, std::move(t), "append");
    return *this;
}

// Starts with the most recently added tween; intervals and callbacks do not move that point.
TweenSequence& TweenSequence::join(Tween t) {
    if (auto* d = data()) add(d->lastItemStart, std::move(t), "join");
    return *this;
}

TweenSequence& TweenSequence::insert(float atSeconds, Tween t) {
    add(atSeconds, std::move(t), "insert");
    return *this;
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
    TweenData* d = data();
    if (!d) return *this;
    if (d->started) status_->module->note("cannot add an interval to a sequence that is already playing");
    else d->sequenceLength += std::max(0.f, seconds);
    return *this;
}

TweenSequence& TweenSequence::appendCallback(std::function<void()> callback) {
    if (auto* d = data()) insertCallback(static_cast<float>(d->sequenceLength), std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::insertCallback(float atSeconds, std::function<void()> callback) {
    TweenData* d = data();
    if (!d) return *this;
    if (d->started) {
        status_->module->note("cannot add a callback to a sequence that is already playing");
        return *this;
    }
    detail::TimelineItem item;
    item.start = std::max(0.0, static_cast<double>(atSeconds));
    item.callback = std::move(callback);
    auto at = std::upper_bound(d->items.begin(), d->items.end(), item.start,
                               [](double s, const detail::TimelineItem& i) { return s < i.start; });
    d->items.insert(at, std::move(item));
    // Stretches the sequence to reach a callback placed past its end, as the playhead would
    // otherwise stop short of it.
    d->sequenceLength = std::max(d->sequenceLength, static_cast<double>(atSeconds));
    return *this;
}

}  // namespace eng

/*
 * Runs coroutines step by step: start resumes one up to its first wait, and each tick resumes
 * those whose wait is over. Stopping only marks an entry; collect destroys the coroutine later,
 * once depth_ is back to 0 and no resume or pass over the list is under way. Handles hold an id
 * and a weak pointer, so they do nothing once the scheduler is gone.
 */
#include "engine/sequence/sequence.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace eng {

void SequenceHandle::stop() {
    if (auto s = scheduler_.lock()) (*s)->stop(id_);
}

bool SequenceHandle::isRunning() const {
    auto s = scheduler_.lock();
    return s && (*s)->isRunning(id_);
}

SequenceScheduler::SequenceScheduler(World& world) : world_(world), self_(std::make_shared<SequenceScheduler*>(this)) {}

SequenceScheduler::~SequenceScheduler() {
    // Expires the handles first: destroying a coroutine runs the destructors of its locals, and a
    // handle used there must not reach back into entries_ during this loop.
    self_.reset();
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

SequenceHandle SequenceScheduler::start(Sequence sequence, const Component* owner) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner ? owner->handle() : HandleId{};
    e->handle = sequence.release();
    // Stays valid if the first step starts more sequences, because growing the vector moves the
    // pointers and not the entries.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    SequenceHandle h(self_, ref.id);
    resume(ref);
    if (depth_ == 0) collect();
    return h;
}

void SequenceScheduler::resume(Entry& e) {
    if (e.stopped || !e.handle || e.handle.done()) return;
    ++depth_;
    // Guards a coroutine on the call stack from being resumed again or destroyed. One that stops
    // itself still runs on to its next wait.
    e.executing = true;
    e.handle.resume();
    e.executing = false;
    --depth_;
    auto& p = e.handle.promise();
    if (p.error) {
        auto err = p.error;
        p.error = nullptr;
        e.stopped = true;
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& ex) {
            world_.reportError("sequence", ex);
        } catch (...) {
            world_.reportError("sequence", std::runtime_error("unknown exception"));
        }
        return;
    }
    if (e.handle.done()) {
        e.stopped = true;
        return;
    }
    // Every wait resumes on a later frame than this one.
    const Time& t = world_.time();
    e.kind = p.wait.kind;
    // Even a wait of 0 seconds skips to the next frame. A scaled wait of 0.5 s begun at time 2.0
    // in frame 100 is due at 2.5, and in frame 101 at the earliest.
    e.readyFrame = t.frameCount() + 1;
    e.until = std::move(p.wait.until);
    if (e.kind == Wait::Kind::Scaled) e.due = t.time() + p.wait.seconds;
    else if (e.kind == Wait::Kind::Real) e.due = t.gameRealtime() + p.wait.seconds;
}

void SequenceScheduler::tick() {
    const Time& t = world_.time();
    ++depth_;  // nothing is erased while the pass walks the list
    // The count is taken up front, so sequences started during this pass are first looked at in
    // the next tick.
    for (size_t i = 0, n = entries_.size(); i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.executing) continue;
        // Checked before resuming, so the body does not run on after its owning component is gone.
        if (!e.owner.isNull() && !componentPool().get(e.owner)) {
            e.stopped = true;
            continue;
        }
        if (t.frameCount() < e.readyFrame) continue;
        bool ready = true;
        switch (e.kind) {
            case Wait::Kind::NextFrame: break;
            // The small tolerance keeps rounding in the summed time from delaying a wait by a
            // frame.
            case Wait::Kind::Scaled: ready = t.time() + 1e-9 >= e.due; break;
            case Wait::Kind::Real: ready = t.gameRealtime() + 1e-9 >= e.due; break;
            case Wait::Kind::Until:
                try {
                    ready = !e.until || e.until();
                } catch (const std::exception& ex) {
                    world_.reportError("sequence wait condition", ex);
                    e.stopped = true;
                    ready = false;
                }
                break;
        }
        if (ready) resume(*entries_[i]);
    }
    --depth_;
    collect();
}

void SequenceScheduler::collect() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        if (!e->stopped || e->executing) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
}

void SequenceScheduler::stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
    if (depth_ == 0) collect();
}

// An id that was already collected is not found and counts as not running.
bool SequenceScheduler::isRunning(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->stopped;
    return false;
}

void SequenceScheduler::stopOwnedBy(HandleId owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->stopped = true;
    if (depth_ == 0) collect();
}

void SequenceScheduler::clear() {
    for (auto& e : entries_) e->stopped = true;
    if (depth_ == 0) collect();
}

size_t SequenceScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

}  // namespace eng

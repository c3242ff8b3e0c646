#pragma once
// Timed sequences: a component's steps separated by waits, written as a C++20 coroutine.
//
//   eng::Sequence Blinker::blink() {
//       for (int i = 0; i < 3; ++i) {
//           setVisible(false);
//           co_await eng::wait::seconds(0.1f);      // scaled game time
//           setVisible(true);
//           co_await eng::wait::realSeconds(0.1f);  // real time, runs at time scale 0 too
//       }
//   }
//   _blinking = startSequence(blink());            // the first step runs now
//   _blinking.stop();
//
// A wait of 0 or less resumes on a later frame, never within the same one. Sequences resume in
// the frame's sequence pass, after the update hooks.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

class World;
class Component;
class Time;

struct Wait {
    enum class Kind { NextFrame, Scaled, Real, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept { h.promise().wait = std::move(*this); }
    void await_resume() const noexcept {}
};

class Sequence {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

class SequenceScheduler;

// Stops a running sequence; harmless once it has ended or the scheduler is gone.
class SequenceHandle {
public:
    SequenceHandle() = default;
    void stop();
    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }

private:
    friend class SequenceScheduler;
    SequenceHandle(std::weak_ptr<SequenceScheduler*> s, uint64_t id) : scheduler_(std::move(s)), id_(id) {}
    std::weak_ptr<SequenceScheduler*> scheduler_;
    uint64_t id_ = 0;
};

namespace wait {
inline Wait seconds(float s) { return Wait{Wait::Kind::Scaled, s, {}}; }
inline Wait realSeconds(float s) { return Wait{Wait::Kind::Real, s, {}}; }
inline Wait nextFrame() { return Wait{Wait::Kind::NextFrame, 0, {}}; }
inline Wait until(std::function<bool()> condition) { return Wait{Wait::Kind::Until, 0, std::move(condition)}; }
inline Wait sequence(SequenceHandle h) {
    return until([h] { return !h.isRunning(); });
}
}  // namespace wait

class SequenceScheduler {
public:
    explicit SequenceScheduler(World& world);
    ~SequenceScheduler();

    SequenceHandle start(Sequence sequence, const Component* owner);
    void tick();  // the frame's sequence pass
    void stop(uint64_t id);
    bool isRunning(uint64_t id) const;
    void stopOwnedBy(HandleId owner);
    void clear();
    size_t runningCount() const;

private:
    struct Entry {
        uint64_t id;
        HandleId owner;
        Sequence::Handle handle;
        Wait::Kind kind = Wait::Kind::NextFrame;
        double due = 0;
        std::function<bool()> until;
        unsigned long long readyFrame = 0;
        bool stopped = false;
        bool executing = false;
    };
    void resume(Entry& e);
    void collect();

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
    std::shared_ptr<SequenceScheduler*> self_;
};

}  // namespace eng

/*
 * Plays a controller's states on an object: it moves time forward, fires clip events, picks
 * transitions and writes the pose to the parts. The Animation module calls advance() once a frame
 * for each registered animator. That steps the outgoing state of a blend, then the current one,
 * then tests transitions and finally applies the pose. Events run arbitrary component operations
 * in the middle of this, so any of them may switch state or disable the animator. A serial number,
 * raised at each state entry, lets the event loop notice that and stop. Parameters live in an
 * array parallel to the controller's list.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/animation.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/math.h"

namespace eng {

BW_REGISTER_COMPONENT(Animator);

namespace {
using Type = AnimatorParameterType;
using Test = AnimatorCondition::Test;

// A frame that passes more loops of a clip than this (a tiny clip at a high speed) fires the
// events of the last ones only.
constexpr long long kMaxLoopsPerFrame = 1000;

}  // namespace

Animation& Animator::module() const {
    Animation* m = world().module<Animation>();
    if (!m) throw std::logic_error("the Animation module is not linked into this program");
    return *m;
}

// Loading ---------------------------------------------------------------------------------------

void Animator::onCreate() {
    // Only loads; playback starts from the restart() in onEnable().
    if (!controller.empty()) load(controller);
}

// `controller` is assigned after loading, so a load that throws leaves the old path in place. A
// disabled animator is not restarted here, because onEnable() does it.
void Animator::setController(const std::string& path) {
    load(path);
    controller = path;
    if (isActiveAndEnabled()) restart();
}

void Animator::load(const std::string& path) {
    // Fetched before any member changes: if this throws, the animator goes on with its old
    // controller, parameters and state.
    std::shared_ptr<const AnimatorController> c = module().controller(path);
    ctrl_ = std::move(c);
    values_.assign(ctrl_->parameters.size(), Value{});
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = ctrl_->parameters[i];
        values_[i].f = p.defaultFloat;
        values_[i].i = p.defaultInt;
        values_[i].b = p.defaultBool;
    }
    parts_.clear();
    partsBound_ = false;
    current_ = {};
    blending_ = false;
}

// Playback begins again at the default state on every enable, while parameters, including set
// triggers, keep their values. The flag prevents a second registration, which would advance the
// animator twice a frame.
void Animator::onEnable() {
    if (!registered_) {
        module().add(this);
        registered_ = true;
    }
    restart();
}

void Animator::onDisable() {
    if (registered_) {
        module().remove(this);
        registered_ = false;
    }
}

// Raising the serial ends an event loop that is still running for the state being left.
void Animator::restart() {
    blending_ = false;
    if (!ctrl_) return;
    current_ = {ctrl_->defaultState, 0.0, true};
    ++serial_;
}

// Runs at the first advance after a load, not during it, so the parts may be created after the
// controller is set. The local transforms found at that moment become the rest pose.
void Animator::bindParts() {
    partsBound_ = true;
    // One slot per controller path, in the same order. A part that is not found keeps an empty
    // slot, so that the controller's part indices still fit.
    parts_.assign(ctrl_->partPaths.size(), Part{});
    for (size_t i = 0; i < parts_.size(); ++i) {
        const std::string& path = ctrl_->partPaths[i];
        Object* o = object().find(path == "." ? "" : path);
        if (!o) {
            warnOnce("its clips animate \"" + path + "\", which is not below \"" + object().name() + "\"");
            continue;
        }
        parts_[i].object = ObjectRef(o);
        parts_[i].restPosition = o->transform().localPosition();
        parts_[i].restRotation = o->transform().localRotation();
        parts_[i].restScale = o->transform().localScale();
    }
    const size_t n = parts_.size();
    for (Pose* p : {&poseA_, &poseB_}) {
        p->position.resize(n);
        p->rotation.resize(n);
        p->scale.resize(n);
    }
}

// Parameters --------------------------------------------------------------------------------------

void Animator::warnOnce(const std::string& message) const {
    // Repeats are recognised by the full message text, separately for each animator, so a setter
    // called every frame with a wrong name logs one line.
    if (!warned_.insert(message).second) return;
    const std::string where = ctrl_ ? " (" + ctrl_->path + ")" : "";
    if (World* w = object().world()) w->log().write("Animator on \"" + object().path() + "\"" + where + ": " + message);
}

// Gives the index of a parameter of exactly this type, or -1 after a warning. Setters then do
// nothing, and getters return zero or false.
int Animator::parameter(const std::string& name, Type type) const {
    if (!ctrl_) {
        warnOnce("no controller, so no parameter \"" + name + "\"");
        return -1;
    }
    const int i = ctrl_->findParameter(name);
    if (i < 0) {
        warnOnce("no parameter \"" + name + "\"");
        return -1;
    }
    const Type actual = ctrl_->parameters[static_cast<size_t>(i)].type;
    if (actual != type) {
        warnOnce("parameter \"" + name + "\" is " + describe(actual) + ", not " + describe(type));
        return -1;
    }
    return i;
}

void Animator::setFloat(const std::string& name, float value) {
    if (int i = parameter(name, Type::Float); i >= 0) values_[static_cast<size_t>(i)].f = value;
}
void Animator::setInt(const std::string& name, int value) {
    if (int i = parameter(name, Type::Int); i >= 0) values_[static_cast<size_t>(i)].i = value;
}
void Animator::setBool(const std::string& name, bool value) {
    if (int i = parameter(name, Type::Bool); i >= 0) values_[static_cast<size_t>(i)].b = value;
}
// A trigger is stored in the same field as a bool. It stays set until a transition consumes it, or
// until resetTrigger(), stop() or a new load clears it.
void Animator::setTrigger(const std::string& name) {
    if (int i = parameter(name, Type::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::resetTrigger(const std::string& name) {
    if (int i = parameter(name, Type::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
float Animator::getFloat(const std::string& name) const {
    const int i = parameter(name, Type::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.f;
}
int Animator::getInt(const std::string& name) const {
    const int i = parameter(name, Type::Int);
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
bool Animator::getBool(const std::string& name) const {
    const int i = parameter(name, Type::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
bool Animator::isTriggerSet(const std::string& name) const {
    const int i = parameter(name, Type::Trigger);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}

// Playback ----------------------------------------------------------------------------------------

void Animator::enter(int state, float blendSeconds) {
    // A blend needs a positive duration and a state to leave; otherwise the switch is immediate.
    // Only two states are kept, so entering a third during a blend drops the older one and blends
    // from the current one.
    if (blendSeconds > 0.f && current_.state >= 0) {
        previous_ = current_;
        blending_ = true;
        blendElapsed_ = 0.f;
        blendDuration_ = blendSeconds;
    } else {
        blending_ = false;
    }
    current_ = {state, 0.0, true};
    // Raised even when the same state is entered again, since that restarts its time and must also
    // stop a running event loop.
    ++serial_;
}

void Animator::play(const std::string& state) { crossFade(state, 0.f); }

// A negative duration counts as zero. Naming the state already playing starts it again from time
// 0.
void Animator::crossFade(const std::string& state, float seconds) {
    if (!ctrl_) return warnOnce("no controller, so no state \"" + state + "\"");
    const int s = ctrl_->findState(state);
    if (s < 0) return warnOnce("no state \"" + state + "\"");
    enter(s, std::max(0.f, seconds));
}

// Pending triggers are cleared so that they cannot pull the animator out of the default state at
// the next advance. Other parameters keep their values.
void Animator::stop() {
    if (!ctrl_) return;
    for (size_t i = 0; i < values_.size(); ++i)
        if (ctrl_->parameters[i].type == Type::Trigger) values_[i].b = false;
    enter(ctrl_->defaultState, 0.f);
}

std::string Animator::currentStateName() const {
    return ctrl_ && current_.state >= 0 ? ctrl_->states[static_cast<size_t>(current_.state)].name : std::string();
}

bool Animator::isInState(const std::string& state) const { return ctrl_ && current_.state >= 0 && currentStateName() == state; }

// In clip seconds, without any speed. Callers must have checked that there is a controller and a
// current state.
double Animator::lengthOf(const Playing& p) const {
    return ctrl_->states[static_cast<size_t>(p.state)].clip->length;
}

// Playing time of one pass with both speeds applied: a 0.6 s clip at state speed 2 and animator
// speed 1 takes 0.3 s. At a rate of zero the pass does not end, hence infinity.
float Animator::currentStateLength() const {
    if (!ctrl_ || current_.state < 0) return 0.f;
    const AnimatorState& s = ctrl_->states[static_cast<size_t>(current_.state)];
    const float rate = s.speed * std::max(0.f, speed);
    return rate > 0.f ? s.clip->length / rate : std::numeric_limits<float>::infinity();
}

// Not wrapped for looping states: 1.5 s into a 0.6 s loop gives 2.5. A state that does not loop
// stops at 1.
float Animator::normalizedTime() const {
    if (!ctrl_ || current_.state < 0) return 0.f;
    return static_cast<float>(current_.time / lengthOf(current_));
}

// The frame -----------------------------------------------------------------------------------------

void Animator::advance(float dt) {
    if (!ctrl_ || current_.state < 0 || !isActiveAndEnabled()) return;
    if (!partsBound_) bindParts();
    // A negative speed counts as zero, so time does not run backwards.
    const float step = dt * std::max(0.f, speed);
    bool changed = false;
    // The outgoing state goes on playing and firing its events during the blend. If one of them
    // interrupts, the current state is not stepped, since it may have been entered just now and
    // should start at time 0.
    if (blending_) changed = !advanceState(previous_, step);
    if (!changed) changed = !advanceState(current_, step);
    // An event may have disabled the animator, in which case its parts are left as they are.
    if (!isActiveAndEnabled()) return;
    if (!changed) {
        if (blending_) {
            // The blend runs on the animator's speed but not on the state's, so speed 0 freezes it
            // too.
            blendElapsed_ += step;
            if (blendElapsed_ >= blendDuration_) blending_ = false;
        }
        // Tested after time has moved, so exit times see this frame's position. A state entered
        // here is posed in the same frame, at time 0.
        evaluateTransitions();
    }
    if (applyToParts) applyPose();
}

// Moves one state on and fires the events it passes; false means an event interrupted playback and
// the caller must not carry on with the old state.
bool Animator::advanceState(Playing& p, float step) {
    const AnimatorState& state = ctrl_->states[static_cast<size_t>(p.state)];
    const double from = p.time;
    double to = from + static_cast<double>(step) * state.speed;
    // A state that does not loop holds at its end: from 0.58, a step of 0.05 in a 0.6 s clip stops
    // at 0.6.
    if (!state.loop) to = std::min(to, static_cast<double>(state.clip->length));
    // With no movement no events fire, so a finished state does not repeat its last event. `fresh`
    // stays set, so an event at time 0 still fires once the state does move.
    if (!(to > from)) return true;
    const bool includeStart = p.fresh;
    // Written first: an event may move this animator to another state.
    p.time = to;
    p.fresh = false;
    return fireEvents(state, from, to, includeStart);
}

bool Animator::fireEvents(const AnimatorState& state, double from, double to, bool includeStart) {
    const AnimationClip& clip = *state.clip;
    if (clip.events.empty()) return true;
    const uint64_t serial = serial_;
    // The span is open at `from` and closed at `to`, so an event exactly on a frame boundary fires
    // in one frame, not two. Only the first step of a state includes its start.
    auto passed = [&](double at) { return (at > from || (includeStart && at >= from)) && at <= to; };
    auto interrupted = [&] { return !isActiveAndEnabled() || serial_ != serial; };
    if (!state.loop) {
        for (size_t i = 0; i < clip.events.size(); ++i) {
            if (!passed(clip.events[i].time)) continue;
            invokeEvent(clip, i);
            if (interrupted()) return false;
        }
        return true;
    }
    const double length = clip.length;
    // Time runs on across loops, so each loop's events are shifted by its start. In a 0.6 s loop
    // going from 0.5 to 0.7, loops 0 and 1 are visited: an event at 0.55 fires in loop 0, one at
    // 0.05 fires at 0.65 in loop 1.
    long long first = static_cast<long long>(std::floor(from / length));
    const long long last = static_cast<long long>(std::floor(to / length));
    first = std::max(first, last - kMaxLoopsPerFrame);
    for (long long loop = first; loop <= last; ++loop) {
        const double base = static_cast<double>(loop) * length;
        for (size_t i = 0; i < clip.events.size(); ++i) {
            if (!passed(base + clip.events[i].time)) continue;
            invokeEvent(clip, i);
            if (interrupted()) return false;
        }
    }
    return true;
}

// Offers the event to every component listed at the start, not just the first that accepts it.
// Components added by an operation are not called for this event.
void Animator::invokeEvent(const AnimationClip& clip, size_t index) {
    const AnimationEvent& e = clip.events[index];
    // Handles, not pointers: an operation may add or remove components.
    std::vector<HandleId> targets;
    targets.reserve(object().components().size());
    for (auto& c : object().components()) targets.push_back(c->handle());
    bool handled = false;
    for (HandleId id : targets) {
        auto* c = static_cast<Component*>(componentPool().get(id));
        if (c && !c->isDestroying() && c->invokeOperation(e.function, e.argument)) handled = true;
    }
    // The key is the clip and the event's index, kept in the module, so many animators sharing a
    // clip log a missing operation once between them.
    if (!handled && module().firstTime(clip.path + "#" + std::to_string(index)))
        world().log().write("Animation event \"" + e.function + "\" at " + std::to_string(e.time) + " s of " + clip.path +
                            ": no component of \"" + object().path() + "\" has this operation");
}

// All conditions must hold, so an empty list is always satisfied. Triggers are only read here;
// evaluateTransitions() clears them.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const bool isInt = ctrl_->parameters[static_cast<size_t>(c.parameter)].type == Type::Int;
        const float x = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.test) {
            case Test::Trigger:
            case Test::IsTrue: ok = v.b; break;
            case Test::IsFalse: ok = !v.b; break;
            // Equality compares integers, with the threshold's fraction cut off, while Greater and
            // Less compare as floats.
            case Test::Equals: ok = v.i == static_cast<int>(c.threshold); break;
            case Test::NotEquals: ok = v.i != static_cast<int>(c.threshold); break;
            case Test::Greater: ok = x > c.threshold; break;
            case Test::Less: ok = x < c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// At most one transition fires per call: those from any state come first, then those of the
// current state, each in list order.
void Animator::evaluateTransitions() {
    const AnimatorState& state = ctrl_->states[static_cast<size_t>(current_.state)];
    const bool atEnd = !state.loop && current_.time >= state.clip->length;
    auto tryFire = [&](const AnimatorTransition& t) {
        // Without this, a transition from any state whose condition stays true would enter its own
        // target again every frame and hold it at time 0.
        if (t.from < 0 && t.to == current_.state && !t.toSelf) return false;
        // Normalized time is not wrapped, so a looping state with exit time 0.9 qualifies from 0.9
        // of its first loop onwards. A state that has ended qualifies whatever its exit time, even
        // one above 1.
        if (t.hasExitTime && !atEnd && normalizedTime() < t.exitTime) return false;
        if (!conditionsHold(t)) return false;
        // Cleared only once the whole transition is sure to fire; one that fails another condition
        // leaves its triggers set for the next.
        if (t.consumesTriggers)
            for (const AnimatorCondition& c : t.conditions)
                if (c.test == Test::Trigger) values_[static_cast<size_t>(c.parameter)].b = false;
        enter(t.to, t.duration);
        return true;
    };
    for (const AnimatorTransition& t : ctrl_->anyTransitions)
        if (tryFire(t)) return;
    for (const AnimatorTransition& t : ctrl_->transitionsFrom[static_cast<size_t>(current_.state)])
        if (tryFire(t)) return;
}

// Posing ----------------------------------------------------------------------------------------------

void Animator::sample(const Playing& p, Pose& into) const {
    // Starting from the rest pose means a channel this clip does not animate returns to rest
    // instead of keeping what an earlier state left there.
    for (size_t i = 0; i < parts_.size(); ++i) {
        into.position[i] = parts_[i].restPosition;
        into.rotation[i] = parts_[i].restRotation;
        into.scale[i] = parts_[i].restScale;
    }
    const AnimatorState& state = ctrl_->states[static_cast<size_t>(p.state)];
    const AnimationClip& clip = *state.clip;
    const double length = clip.length;
    // A looping time of 1.5 s in a 0.6 s clip is sampled at 0.3 s.
    const float t = static_cast<float>(state.loop ? std::fmod(p.time, length) : std::min(p.time, length));
    for (size_t k = 0; k < clip.tracks.size(); ++k) {
        const PartTrack& track = clip.tracks[k];
        const auto part = static_cast<size_t>(state.partOfTrack[k]);
        if (!track.position.empty()) into.position[part] = sampleTrack(track.position, t);
        if (!track.rotation.empty()) into.rotation[part] = sampleTrack(track.rotation, t);
        if (!track.scale.empty()) into.scale[part] = sampleTrack(track.scale, t);
    }
}

void Animator::applyPose() {
    if (parts_.empty()) return;
    // The weight belongs to the current state: 0.05 s into a 0.2 s blend it is 0.25, so the
    // outgoing pose still makes up three quarters. Outside a blend it is 1 and the second pose is
    // not sampled.
    sample(current_, poseA_);
    float w = 1.f;
    if (blending_) {
        sample(previous_, poseB_);
        w = blendDuration_ > 0.f ? clamp01(blendElapsed_ / blendDuration_) : 1.f;
    }
    for (size_t i = 0; i < parts_.size(); ++i) {
        Object* o = parts_[i].object.get();
        // The part was not found when binding, or its object is gone.
        if (!o) continue;
        const uint8_t channels = ctrl_->partChannels[i];
        Transform& tr = o->transform();
        // Channels whose bit is not set are not written, so values that other code gives them
        // survive.
        if (channels & kChannelPosition)
            tr.setLocalPosition(w < 1.f ? glm::mix(poseB_.position[i], poseA_.position[i], w) : poseA_.position[i]);
        if (channels & kChannelRotation)
            tr.setLocalRotation(w < 1.f ? slerp(poseB_.rotation[i], poseA_.rotation[i], w) : poseA_.rotation[i]);
        if (channels & kChannelScale)
            tr.setLocalScale(w < 1.f ? glm::mix(poseB_.scale[i], poseA_.scale[i], w) : poseA_.scale[i]);
    }
}

}  // namespace eng

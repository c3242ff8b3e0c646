#pragma once
// The animator: plays an animator controller on its object. It poses the object's named parts
// from the clips of its states, blends between states over a transition's duration, and calls
// the clips' events as operations on the components of its own object.
//
// Timing: animators advance in the Animation module's update (after update hooks, sequences and
// tweens) by the scaled frame time times `speed`, so a time scale of 0 freezes them. Each frame:
// the playing states advance and fire their events, then one transition may fire, then the parts
// are posed. An event fires once each time the playhead passes its time (all of them, in order,
// when one frame passes several or a whole loop); during a blend both states fire theirs.
//
// A disabled animator (a ragdoll takes over) neither poses nor fires; enabling it again starts
// its default state afresh, keeping the parameter values. Parts a state's clip does not animate
// are posed at their rest pose (their placement when the animator first posed them).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {

class Animation;

class Animator : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("controller", &Animator::controller);
        f.field("speed", &Animator::speed);
        f.field("applyToParts", &Animator::applyToParts);
    }
    std::string controller;    // content path of the controller file; loaded at creation
    float speed = 1.f;         // playback speed of every state (0 holds the pose)
    bool applyToParts = true;  // false: states, events and transitions run, parts stay untouched

    // Parameters. An unknown name, or one of another type, is logged once and ignored.
    void setFloat(const std::string& name, float value);
    void setInt(const std::string& name, int value);
    void setBool(const std::string& name, bool value);
    void setTrigger(const std::string& name);    // stays set until a transition consumes it
    void resetTrigger(const std::string& name);
    float getFloat(const std::string& name) const;
    int getInt(const std::string& name) const;
    bool getBool(const std::string& name) const;
    bool isTriggerSet(const std::string& name) const;

    // Playback.
    void play(const std::string& state);                        // at once, from its start
    void crossFade(const std::string& state, float seconds);    // blends in from its start
    // Ends what is playing (and any blend) at once and goes back to the default state from its
    // start; the rest of the interrupted clip's events never fire. Set triggers are cleared.
    void stop();
    void setSpeed(float s) { speed = s; }

    // Queries. During a blend the current state is the one being blended in.
    std::string currentStateName() const;
    bool isInState(const std::string& state) const;
    bool isInTransition() const { return blending_; }
    // Seconds one play of the current state takes: its clip's length over the state's and the
    // animator's speeds (infinity when either is 0, 0 without a controller).
    float currentStateLength() const;
    float normalizedTime() const;  // plays of the current state so far (1.5: halfway through the second)

    // Loads another controller now (throws ContentError) and starts its default state.
    void setController(const std::string& path);
    const AnimatorController* controllerData() const { return ctrl_.get(); }

    // Hooks and the module's step.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void advance(float dt);

private:
    struct Playing {
        int state = -1;
        double time = 0;    // clip seconds since the state began (not wrapped)
        bool fresh = true;  // nothing played yet: an event at the start still fires
    };
    struct Part {
        ObjectRef object;
        glm::vec3 restPosition{0.f}, restScale{1.f};
        glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
    };
    struct Pose {
        std::vector<glm::vec3> position, scale;
        std::vector<glm::quat> rotation;
    };
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    Animation& module() const;
    void load(const std::string& path);
    void restart();
    void bindParts();
    int parameter(const std::string& name, AnimatorParameterType type) const;
    void warnOnce(const std::string& message) const;
    void enter(int state, float blendSeconds);
    // Advances one playing state; false when an event disabled this animator or changed its state.
    bool advanceState(Playing& p, float step);
    bool fireEvents(const AnimatorState& state, double from, double to, bool includeStart);
    void invokeEvent(const AnimationClip& clip, size_t index);
    void evaluateTransitions();
    bool conditionsHold(const AnimatorTransition& t) const;
    void sample(const Playing& p, Pose& into) const;
    void applyPose();
    double lengthOf(const Playing& p) const;

    std::shared_ptr<const AnimatorController> ctrl_;
    std::vector<Value> values_;
    Playing current_, previous_;
    bool blending_ = false;
    float blendElapsed_ = 0, blendDuration_ = 0;
    uint64_t serial_ = 0;  // moves on whenever the current state changes
    std::vector<Part> parts_;
    bool partsBound_ = false;
    Pose poseA_, poseB_;
    bool registered_ = false;
    mutable std::set<std::string> warned_;
};

}  // namespace eng

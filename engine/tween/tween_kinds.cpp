/*
 * Builds the ready-made tweens. Each factory wraps what it moves in a driver and hands that to the
 * world's Tweens module with a duration. A driver's begin() must run before apply(), because it
 * captures the start that apply() measures from; apply() then adds cycle and progress into one
 * factor, so Incremental loops carry on from the last end. Object tweens pass through bound(),
 * which ties them to their object, while value tweens work through the caller's functions and get
 * no target here.
 */
#include "engine/tween/tween_kinds.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/tween/tweens.h"

namespace eng::tween {

namespace {

using detail::TweenDriver;

// Throws before anything is added, so an object outside a world never leaves a half-made tween
// behind.
World& worldOf(const Object& o) {
    World* w = o.world();
    if (!w) throw NullReferenceError("cannot tween \"" + o.name() + "\": it is not in a scene");
    return *w;
}

// The drivers hold a plain reference to the object. Setting it as the target ends the tween when
// the object is destroyed, so that reference is not used afterwards.
Tween bound(Object& o, std::unique_ptr<TweenDriver> driver, float duration) {
    Tween t = module(worldOf(o)).add(std::move(driver), duration);
    t.setTarget(&o);
    return t;
}

// Position, world or local, all axes or some.
class PositionDriver : public TweenDriver {
public:
    PositionDriver(Object& o, bool local, glm::vec3 to, glm::bvec3 axes) : o_(o), local_(local), to_(to), axes_(axes) {}
    void begin() override { from_ = read(); }
    void apply(float k, int cycle) override {
        // With all axes chosen each component is overwritten, so nothing needs reading. Otherwise
        // the current position is read on every step, which lets moveX and moveY run together on
        // one object without undoing each other.
        glm::vec3 p = glm::all(axes_) ? glm::vec3(0.f) : read();
        // From 0 to 4 in cycle 2 at k = 0.5, s is 2.5 and the axis stands at 10.
        const float s = static_cast<float>(cycle) + k;
        for (int i = 0; i < 3; ++i)
            if (axes_[i]) p[i] = from_[i] + (to_[i] - from_[i]) * s;
        if (local_) o_.transform().setLocalPosition(p);
        else o_.transform().setPosition(p);
    }

private:
    glm::vec3 read() const { return local_ ? o_.transform().localPosition() : o_.transform().position(); }
    Object& o_;
    bool local_;
    glm::vec3 to_, from_{0.f};
    glm::bvec3 axes_;
};

class ScaleDriver : public TweenDriver {
public:
    ScaleDriver(Object& o, glm::vec3 to, glm::bvec3 axes) : o_(o), to_(to), axes_(axes) {}
    void begin() override { from_ = o_.transform().localScale(); }
    void apply(float k, int cycle) override {
        // Read afresh on each step so that axes outside the mask keep what other code or tweens
        // gave them.
        glm::vec3 s = o_.transform().localScale();
        const float f = static_cast<float>(cycle) + k;
        for (int i = 0; i < 3; ++i)
            if (axes_[i]) s[i] = from_[i] + (to_[i] - from_[i]) * f;
        o_.transform().setLocalScale(s);
    }

private:
    Object& o_;
    glm::vec3 to_, from_{1.f};
    glm::bvec3 axes_;
};

// The turn from the start to the target, the short way, as an axis and angle that can be
// scaled past 1 (back eases, incremental loops).
class RotateToDriver : public TweenDriver {
public:
    RotateToDriver(Object& o, bool local, glm::quat to) : o_(o), local_(local), to_(glm::normalize(to)) {}
    void begin() override {
        from_ = local_ ? o_.transform().localRotation() : o_.transform().rotation();
        // The turn that takes the start to the target when multiplied on the left, as apply()
        // does.
        glm::quat d = glm::normalize(to_ * glm::inverse(from_));
        // q and -q are the same rotation, but a negative w stands for more than half a turn. A 270
        // degree turn has w of about -0.707; negated, it becomes 90 degrees the other way.
        if (d.w < 0.f) d = -d;
        // Rounding can lift w just above 1, where acos returns NaN.
        angle_ = 2.f * std::acos(std::min(1.f, d.w));
        const glm::vec3 v(d.x, d.y, d.z);
        axis_ = safeNormalize(v);
        // A zero axis means there is nothing to turn around, as when start and target agree. Angle
        // 0 makes apply() write the start rotation.
        if (axis_ == glm::vec3(0.f)) angle_ = 0.f;
    }
    void apply(float k, int cycle) override {
        // A 90 degree turn reaches 99 degrees at k = 1.1, and 135 in cycle 1 at k = 0.5.
        // Interpolating between two quaternions would not carry on past the end this simply.
        const float a = angle_ * (static_cast<float>(cycle) + k);
        const glm::quat q = angle_ > 0.f ? glm::normalize(glm::angleAxis(a, axis_) * from_) : from_;
        if (local_) o_.transform().setLocalRotation(q);
        else o_.transform().setRotation(q);
    }

private:
    Object& o_;
    bool local_;
    glm::quat to_, from_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 axis_{0.f, 1.f, 0.f};
    float angle_ = 0.f;
};

// Scales the Euler angles rather than a quaternion, so turns beyond half a circle, or several full
// ones, are played out instead of taking the short way. Multiplying on the right applies the turn
// in the object's own axes.
class RotateByDriver : public TweenDriver {
public:
    RotateByDriver(Object& o, glm::vec3 euler) : o_(o), euler_(euler) {}
    void begin() override { from_ = o_.transform().localRotation(); }
    void apply(float k, int cycle) override {
        o_.transform().setLocalRotation(glm::normalize(from_ * fromEuler(euler_ * (static_cast<float>(cycle) + k))));
    }

private:
    Object& o_;
    glm::vec3 euler_;
    glm::quat from_{1.f, 0.f, 0.f, 0.f};
};

// Moves along straight segments at a pace set by distance, not by point count, so closely spaced
// points do not slow it down.
class PathDriver : public TweenDriver {
public:
    PathDriver(Object& o, bool local, std::vector<glm::vec3> points) : o_(o), local_(local), targets_(std::move(points)) {}
    void begin() override {
        // The start is known only now, so the node list and lengths are built here, with the start
        // as node 0.
        nodes_.clear();
        nodes_.push_back(local_ ? o_.transform().localPosition() : o_.transform().position());
        nodes_.insert(nodes_.end(), targets_.begin(), targets_.end());
        // lengths_[i] is the distance travelled on reaching node i: nodes at 0, 3 and 7 on a line
        // give 0, 3, 7.
        lengths_.assign(1, 0.f);
        for (size_t i = 1; i < nodes_.size(); ++i) lengths_.push_back(lengths_.back() + glm::length(nodes_[i] - nodes_[i - 1]));
    }
    void apply(float k, int cycle) override {
        // Each Incremental loop shifts the whole path by the step from its first node to its last;
        // a closed path therefore repeats in place.
        const glm::vec3 offset = (nodes_.back() - nodes_.front()) * static_cast<float>(cycle);
        const glm::vec3 p = at(k) + offset;
        if (local_) o_.transform().setLocalPosition(p);
        else o_.transform().setPosition(p);
    }

private:
    // By distance along the path; before the start and past the end it carries on straight.
    glm::vec3 at(float k) const {
        const float total = lengths_.back();
        // Without points, or with all of them at the start, there is no length to divide by, and
        // the object stays put.
        if (nodes_.size() < 2 || total <= 0.f) return nodes_.back();
        const float d = k * total;
        // Finds the first node at or beyond d, stopping at the last segment. With lengths 0, 3, 7
        // and k = 0.5, d is 3.5, i ends at 2 and the mix below uses 0.5 / 4 = 0.125. A negative d
        // stays in segment 1, and the mix factor then falls below 0.
        size_t i = 1;
        while (i + 1 < nodes_.size() && lengths_[i] < d) ++i;
        const float segment = lengths_[i] - lengths_[i - 1];
        // Repeated points at either end can leave a segment without length or direction; an
        // overshoot there rests on the node.
        if (segment <= 0.f) return nodes_[i];
        return glm::mix(nodes_[i - 1], nodes_[i], (d - lengths_[i - 1]) / segment);
    }
    Object& o_;
    bool local_;
    std::vector<glm::vec3> targets_, nodes_;
    std::vector<float> lengths_;
};

// V needs only subtraction, addition and scaling by a float, which float and the glm vectors
// offer. The getter is called once, in begin(); later changes to the value by other code are
// overwritten by the next step.
template <class V>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<V()> get, std::function<void(V)> set, V to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void begin() override { from_ = get_(); }
    void apply(float k, int cycle) override { set_(from_ + (to_ - from_) * (static_cast<float>(cycle) + k)); }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V to_, from_{};
};

template <class V>
Tween valueTween(World& world, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
    // Caught at the call that made the mistake; an empty function would otherwise throw only when
    // the tween first plays.
    if (!get || !set) throw std::invalid_argument("a value tween needs a getter and a setter");
    return module(world).add(std::make_unique<ValueDriver<V>>(std::move(get), std::move(set), to), duration);
}

// The single-axis factories fill all three components with the same number and rely on these masks
// to use just one.
constexpr glm::bvec3 kAll(true), kX(true, false, false), kY(false, true, false), kZ(false, false, true);

}  // namespace

// Every factory and kill function here reaches the module through this check, so a program built
// without it gets a clear error rather than a null pointer.
Tweens& module(World& world) {
    Tweens* m = world.module<Tweens>();
    if (!m) throw std::logic_error("the Tweens module is not linked into this program");
    return *m;
}

Tween moveTo(Object& o, glm::vec3 p, float d) { return bound(o, std::make_unique<PositionDriver>(o, false, p, kAll), d); }
Tween localMoveTo(Object& o, glm::vec3 p, float d) { return bound(o, std::make_unique<PositionDriver>(o, true, p, kAll), d); }
Tween moveX(Object& o, float v, float d) { return bound(o, std::make_unique<PositionDriver>(o, false, glm::vec3(v), kX), d); }
Tween moveY(Object& o, float v, float d) { return bound(o, std::make_unique<PositionDriver>(o, false, glm::vec3(v), kY), d); }
Tween moveZ(Object& o, float v, float d) { return bound(o, std::make_unique<PositionDriver>(o, false, glm::vec3(v), kZ), d); }
Tween localMoveX(Object& o, float v, float d) { return bound(o, std::make_unique<PositionDriver>(o, true, glm::vec3(v), kX), d); }
Tween localMoveY(Object& o, float v, float d) { return bound(o, std::make_unique<PositionDriver>(o, true, glm::vec3(v), kY), d); }
Tween localMoveZ(Object& o, float v, float d) { return bound(o, std::make_unique<PositionDriver>(o, true, glm::vec3(v), kZ), d); }

// The points leave out the start, which is wherever the object stands when the tween first plays.
Tween movePath(Object& o, std::vector<glm::vec3> points, float d) {
    return bound(o, std::make_unique<PathDriver>(o, false, std::move(points)), d);
}
Tween localMovePath(Object& o, std::vector<glm::vec3> points, float d) {
    return bound(o, std::make_unique<PathDriver>(o, true, std::move(points)), d);
}

// Only the final orientation counts: the angles become a quaternion at once, so extra full turns
// vanish. localRotateBy keeps them.
Tween rotateTo(Object& o, glm::vec3 e, float d) { return bound(o, std::make_unique<RotateToDriver>(o, false, fromEuler(e)), d); }
Tween localRotateTo(Object& o, glm::vec3 e, float d) {
    return bound(o, std::make_unique<RotateToDriver>(o, true, fromEuler(e)), d);
}
Tween localRotateBy(Object& o, glm::vec3 e, float d) { return bound(o, std::make_unique<RotateByDriver>(o, e), d); }

Tween scaleTo(Object& o, float s, float d) { return bound(o, std::make_unique<ScaleDriver>(o, glm::vec3(s), kAll), d); }
Tween scaleTo(Object& o, glm::vec3 s, float d) { return bound(o, std::make_unique<ScaleDriver>(o, s, kAll), d); }
Tween scaleX(Object& o, float v, float d) { return bound(o, std::make_unique<ScaleDriver>(o, glm::vec3(v), kX), d); }
Tween scaleY(Object& o, float v, float d) { return bound(o, std::make_unique<ScaleDriver>(o, glm::vec3(v), kY), d); }
Tween scaleZ(Object& o, float v, float d) { return bound(o, std::make_unique<ScaleDriver>(o, glm::vec3(v), kZ), d); }

Tween value(World& w, std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return valueTween<float>(w, std::move(get), std::move(set), to, d);
}
Tween vector(World& w, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to, float d) {
    return valueTween<glm::vec3>(w, std::move(get), std::move(set), to, d);
}
Tween colour(World& w, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to, float d) {
    return valueTween<glm::vec4>(w, std::move(get), std::move(set), to, d);
}
Tween fadeColour(World& w, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, float a, float d) {
    // Checked here because the lambdas below are never empty themselves, so the test in valueTween
    // would let a missing function through.
    if (!get || !set) throw std::invalid_argument("a colour fade needs a getter and a setter");
    return value(
        w, [get] { return get().a; },
        [get, set](float v) {
            // Reads the colour again on each step and replaces only alpha, so red, green and blue
            // changed meanwhile by other code survive the fade.
            glm::vec4 c = get();
            c.a = v;
            set(c);
        },
        a, d);
}
// This and the next two behave exactly like value(); only the name at the call site differs.
Tween alpha(World& w, std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return value(w, std::move(get), std::move(set), to, d);
}
Tween anchoredX(World& w, std::function<float()> get, std::function<void(float)> set, float x, float d) {
    return value(w, std::move(get), std::move(set), x, d);
}
Tween intensity(World& w, std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return value(w, std::move(get), std::move(set), to, d);
}

// Starts without a target; the caller can bind one with setTarget().
TweenSequence sequence(World& w) { return module(w).addSequence(); }

int killAll(World& w, bool complete) { return module(w).killAll(complete); }
// The target's own world selects the module, so an object that is in no world throws here as it
// does when tweening.
int killAll(const Object& target, bool complete) { return module(worldOf(target)).killAll(&target, complete); }
int killAll(const Component& target, bool complete) { return module(target.world()).killAll(&target, complete); }
int completeAll(World& w) { return module(w).completeAll(); }
int completeAll(const Object& target) { return module(worldOf(target)).completeAll(&target); }
int completeAll(const Component& target) { return module(target.world()).completeAll(&target); }

}  // namespace eng::tween

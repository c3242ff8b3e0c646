/*
 * Creates, moves and expires particles, and tracks whether an effect is running. play arms
 * emission; each simulate call then moves the live particles, works through the emission cycle and
 * checks for the end. emitting_ covers the making of new particles, while playing_ lasts until the
 * last one dies, unless stop or disabling ends both at once. Calls that include children run the
 * same method with false on each active system, so they do not recurse.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {

BW_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kGravity = 9.81f;
}

// The live systems of this object and its children; inactive parts of an effect stay out of it.
template <class F>
void ParticleSystem::forHierarchy(F&& f) const {
    for (ParticleSystem* p : object().getComponentsInChildren<ParticleSystem>(false))
        if (p->isActiveAndEnabled()) f(*p);
}

// The index is shifted above the low 20 bits, leaving those to the generation, so different
// handles start different sequences.
void ParticleSystem::onCreate() {
    // Effects draw from a source of their own, so they never shift the game's random draws.
    random_.reseed((static_cast<uint64_t>(handle().index) << 20) ^ handle().generation ^ 0x9E3779B97F4A7C15ull);
}

void ParticleSystem::onEnable() {
    world().module<Renderer>()->particleSystems().add(this);
    // Plays this system alone; a child system follows its own playOnAwake when it is enabled.
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    world().module<Renderer>()->particleSystems().remove(this);
    // play returns early while emitting_ is set, so leaving it set would keep a re-enabled system
    // from restarting.
    playing_ = emitting_ = false;
    particles_.clear();
}

void ParticleSystem::play(bool withChildren) {
    if (withChildren) {
        forHierarchy([](ParticleSystem& p) { p.play(false); });
        return;
    }
    if (!isActiveAndEnabled() || emitting_) return;  // inactive: nothing to play; playing: keep going
    reseed_ = seed != 0;  // a seeded effect looks the same every time it plays
    playing_ = emitting_ = hasPlayed_ = true;
    // Restarts the emission clock, the fraction owed and the burst position. Particles still live
    // from an earlier play are kept.
    cycleTime_ = 0.f;
    emitCarry_ = 0.f;
    nextBurst_ = 0;
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    if (withChildren) {
        forHierarchy([&](ParticleSystem& p) { p.stop(false, clearParticles); });
        return;
    }
    playing_ = emitting_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::clear(bool withChildren) {
    if (withChildren) {
        forHierarchy([](ParticleSystem& p) { p.clear(false); });
        return;
    }
    particles_.clear();
}

bool ParticleSystem::isPlaying(bool withChildren) const {
    // An inactive system answers for itself alone, without asking its children.
    if (!withChildren || !isActiveAndEnabled()) return playing_;
    bool any = false;
    forHierarchy([&](ParticleSystem& p) { any = any || p.playing_; });
    return any;
}

bool ParticleSystem::isAlive(bool withChildren) const {
    if (!withChildren || !isActiveAndEnabled()) return playing_ || !particles_.empty();
    bool any = false;
    forHierarchy([&](ParticleSystem& p) { any = any || p.playing_ || !p.particles_.empty(); });
    return any;
}

void ParticleSystem::emit(int count) {
    // Particles over the cap are dropped, not queued: with 498 live and a cap of 500, emit(10)
    // adds 2.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(maxParticles, 0); ++i) emitOne();
}

void ParticleSystem::emitOne() {
    glm::vec3 position(0.f), direction(0.f, 1.f, 0.f);
    switch (shape) {
        case Shape::Point: direction = random_.onUnitSphere(); break;
        case Shape::Sphere:
        case Shape::Hemisphere: {
            const glm::vec3 p = random_.insideUnitSphere();
            // A point this close to the centre has no dependable direction, so a random one is
            // drawn.
            direction = glm::length(p) > 1e-4f ? glm::normalize(p) : random_.onUnitSphere();
            if (shape == Shape::Hemisphere) direction.y = std::abs(direction.y);
            // Uses the direction after the hemisphere fold: p = (0,-0.5,0) becomes a start half of
            // shapeRadius above the centre, moving up.
            position = direction * (glm::length(p) * shapeRadius);
            break;
        }
        case Shape::Cone: {
            const glm::vec2 u = random_.insideUnitCircle();
            // Sideways motion per unit of height at the rim. At 45 degrees it is 1, so a particle
            // born at the rim leans 45 degrees and one at the centre goes straight up. The clamp
            // keeps the tangent finite.
            const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.f, 89.f)));
            position = glm::vec3(u.x, 0.f, u.y) * shapeRadius;
            direction = glm::normalize(glm::vec3(u.x * spread, 1.f, u.y * spread));
            break;
        }
    }
    Particle p;
    p.velocity = direction * random_.range(startSpeed.x, startSpeed.y);
    p.position = position;
    if (simulationSpace == Space::World) {
        p.position = transform().transformPoint(position);
        p.velocity = transform().transformDirection(p.velocity);
    }
    p.age = 0.f;
    // The lower limit keeps colourOf and sizeOf from dividing by zero.
    p.lifetime = std::max(random_.range(lifetime.x, lifetime.y), 1e-3f);
    p.size = random_.range(startSize.x, startSize.y);
    p.rotation = startRotation;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0.f) dt = 0.f;
    // Live particles first, so the ones born this frame start at their birth place.
    glm::vec3 gravity(0.f, -kGravity * gravityModifier, 0.f);
    // Local particles move along the object's axes, so world down is turned into them; otherwise a
    // tilted object would tilt the fall.
    if (simulationSpace == Space::Local) gravity = transform().inverseTransformDirection(gravity);
    // Exponential decay gives the same drag factor for one step as for two half steps; drag 2 over
    // 0.5 s keeps about 37% of the speed.
    const float keep = drag > 0.f ? std::exp(-drag * dt) : 1.f;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    // Done before emission, so expired particles free room under the cap for new ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        if (reseed_) random_.reseed(static_cast<uint64_t>(seed));
        // Cleared after one use, so later cycles of a looping effect continue the random sequence
        // instead of repeating the first.
        reseed_ = false;
        const float cycle = std::max(duration, 1e-3f);
        float remaining = dt;
        // A long frame may cross the end of a cycle (and start the next when looping).
        while (emitting_) {
            // Stops at the cycle's end: with duration 1, at 0.75 and 0.5 s to spend, it takes 0.25
            // here and 0.25 in the next cycle.
            const float step = std::min(remaining, cycle - cycleTime_);
            cycleTime_ += step;
            remaining -= step;
            // The fraction is carried over so low rates still emit: rate 10 and steps of 0.25 s
            // give 2.5, so 2 now with 0.5 kept, then 3.
            emitCarry_ += emissionRate * step;
            const int due = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(due);
            emit(due);
            // Sorts indices so that the bursts field keeps its own order. nextBurst_ counts in
            // sorted order, and bursts at equal times fire as listed.
            std::vector<size_t> order(bursts.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bursts[a].time < bursts[b].time; });
            while (nextBurst_ < order.size() && bursts[order[nextBurst_]].time <= cycleTime_) emit(bursts[order[nextBurst_++]].count);
            if (cycleTime_ < cycle) break;
            if (!looping) {
                emitting_ = false;
                break;
            }
            cycleTime_ = 0.f;
            nextBurst_ = 0;
            // Without this, a frame ending exactly on the boundary would already fire the next
            // cycle's bursts at time 0.
            if (remaining <= 0.f) break;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;

    // Waits for the children too, and hasPlayed_ spares an effect that has not been started yet.
    // Keep it last, so nothing here uses the object after destroy.
    if (destroyWhenFinished && hasPlayed_ && !isAlive(true) && !object().isDestroying()) object().destroy();
}

glm::vec4 ParticleSystem::colourOf(const Particle& p) const {
    return glm::mix(startColour, endColour, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

float ParticleSystem::sizeOf(const Particle& p) const {
    return p.size * glm::mix(sizeOverLifetime.x, sizeOverLifetime.y, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == Space::World ? p.position : transform().transformPoint(p.position);
}

}  // namespace eng

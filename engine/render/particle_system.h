#pragma once
// Particle effects, simulated on the CPU in scaled time (no GL needed) and drawn as camera-facing
// quads. play, stop and clear act on the systems in the children too, so an effect made of
// several systems is driven through its root.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/random/random.h"
#include "engine/reflect/fields.h"
#include "engine/render/render_types.h"

namespace eng {

struct ParticleBurst {
    template <class F> static void declareFields(F& f) {
        f.field("time", &ParticleBurst::time);
        f.field("count", &ParticleBurst::count);
    }
    float time = 0.f;  // seconds into each cycle of `duration`
    int count = 10;
};

class ParticleSystem : public Component {
public:
    enum class Shape { Point, Sphere, Hemisphere, Cone };
    BW_NESTED_ENUM_NAMES(Shape, "Point", "Sphere", "Hemisphere", "Cone")
    enum class Space { Local, World };
    BW_NESTED_ENUM_NAMES(Space, "Local", "World")
    enum class RenderMode { Billboard, Horizontal };  // facing the camera, or lying flat (footprints)
    BW_NESTED_ENUM_NAMES(RenderMode, "Billboard", "Horizontal")

    template <class F> static void declareFields(F& f) {
        f.field("duration", &ParticleSystem::duration);
        f.field("looping", &ParticleSystem::looping);
        f.field("playOnAwake", &ParticleSystem::playOnAwake);
        f.field("destroyWhenFinished", &ParticleSystem::destroyWhenFinished);
        f.field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
        f.field("emissionRate", &ParticleSystem::emissionRate);
        f.field("bursts", &ParticleSystem::bursts);
        f.field("maxParticles", &ParticleSystem::maxParticles);
        f.field("lifetime", &ParticleSystem::lifetime);
        f.field("startSpeed", &ParticleSystem::startSpeed);
        f.field("startSize", &ParticleSystem::startSize);
        f.field("startRotation", &ParticleSystem::startRotation);
        f.field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
        f.field("startColour", &ParticleSystem::startColour);
        f.field("endColour", &ParticleSystem::endColour);
        f.field("gravityModifier", &ParticleSystem::gravityModifier);
        f.field("drag", &ParticleSystem::drag);
        f.field("shape", &ParticleSystem::shape);
        f.field("shapeRadius", &ParticleSystem::shapeRadius);
        f.field("shapeAngle", &ParticleSystem::shapeAngle);
        f.field("simulationSpace", &ParticleSystem::simulationSpace);
        f.field("blending", &ParticleSystem::blending);
        f.field("particleShape", &ParticleSystem::particleShape);
        f.field("renderMode", &ParticleSystem::renderMode);
        f.field("texture", &ParticleSystem::texture);
        f.field("seed", &ParticleSystem::seed);
    }

    float duration = 1.f;        // seconds of one cycle of emission
    bool looping = false;
    bool playOnAwake = true;     // plays whenever the object becomes active
    bool destroyWhenFinished = false;  // destroys the object once played and no longer alive
    bool useUnscaledTime = false;      // keeps running while the game is paused
    float emissionRate = 0.f;    // particles per second while playing
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    glm::vec2 lifetime{1.f, 1.f};     // seconds, random in [x, y]
    glm::vec2 startSpeed{2.f, 4.f};   // m/s along the shape's direction, random in [x, y]
    glm::vec2 startSize{0.2f, 0.3f};  // m, random in [x, y]
    float startRotation = 0.f;        // degrees about the view axis (or about Y when horizontal)
    glm::vec2 sizeOverLifetime{1.f, 0.f};  // size multiplier at birth and at death
    glm::vec4 startColour{1.f};
    glm::vec4 endColour{1.f, 1.f, 1.f, 0.f};
    float gravityModifier = 0.f;      // 1: falls at 9.81 m/s^2
    float drag = 0.f;                 // speed lost per second, as a fraction
    Shape shape = Shape::Sphere;      // emits from around the object; the cone opens along local +Y
    float shapeRadius = 0.1f;
    float shapeAngle = 25.f;          // cone half angle, degrees
    Space simulationSpace = Space::World;  // World: particles stay where they were born
    BlendMode blending = BlendMode::Alpha;
    SpriteShape particleShape = SpriteShape::Soft;
    RenderMode renderMode = RenderMode::Billboard;
    std::string texture;              // PNG in the content folder; empty: particleShape
    int seed = 0;                     // not 0: every play() starts from this seed (0: a seed of its own)

    struct Particle {
        glm::vec3 position;  // in the simulation space
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;  // degrees
    };

    void play(bool withChildren = true);
    // Ends emission; live particles fade out unless `clearParticles`.
    void stop(bool withChildren = true, bool clearParticles = false);
    void clear(bool withChildren = true);
    // From play() until stop(), or until a non-looping cycle is over and its last particle died.
    bool isPlaying(bool withChildren = true) const;
    // Playing, or particles still live.
    bool isAlive(bool withChildren = true) const;
    bool isEmitting() const { return emitting_; }
    void emit(int count);
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // The colour and size of a particle now, from its age.
    glm::vec4 colourOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    glm::vec3 worldPosition(const Particle& p) const;

    // Advances the simulation; the renderer calls it every frame with the frame's delta time.
    void simulate(float dt);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void emitOne();
    template <class F> void forHierarchy(F&& f) const;

    std::vector<Particle> particles_;
    Random random_;
    float cycleTime_ = 0.f;
    float emitCarry_ = 0.f;
    size_t nextBurst_ = 0;
    bool playing_ = false;   // between play() and stop() / the end
    bool emitting_ = false;
    bool hasPlayed_ = false;
    bool reseed_ = false;    // at the first emission after play(), so a seed set after play() counts
};

}  // namespace eng

// Particle simulation runs with no GL: emission, bursts, lifetimes, stopping, clearing, spaces,
// and destroying cloned effects when they are done.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/random/random.h"
#include "engine/render/particle_system.h"
#include "tests/support/test_world.h"

namespace {

using eng::ParticleSystem;

class ParticleTest : public ::testing::Test {
protected:
    // Configured before it is enabled, so it waits for play().
    ParticleSystem* add(const char* name = "Fx", eng::Object* parent = nullptr) {
        eng::Object* o = scene.createObject(name, parent);
        // A system plays on activation by default, so the object stays inactive until playOnAwake
        // is off. Zero speed and a 10 s lifetime keep particles still and alive unless a test
        // changes them.
        o->setActive(false);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startSpeed = {0.f, 0.f};
        ps->lifetime = {10.f, 10.f};
        o->setActive(true);
        return ps;
    }
    // Converts to whole frames at 60 per second, rounded to the nearest: 0.55 s becomes 33 frames.
    // It counts frames, so it still advances when the time scale is 0.
    void seconds(float s) { tw.frames(static_cast<int>(std::lround(s * 60.f))); }

    testing_support::TestWorld tw;
    // Initialised from tw, so it must stay declared after it.
    eng::Scene& scene = tw.scene();
};

TEST_F(ParticleTest, EmitsAtItsRateForOneCycleThenStopsEmitting) {
    auto* ps = add();
    ps->emissionRate = 30.f;
    ps->duration = 1.f;
    ps->play();
    seconds(0.5f);
    // 30 per second for half a second is 15; the margin of one allows for where the frame
    // boundaries fall.
    EXPECT_NEAR(static_cast<int>(ps->particleCount()), 15, 1);
    EXPECT_TRUE(ps->isEmitting());
    seconds(1.f);
    // 1.5 s have passed, but emission ended with the cycle at 1 s, which gives 30 rather than 45.
    EXPECT_NEAR(static_cast<int>(ps->particleCount()), 30, 1);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while its particles live";
}

TEST_F(ParticleTest, BurstsFireOncePerCycleAndRepeatWhenLooping) {
    auto* ps = add();
    // Listed out of time order, so this also shows that bursts need not be sorted.
    ps->bursts = {{0.5f, 7}, {0.f, 3}};
    ps->duration = 1.f;
    ps->lifetime = {0.25f, 0.25f};
    ps->play();
    tw.frames(1);
    EXPECT_EQ(ps->particleCount(), 3u) << "the burst at 0 fires in the first frame";
    seconds(0.55f);
    // 34 frames are about 0.57 s. The three particles from time 0 died at 0.25 s, and the seven
    // born at 0.5 s live until about 0.75 s.
    EXPECT_EQ(ps->particleCount(), 7u) << "the first burst's particles died; the second fired at 0.5 s";
    seconds(1.f);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isAlive());

    ps->looping = true;
    ps->play();
    seconds(1.55f);
    // At 1.55 s the second cycle is 0.55 s old: its three early particles are gone and its burst
    // of seven has just fired.
    EXPECT_EQ(ps->particleCount(), 7u) << "the second cycle fired its bursts again";
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, StopEndsEmissionButParticlesLiveOutUnlessCleared) {
    auto* ps = add();
    ps->looping = true;
    ps->emissionRate = 60.f;
    ps->lifetime = {0.5f, 0.5f};
    ps->play();
    seconds(1.f);
    const size_t live = ps->particleCount();
    // Births and deaths balance at 60 * 0.5 = 30 live particles; 20 is a loose lower bound.
    EXPECT_GT(live, 20u);
    ps->stop();
    // isPlaying turns false as soon as stop is called, while isAlive stays true until the last
    // particle dies.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    tw.frames(1);
    EXPECT_LE(ps->particleCount(), live);
    EXPECT_GT(ps->particleCount(), 0u);
    seconds(0.6f);
    EXPECT_FALSE(ps->isAlive());

    ps->play();
    seconds(0.2f);
    EXPECT_GT(ps->particleCount(), 0u);
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isPlaying()) << "clearing does not stop emission";
    // The second argument also removes live particles. The first includes the children.
    ps->stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleTest, PlayStopAndQueriesReachTheSystemsInTheChildren) {
    auto* root = add("Effect");
    root->bursts = {{0.f, 1}};
    auto* child = add("Sparks", &root->object());
    child->bursts = {{0.f, 4}};
    auto* hidden = add("Hidden", &root->object());
    // Deactivated before play() is called on the root, so the walk through the children has to
    // skip it.
    hidden->object().setActive(false);
    root->play();
    tw.frames(1);
    EXPECT_EQ(child->particleCount(), 4u);
    EXPECT_FALSE(hidden->isPlaying()) << "an inactive part of the effect does not play";
    EXPECT_TRUE(root->isPlaying());
    root->stop(true, true);
    EXPECT_EQ(child->particleCount(), 0u);
    EXPECT_FALSE(child->isPlaying());

    // Passing false limits the call to this one system. The query works the same way: by default
    // the root also reports its children's state, and with false only its own.
    child->play(false);
    EXPECT_TRUE(root->isPlaying()) << "with children";
    EXPECT_FALSE(root->isPlaying(false));
}

TEST_F(ParticleTest, PlayOnAwakePlaysWhenActivatedAndDeactivatingClears) {
    eng::Object* o = scene.createObject("Fx");
    o->setActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->bursts = {{0.f, 5}};
    ps->lifetime = {10.f, 10.f};
    // Time passing on an inactive object neither emits nor uses up the burst at 0, which still
    // fires after activation.
    tw.frames(2);
    EXPECT_EQ(ps->particleCount(), 0u);
    o->setActive(true);
    tw.frames(1);
    EXPECT_EQ(ps->particleCount(), 5u);
    o->setActive(false);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereBornLocalOnesFollow) {
    auto* world = add("World");
    auto* local = add("Local");
    local->simulationSpace = ParticleSystem::Space::Local;
    for (auto* ps : {world, local}) {
        ps->shape = ParticleSystem::Shape::Point;
        ps->bursts = {{0.f, 1}};
        ps->play();
    }
    tw.frames(1);
    // Both particles were born at the origin before this move. The world-space one keeps that
    // position, while the local one is carried along to (5, 0, 0).
    for (auto* ps : {world, local}) ps->transform().setPosition({5, 0, 0});
    tw.frames(1);
    EXPECT_EQ(world->worldPosition(world->particles()[0]), glm::vec3(0.f));
    EXPECT_EQ(local->worldPosition(local->particles()[0]), glm::vec3(5, 0, 0));
}

TEST_F(ParticleTest, GravityDragAndLifetimeShapeTheMotion) {
    auto* ps = add();
    ps->shape = ParticleSystem::Shape::Point;
    ps->gravityModifier = 1.f;
    ps->bursts = {{0.f, 1}};
    ps->startSize = {0.4f, 0.4f};
    ps->sizeOverLifetime = {1.f, 0.f};
    ps->startColour = {1, 0, 0, 1};
    ps->endColour = {0, 0, 1, 0};
    ps->play();
    tw.frames(1);
    // The particle is now 1 s into its 10 s life, a fraction of 0.1. Size is 0.4 * 0.9 = 0.36, and
    // red and alpha have both gone from 1 to 0.9.
    seconds(1.f);
    const auto& p = ps->particles()[0];
    // The exact fall is 4.905. Stepping at 60 frames per second can differ by about 9.81 / 60 / 2
    // = 0.08, which the tolerance covers.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 1.f, 0.15f);
    EXPECT_NEAR(ps->sizeOf(p), 0.4f * 0.9f, 1e-3f);
    EXPECT_NEAR(ps->colourOf(p).r, 0.9f, 1e-3f);
    EXPECT_NEAR(ps->colourOf(p).a, 0.9f, 1e-3f);

    auto* slowed = add("Slowed");
    slowed->shape = ParticleSystem::Shape::Cone;
    // Zero angle and radius collapse the cone to a single line, so the direction can be compared
    // exactly despite random emission.
    slowed->shapeAngle = 0.f;
    slowed->shapeRadius = 0.f;
    slowed->startSpeed = {10.f, 10.f};
    slowed->drag = 2.f;
    slowed->bursts = {{0.f, 1}};
    slowed->play();
    tw.frames(1);
    EXPECT_EQ(glm::normalize(slowed->particles()[0].velocity), glm::vec3(0, 1, 0)) << "a cone opens along +Y";
    seconds(1.f);
    // Drag decays speed exponentially: after 1 s at a drag of 2, a speed of 10 is down to about
    // 1.35.
    EXPECT_NEAR(glm::length(slowed->particles()[0].velocity), 10.f * std::exp(-2.f), 0.05f);
}

TEST_F(ParticleTest, ScaledTimeFreezesUnlessTheSystemUsesUnscaledTime) {
    auto* scaled = add("Scaled");
    auto* unscaled = add("Unscaled");
    unscaled->useUnscaledTime = true;
    for (auto* ps : {scaled, unscaled}) {
        ps->emissionRate = 60.f;
        ps->looping = true;
        ps->play();
    }
    tw->time().setTimeScale(0.f);
    seconds(0.5f);
    EXPECT_EQ(scaled->particleCount(), 0u);
    EXPECT_NEAR(static_cast<int>(unscaled->particleCount()), 30, 1);
}

TEST_F(ParticleTest, AFinishedEffectDestroysItsObjectButALoopingOneWaitsForStop) {
    // The clone is taken from an inactive object and activated by hand below. Activation is what
    // starts it, as playOnAwake keeps its default here.
    eng::Object* templ = scene.createObject("HitTemplate");
    templ->setActive(false);
    auto* t = templ->addComponent<ParticleSystem>();
    t->bursts = {{0.f, 10}};
    t->duration = 0.1f;
    t->lifetime = {0.3f, 0.3f};
    t->startSpeed = {1.f, 2.f};
    t->destroyWhenFinished = true;

    eng::Object* hit = scene.instantiate(*templ, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    hit->setName("Hit");
    hit->setActive(true);
    tw.frames(1);
    ASSERT_NE(scene.find("Hit"), nullptr);
    EXPECT_EQ(hit->getComponent<ParticleSystem>()->particleCount(), 10u);
    // Together with the first frame this passes both the 0.1 s duration and the 0.3 s lifetime.
    // The object is then destroyed, so hit must not be used again and the checks go by name.
    seconds(0.4f);
    EXPECT_EQ(scene.find("Hit"), nullptr);
    EXPECT_NE(scene.find("HitTemplate"), nullptr) << "the inactive template never played";

    auto* loop = add("Loop");
    loop->looping = true;
    loop->emissionRate = 10.f;
    loop->lifetime = {0.2f, 0.2f};
    loop->destroyWhenFinished = true;
    loop->play();
    // Ten cycles' worth of particle lifetimes pass, but a looping system is never finished by
    // itself. After stop(), 0.3 s is enough for the last 0.2 s particles to die.
    seconds(2.f);
    ASSERT_NE(scene.find("Loop"), nullptr);
    loop->stop();
    seconds(0.3f);
    EXPECT_EQ(scene.find("Loop"), nullptr);
}

TEST_F(ParticleTest, EffectsDoNotDrawFromTheGamesRandomSource) {
    // A control world that runs the same number of frames with no effects. If a particle had drawn
    // from the game's generator, the next numbers of the two worlds would differ.
    testing_support::TestWorld quiet;
    quiet.scene();
    auto* ps = add();
    ps->startSpeed = {1.f, 5.f};
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->bursts = {{0.f, 50}};
    ps->play();
    tw.frames(3);
    quiet.frames(3);
    EXPECT_EQ(tw->random().nextU64(), quiet->random().nextU64());

    // The same seed gives the same effect; without one, two systems differ.
    auto* a = add("A");
    auto* b = add("B");
    auto* c = add("C");
    for (auto* p : {a, b, c}) {
        // Zero stands for no fixed seed. The systems a and b share 7 and must match particle by
        // particle; c must not.
        p->seed = p == c ? 0 : 7;
        p->startSpeed = {1.f, 5.f};
        p->bursts = {{0.f, 5}};
        p->play();
    }
    tw.frames(2);
    ASSERT_EQ(a->particleCount(), 5u);
    ASSERT_EQ(b->particleCount(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
    EXPECT_NE(a->particles()[0].velocity, c->particles()[0].velocity);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    auto* ps = add();
    ps->maxParticles = 8;
    ps->bursts = {{0.f, 100}};
    ps->play();
    tw.frames(1);
    // The burst is cut to the room that is left instead of being dropped whole: 100 requested, 8
    // born.
    EXPECT_EQ(ps->particleCount(), 8u);
}

}  // namespace

// Colliders follow every change made between steps: their transform or a parent's, scales up the
// chain, their fields, their layer, a new parent, a listener joining or leaving their objects.
#include <functional>
#include <optional>
#include <ostream>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

struct Rig {
    eng::Object* parent;
    eng::Object* child;  // a static capsule along its own Y, radius 0.5, height 2, at the parent's origin
    eng::CapsuleCollider* capsule;
};

struct SyncCase {
    const char* what;
    std::function<void(Rig&)> change;
    std::optional<glm::vec3> foundAfter;  // a point the capsule covers only after the change
    std::optional<glm::vec3> goneAfter;   // a point it covers only before
    std::function<void(Rig&)> before = nullptr;  // the set-up beyond the plain rig
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.what; }

class ColliderSync : public PhysicsFixture, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(ColliderSync, TheNextStepSeesTheChange) {
    const SyncCase& c = GetParam();
    Rig rig;
    rig.parent = object("Parent", {0, 0, 0});
    rig.child = object("Child", {0, 0, 0}, rig.parent);
    rig.capsule = rig.child->addComponent<eng::CapsuleCollider>();
    if (c.before) c.before(rig);
    auto covers = [&](glm::vec3 p) { return !physics.overlapSphere(p, 0.01f, eng::layerBit(0)).empty(); };
    auto expect = [&](bool changed) {
        if (c.foundAfter) {
            EXPECT_EQ(covers(*c.foundAfter), changed);
        }
        if (c.goneAfter) {
            EXPECT_EQ(covers(*c.goneAfter), !changed);
        }
    };
    steps(3);  // settled: several steps with nothing changing
    expect(false);
    c.change(rig);
    steps(1);
    expect(true);
    steps(2);  // and it stays so once nothing changes again
    expect(true);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderSync,
    ::testing::Values(
        SyncCase{"OwnPosition", [](Rig& r) { r.child->transform().setLocalPosition({5, 0, 0}); }, glm::vec3{5, 0, 0}, glm::vec3{0, 0, 0}},
        SyncCase{"ParentPosition", [](Rig& r) { r.parent->transform().setPosition({0, 0, 5}); }, glm::vec3{0, 0, 5}, glm::vec3{0, 0, 0}},
        SyncCase{"ParentRotation", [](Rig& r) { r.parent->transform().setLocalEulerAngles({0, 0, 90}); },
                 glm::vec3{0.9f, 0, 0}, glm::vec3{0, 0.9f, 0}},
        SyncCase{"OwnScale", [](Rig& r) { r.child->transform().setLocalScale({0.5f, 3, 0.5f}); }, glm::vec3{0, 2.9f, 0},
                 glm::vec3{0.45f, 0, 0}},
        SyncCase{"ParentScale", [](Rig& r) { r.parent->transform().setLocalScale({0.5f, 3, 0.5f}); },
                 glm::vec3{0, 2.9f, 0}, glm::vec3{0.45f, 0, 0}},
        // Under an uneven parent scale a turn alone changes the world scale: (3,1,1) makes the
        // capsule a ball of 1.5; turned a quarter about Z its own axis takes the 3 and it grows to 6 long.
        SyncCase{"TurnUnderAnUnevenScale", [](Rig& r) { r.child->transform().setLocalEulerAngles({0, 0, 90}); },
                 glm::vec3{2.9f, 0, 0}, glm::vec3{0, 0, 1.4f}, [](Rig& r) { r.parent->transform().setLocalScale({3, 1, 1}); }},
        SyncCase{"Radius", [](Rig& r) { r.capsule->radius = 2; }, glm::vec3{1.9f, 0, 0}, std::nullopt},
        SyncCase{"Height", [](Rig& r) { r.capsule->height = 8; }, glm::vec3{0, 3.9f, 0}, std::nullopt},
        SyncCase{"Direction", [](Rig& r) { r.capsule->direction = 0; }, glm::vec3{0.9f, 0, 0}, glm::vec3{0, 0.9f, 0}},
        SyncCase{"Center", [](Rig& r) { r.capsule->center = {0, 0, 4}; }, glm::vec3{0, 0, 4}, glm::vec3{0, 0, 0}},
        SyncCase{"BecomesATrigger", [](Rig& r) { r.capsule->isTrigger = true; }, std::nullopt, glm::vec3{0, 0, 0}},
        SyncCase{"Layer", [](Rig& r) { r.child->setLayer(5); }, std::nullopt, glm::vec3{0, 0, 0}},
        SyncCase{"NewParent",
                 [](Rig& r) {
                     eng::Object* away = r.parent->scene()->createObject("Away");
                     away->transform().setPosition({0, 0, -6});
                     r.child->setParent(away, false);
                 },
                 glm::vec3{0, 0, -6}, glm::vec3{0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

// A listener added to the collider's object or to its body's object between steps (by a callback,
// by game code) makes its pairs followed from the next step: the touch begins for it. Once the
// listener is gone the pair is no longer followed, so a second one sees a touch begin afresh.
class ListenerJoins : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ListenerJoins, OnTheBodysObjectOrTheCollidersOwn) {
    eng::Object* walker = object("Walker", {0, 0, 0});
    body(walker, Body::Kinematic);
    eng::Object* sense = object("Sense", {0, 0, 0}, walker);
    auto* volume = sense->addComponent<eng::SphereCollider>();
    volume->isTrigger = true;
    sphere("Post", {0.8f, 0, 0}, 0.5f);  // overlapping from the start, heard by nobody
    eng::Object* listenerHost = GetParam() ? walker : sense;
    steps(2);
    auto* first = listenerHost->addComponent<Recorder>();
    steps(1);
    EXPECT_EQ(first->lines, (std::vector<std::string>{"enter:Post", "stay:Post"}));
    first->destroy();
    steps(2);
    auto* second = listenerHost->addComponent<Recorder>();
    steps(1);
    EXPECT_EQ(second->lines, (std::vector<std::string>{"enter:Post", "stay:Post"}));
}

INSTANTIATE_TEST_SUITE_P(Hosts, ListenerJoins, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BodysObject" : "OwnObject"; });

}  // namespace

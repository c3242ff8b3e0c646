// Physics components configured from a scene file, as levels configure them.
#include <filesystem>
#include <fstream>

#include "engine/physics/spring_joint.h"
#include "physics_fixture.h"

namespace {

TEST(PhysicsSceneFile, FieldsLoadFromTheSceneFile) {
    testing_support::TempDir content;
    // An ofstream doesn't create missing directories, so the folder has to exist before the scene
    // is written.
    std::filesystem::create_directories(content.path() / "scenes");
    std::ofstream(content.path() / "project.json") << R"({"namedScenes": {"arena": "scenes/arena.json"}})";
    // Ground is a 10 m square at y = 0 made of two triangles, so the unit crate rests at 0.5. Bob
    // has no gravity and hangs on a spring to the kinematic Post 2 m above; both anchors are zero,
    // so his rest position is the post itself.
    std::ofstream(content.path() / "scenes/arena.json") << R"({"objects": [
      {"name": "Ground", "components": [{"type": "MeshCollider",
          "vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]], "indices": [0, 1, 2, 0, 2, 3]}]},
      {"name": "Post", "position": [0, 3, 0], "components": [
          {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.1, "isTrigger": true}]},
      {"name": "Crate", "position": [2, 0.5, 0], "components": [
          {"type": "Rigidbody", "mass": 4, "drag": 0.5, "freezeRotationY": true},
          {"type": "BoxCollider", "size": [1, 1, 1]}]},
      {"name": "Bob", "position": [0, 1, 0], "components": [
          {"type": "Rigidbody", "useGravity": false},
          {"type": "CapsuleCollider", "radius": 0.2, "height": 1, "direction": 2},
          {"type": "SpringJoint", "connectedBody": "Post", "spring": 50, "damper": 5,
           "connectedAnchor": [0, 0, 0], "anchor": [0, 0, 0]}]}
    ]})";
    testing_support::TestWorld tw(1, content.path());
    eng::Scene& s = tw->loadSceneNow("arena");
    // This test doesn't use the fixture, so it sets the step itself. It has to match the frame
    // time below to give one physics step per frame.
    tw->time().setFixedDeltaTime(0.02f);
    // Four seconds. With damper 5 on 1 kg the swing decays as exp(-2.5 t), which leaves almost
    // nothing of the initial 2 m.
    tw.frames(200, 0.02f);
    EXPECT_EQ(tw->errorCount(), 0);
    // The mass and the frozen axis are read from the component after the run, so they also show
    // that stepping leaves the loaded values alone.
    auto* crate = s.find("Crate")->getComponent<eng::Rigidbody>();
    EXPECT_FLOAT_EQ(crate->mass, 4.f);
    EXPECT_TRUE(crate->freezeRotationY);
    EXPECT_NEAR(s.find("Crate")->transform().position().y, 0.5f, 0.03f);  // resting on the mesh
    EXPECT_TRUE(s.find("Bob")->getComponent<eng::SpringJoint>()->isConnected());
    EXPECT_NEAR(s.find("Bob")->transform().position().y, 3.f, 0.05f);  // pulled up to the post
}

}  // namespace

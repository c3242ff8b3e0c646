/*
 * Builds the small level that the camera tests run in, from JSON texts held here plus two copied
 * camera templates. The constructor puts the content files in place, and SetUp then opens a world,
 * sets its clock and loads the scene by the name the project text gives it. The texts refer to one
 * another by path, so a renamed file must change both where it is written and where it is named.
 * Tests then advance time in whole frames and look objects up by path in the loaded scene.
 */
#include "tests/game_camera/camera_rig_fixture.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/scene.h"

namespace game_camera_test {

// Lets the hero's JSON name this type, so loading the scene creates the probe that attacker()
// later finds.
BW_REGISTER_COMPONENT(AttackerProbe);

namespace {

const char* const kProject = R"({"namedScenes": {"cameras": "scenes/cameras.json"},
  "layers": {"0": "Default", "8": "Player"}})";

const char* const kController = R"({"parameters": [{"name": "Speed", "type": "float"}],
  "defaultState": "Idle", "states": [{"name": "Idle", "clip": "anim/idle.clip.json"}], "transitions": []})";
const char* const kIdleClip = R"({"length": 1, "loop": true, "tracks": {}})";

// A kinematic hero, so tests can set where it stands.
const char* const kHero = R"({"root": {"name": "Hero", "components": [
    {"type": "Player", "_statsBundleData": "data/stats/test_hero.json"},
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "Animator", "controller": "anim/hero.controller.json", "applyToParts": false},
    {"type": "PlayerMover", "_animator": ".", "_rotationSpeed": 10},
    {"type": "AttackerProbe"}
  ]}})";

// Wired exactly as the comment in camera_rig.json tells a level to.
const char* const kScene = R"({"objects": [
    {"template": "templates/hero.json", "name": "Hero", "position": [2, 0, 1]},
    {"template": "templates/cameras/orbital_camera.json", "name": "OrbitalCamera"},
    {"template": "templates/cameras/camera_rig.json", "name": "CameraRig", "position": [3, 0.5, -1],
     "components": [
       {"type": "PlayerTracker", "_player": "Hero", "_camera": "CameraRig/Mount/PlayerTrackerCamera",
        "_finishPosition": "OrbitalCamera/FinishPosition"},
       {"type": "CameraSelector", "_orbitalViewCamera": "OrbitalCamera/OrbitalViewCamera",
        "_playerTrackerCamera": "CameraRig/Mount/PlayerTrackerCamera",
        "_playerFrontViewCamera": "CameraRig/PlayerFrontViewCamera", "_orbitalMoveCart": "OrbitalCamera/MoveCart",
        "_orbitalLookCart": "OrbitalCamera/LookCart", "_playerMover": "Hero"},
       {"type": "AttackAdditionalEffects", "_cameraShaking": "CameraRig", "_playerAttacker": "Hero"}]},
    {"name": "Prop", "position": [0, 0, 8]}
  ]})";

}  // namespace

CameraRigTest::CameraRigTest() {
    for (const char* file : {"camera_rig.json", "orbital_camera.json"})
        content.copy(std::string("templates/cameras/") + file);
    content.write("project.json", kProject);
    content.writeHeroBundle();
    content.write("anim/hero.controller.json", kController);
    content.write("anim/idle.clip.json", kIdleClip);
    content.write("templates/hero.json", kHero);
    content.write("scenes/cameras.json", kScene);
}

CameraRigTest::~CameraRigTest() = default;

// A derived fixture that wants another starting clock must set startFixedStep and startTimeScale
// before calling this.
void CameraRigTest::SetUp() {
    openWorld();
    // Set before the load, because the hit feedback captures the time scale and physics step when
    // the level starts.
    time().setFixedDeltaTime(startFixedStep);
    time().setTimeScale(startTimeScale);
    (*tw)->loadSceneNow("cameras");
}

void CameraRigTest::framesFor(float realSeconds) {
    // Rounds up, so 0.51 s (30.6 frames) runs 31. The small subtraction absorbs float error: 0.45
    // s is 27 frames, and a quotient a hair above 27 would otherwise give 28.
    frames(static_cast<int>(std::ceil(realSeconds / kFrame - 1e-3f)));
}

eng::Object& CameraRigTest::find(const std::string& path) const {
    eng::Object* o = (*tw)->activeScene()->find(path);
    // A wrong path ends the test with the path in the message rather than a null dereference;
    // get() relies on this.
    if (!o) throw std::logic_error("no object at " + path);
    return *o;
}

}  // namespace game_camera_test

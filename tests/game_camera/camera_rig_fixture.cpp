#include "tests/game_camera/camera_rig_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"

namespace game_camera_test {

BW_REGISTER_COMPONENT(AttackerProbe);

namespace {

const char* const kProject = R"({"namedScenes": {"cameras": "scenes/cameras.json"},
  "layers": {"0": "Default", "8": "Player"}})";

// Health 100, Damage 10, Speed 5, Resist 0.
const char* const kBundle = R"({"type": "StatsBundleData", "_statsData": [
    {"Label": "Health", "Icon": "", "Value": 100, "ValuePerLevel": 20},
    {"Label": "Damage", "Icon": "", "Value": 10, "ValuePerLevel": 3},
    {"Label": "Speed", "Icon": "", "Value": 5, "ValuePerLevel": 0.5},
    {"Label": "Resist", "Icon": "", "Value": 0, "ValuePerLevel": 5}]})";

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

void setField(eng::Component& component, const char* field, const nlohmann::json& value) {
    const eng::TypeInfo* type = component.typeInfo();
    ASSERT_NE(type, nullptr) << component.typeName() << " is not registered";
    const eng::FieldInfo* info = type->field(field);
    ASSERT_NE(info, nullptr) << component.typeName() << " declares no field " << field;
    eng::LoadContext c;
    c.file = "test";
    c.content = &component.world().content();
    info->load(type->fromComponent(&component), value, c);
}

CameraRigTest::CameraRigTest() {
    const auto shipped = std::filesystem::path(BW_CONTENT_DIR) / "templates/cameras";
    std::filesystem::create_directories(content.path() / "templates/cameras");
    for (const char* file : {"camera_rig.json", "orbital_camera.json"})
        std::filesystem::copy_file(shipped / file, content.path() / "templates/cameras" / file);
    writeContent("project.json", kProject);
    writeContent("data/stats/test_hero.json", kBundle);
    writeContent("anim/hero.controller.json", kController);
    writeContent("anim/idle.clip.json", kIdleClip);
    writeContent("templates/hero.json", kHero);
    writeContent("scenes/cameras.json", kScene);
}

CameraRigTest::~CameraRigTest() = default;

void CameraRigTest::SetUp() {
    tw = std::make_unique<testing_support::TestWorld>(1, content.path());
    time().setFixedDeltaTime(startFixedStep);
    time().setTimeScale(startTimeScale);
    (*tw)->loadSceneNow("cameras");
}

void CameraRigTest::framesFor(float realSeconds) {
    frames(static_cast<int>(std::ceil(realSeconds / kFrame - 1e-3f)));
}

eng::Object& CameraRigTest::find(const std::string& path) const {
    eng::Object* o = (*tw)->activeScene()->find(path);
    if (!o) throw std::logic_error("no object at " + path);
    return *o;
}

std::string CameraRigTest::logText() const {
    std::string text;
    for (auto& line : tw->logLines()) text += line + "\n";
    return text;
}

void CameraRigTest::writeContent(const std::string& relative, const std::string& text) const {
    const auto file = content.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace game_camera_test

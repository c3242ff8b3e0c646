#include "tests/game_enemy_states/states_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/effects/material_color_switcher.h"
#include "game/effects/ragdoll_activator.h"
#include "game/enemies/attack_starter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_machine.h"
#include "game/enemies/enemy_visibility_range.h"
#include "game/player/player.h"

namespace states_test {

BW_REGISTER_COMPONENT(CountingEffect);
BW_REGISTER_COMPONENT(HandTransition);
BW_REGISTER_COMPONENT(StandState);

namespace {

class SceneResolver : public eng::RefResolver {
public:
    explicit SceneResolver(const eng::Scene& scene) : scene_(scene) {}
    eng::Object* findObject(std::string_view path) const override { return scene_.find(path); }

private:
    const eng::Scene& scene_;
};

}  // namespace

void setField(eng::Component& component, const char* field, const nlohmann::json& value) {
    const eng::TypeInfo* type = component.typeInfo();
    ASSERT_NE(type, nullptr) << component.typeName() << " is not registered";
    const eng::FieldInfo* info = type->field(field);
    ASSERT_NE(info, nullptr) << component.typeName() << " declares no field " << field;
    eng::LoadContext c;
    c.file = "test scene";
    c.content = &component.world().content();
    info->load(type->fromComponent(&component), value, c);
    SceneResolver resolver(component.scene());
    for (auto& resolve : c.deferred) resolve(resolver);
}

float yawOffDegrees(const eng::Object& object, glm::vec3 direction) {
    return eng::angleBetween(eng::flatten(object.transform().forward()), eng::flatten(direction));
}

float flatDistance(glm::vec3 a, glm::vec3 b) { return eng::horizontalDistance(a, b); }

StatesTest::StatesTest() {
    write("data/stats/test_hero.json", R"({"type": "StatsBundleData", "_statsData": [
        {"Label": "Health", "Icon": "", "Value": 100, "ValuePerLevel": 20},
        {"Label": "Damage", "Icon": "", "Value": 10, "ValuePerLevel": 3},
        {"Label": "Speed", "Icon": "", "Value": 5, "ValuePerLevel": 0.5},
        {"Label": "Resist", "Icon": "", "Value": 0, "ValuePerLevel": 5}]})");
    write("templates/number.json", R"({"root": {"name": "Number",
        "components": [{"type": "PopUpText", "_text": "Label"}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]}})");
    write("anim/still.clip.json", R"({"length": 1, "loop": true, "tracks": {}})");
    write("anim/enemy.controller.json", R"({
        "parameters": [{"name": "Speed", "type": "float", "default": 0}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "anim/still.clip.json"}, {"name": "Run", "clip": "anim/still.clip.json"}],
        "transitions": [
            {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 0.1}]},
            {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.1}]}]})");
    const auto font = content.path() / eng::Text::kDefaultFont;
    std::filesystem::create_directories(font.parent_path());
    std::filesystem::copy_file(std::filesystem::path(BW_CONTENT_DIR) / eng::Text::kDefaultFont, font);

    tw = std::make_unique<testing_support::TestWorld>(1, content.path());
    scene = &tw->scene();
    eng::Object* floor = scene->createObject("Floor");
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->transform().setLocalScale({40.f, 1.f, 40.f});
    floor->addComponent<eng::NavSurface>();
    floor->addComponent<eng::BoxCollider>();
    EXPECT_TRUE((*tw)->module<eng::Navigation>()->rebuild());
}

void StatesTest::write(const std::string& relative, const std::string& text) const {
    const auto file = content.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

Rig StatesTest::makeEnemy(const RigOptions& options, const std::function<void(Rig&)>& wire) {
    Rig rig;
    eng::Object* o = scene->createObject("Enemy");
    o->setActive(false);  // fields first, then the creation hooks
    o->transform().setPosition(options.position);
    o->transform().setEulerAngles({0.f, options.yawDegrees, 0.f});
    rig.object = o;
    rig.body = o->addComponent<eng::Rigidbody>();
    rig.body->isKinematic = true;
    rig.body->useGravity = false;
    o->addComponent<eng::CapsuleCollider>();
    rig.agent = o->addComponent<eng::NavAgent>();
    rig.animator = o->addComponent<eng::Animator>();
    rig.animator->controller = "anim/enemy.controller.json";
    rig.enemy = o->addComponent<bw::Enemy>();
    setField(*rig.enemy, "_health", options.health);
    setField(*rig.enemy, "_rigidbody", "Enemy");
    setField(*rig.enemy, "_popUpTextTemplate", "templates/number.json");
    if (options.ragdoll) {
        auto* ragdoll = o->addComponent<bw::RagdollActivator>();
        setField(*ragdoll, "_animator", "Enemy");
    } else {
        auto* effect = o->addComponent<CountingEffect>();
        rig.dieEffectRuns = &effect->activations;
    }
    o->addComponent<eng::MeshRenderer>();
    setField(*o->addComponent<bw::MaterialColorSwitcher>(), "_meshRenderer", "Enemy");
    rig.machine = add<bw::EnemyStateMachine>(*o);
    setField(*rig.enemy, "_stateMachine", "Enemy");

    eng::Object* sight = scene->createObject("Sight", o);
    auto* sightVolume = sight->addComponent<eng::SphereCollider>();
    sightVolume->isTrigger = true;
    sightVolume->radius = options.sightRadius;
    rig.sight = sight->addComponent<bw::EnemyVisibilityRange>();
    eng::Object* reach = scene->createObject("Reach", o);
    auto* reachVolume = reach->addComponent<eng::SphereCollider>();
    reachVolume->isTrigger = true;
    reachVolume->radius = options.reachRadius;
    rig.reach = reach->addComponent<bw::AttackStarter>();

    if (wire) wire(rig);
    if (!rig.hasFirstState) first(rig, *add<StandState>(*o));
    o->setActive(true);
    return rig;
}

bw::Player& StatesTest::makeHero(glm::vec3 position) {
    eng::Object* hero = scene->createObject("Hero");
    hero->setActive(false);
    hero->transform().setPosition(position);
    auto* player = hero->addComponent<bw::Player>();
    setField(*player, "_statsBundleData", "data/stats/test_hero.json");
    auto* body = hero->addComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    hero->addComponent<eng::BoxCollider>();
    hero->setActive(true);
    return *player;
}

void StatesTest::first(Rig& rig, bw::State& state) {
    setField(*rig.machine, "_firstState", refTo<bw::State>(state));
    rig.hasFirstState = true;
}

void StatesTest::transitions(bw::State& state, const std::vector<bw::Transition*>& list) {
    nlohmann::json refs = nlohmann::json::array();
    for (bw::Transition* t : list) refs.push_back(refTo<bw::Transition>(*t));
    setField(state, "_transitions", refs);
}

void StatesTest::target(bw::Transition& transition, bw::State& state) {
    setField(transition, "_targetState", refTo<bw::State>(state));
}

void StatesTest::runFor(float seconds) {
    const double end = now() + seconds;
    while (now() < end - 1e-6) tw->frames(1);
}

bool StatesTest::runUntil(const std::function<bool()>& done, float maxSeconds) {
    const double end = now() + maxSeconds;
    while (now() < end - 1e-6) {
        tw->frames(1);
        if (done()) return true;
    }
    return false;
}

std::string StatesTest::log() const {
    std::string all;
    for (const auto& line : tw->logLines()) all += line + "\n";
    return all;
}

}  // namespace states_test

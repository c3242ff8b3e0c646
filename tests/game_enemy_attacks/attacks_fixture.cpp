#include "tests/game_enemy_attacks/attacks_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/effects/material_color_switcher.h"
#include "game/enemies/arrow.h"
#include "game/enemies/attack_starter.h"
#include "game/enemies/attacks_router.h"
#include "game/enemies/bow_shooter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_sword_hitter.h"
#include "game/enemies/enemy_visibility_range.h"
#include "game/enemies/hit_state.h"
#include "game/enemies/pursuit_state.h"
#include "game/enemies/shoot_state.h"
#include "game/enemies/walls.h"
#include "game/player/player.h"

namespace attacks_test {

BW_REGISTER_COMPONENT(QuietEffect);

namespace {

class SceneResolver : public eng::RefResolver {
public:
    explicit SceneResolver(const eng::Scene& scene) : scene_(scene) {}
    eng::Object* findObject(std::string_view path) const override { return scene_.find(path); }

private:
    const eng::Scene& scene_;
};

template <class T>
T* addDisabled(eng::Object& object) {
    T* c = object.addComponent<T>();
    c->setEnabled(false);
    return c;
}

eng::Object* child(eng::Scene& scene, eng::Object& parent, const char* name, glm::vec3 local) {
    eng::Object* o = scene.createObject(name, &parent);
    o->transform().setLocalPosition(local);
    return o;
}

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

AttacksTest::AttacksTest() {
    write("data/stats/test_hero.json", R"({"type": "StatsBundleData", "_statsData": [
        {"Label": "Health", "Icon": "", "Value": 100, "ValuePerLevel": 20},
        {"Label": "Damage", "Icon": "", "Value": 10, "ValuePerLevel": 3},
        {"Label": "Speed", "Icon": "", "Value": 5, "ValuePerLevel": 0.5},
        {"Label": "Resist", "Icon": "", "Value": 0, "ValuePerLevel": 5}]})");
    write("templates/number.json", R"({"root": {"name": "Number",
        "components": [{"type": "PopUpText", "_text": "Label"}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]}})");
    // The weapons' animation: a swing whose blow lands at 0.3 s and ends at 0.5 s, a shot whose
    // arrow leaves at 0.2 s and ends at 0.5 s.
    write("anim/still.clip.json", R"({"length": 1, "loop": true, "tracks": {}})");
    write("anim/swing.clip.json", R"({"length": 0.6, "loop": false, "tracks": {},
        "events": [{"time": 0.3, "function": "HitTarget"}, {"time": 0.5, "function": "EndHit"}]})");
    write("anim/shoot.clip.json", R"({"length": 0.6, "loop": false, "tracks": {},
        "events": [{"time": 0.2, "function": "ShootArrow"}, {"time": 0.5, "function": "EndShoot"}]})");
    write("anim/enemy.controller.json", R"({
        "parameters": [{"name": "Speed", "type": "float"}, {"name": "Attack", "type": "trigger"},
                       {"name": "AttackNumber", "type": "int"}, {"name": "Shoot", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "anim/still.clip.json"}, {"name": "Swing", "clip": "anim/swing.clip.json"},
                   {"name": "Shoot", "clip": "anim/shoot.clip.json"}],
        "transitions": [
            {"from": "Any", "to": "Swing", "conditions": [{"parameter": "Attack"}, {"parameter": "AttackNumber", "equals": 1}]},
            {"from": "Any", "to": "Shoot", "conditions": [{"parameter": "Shoot"}]},
            {"from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1},
            {"from": "Shoot", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})");
    // An arrow with the weapon's stock tuning and a break effect.
    write("templates/arrow.json", R"({"root": {"name": "Arrow", "components": [
        {"type": "Rigidbody", "useGravity": false, "isKinematic": true},
        {"type": "CapsuleCollider", "isTrigger": true, "radius": 0.08, "height": 0.8, "direction": 2},
        {"type": "Arrow", "_destroyEffect": "templates/splinters.json"}]}})");
    write("templates/splinters.json", R"({"root": {"name": "Splinters"}})");
    const auto font = content.path() / eng::Text::kDefaultFont;
    std::filesystem::create_directories(font.parent_path());
    std::filesystem::copy_file(std::filesystem::path(BW_CONTENT_DIR) / eng::Text::kDefaultFont, font);
    std::filesystem::copy_file(std::filesystem::path(BW_CONTENT_DIR) / "project.json", content.path() / "project.json");
    const auto arrow = content.path() / "templates/enemies/arrow.json";
    std::filesystem::create_directories(arrow.parent_path());
    std::filesystem::copy_file(std::filesystem::path(BW_CONTENT_DIR) / "templates/enemies/arrow.json", arrow);

    tw = std::make_unique<testing_support::TestWorld>(1, content.path());
    scene = &tw->scene();
}

void AttacksTest::write(const std::string& relative, const std::string& text) const {
    const auto file = content.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

Rig AttacksTest::makeEnemy(const RigOptions& options, const std::function<void(Rig&)>& wire) {
    Rig rig;
    eng::Object* o = scene->createObject("Enemy");
    o->setActive(false);  // fields first, then the creation hooks
    rig.object = o;
    auto* body = o->addComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* capsule = o->addComponent<eng::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->center = {0.f, 1.f, 0.f};
    rig.animator = o->addComponent<eng::Animator>();
    rig.animator->controller = "anim/enemy.controller.json";
    rig.enemy = o->addComponent<bw::Enemy>();
    setField(*rig.enemy, "_health", 30);
    setField(*rig.enemy, "_damage", options.damage);
    setField(*rig.enemy, "_rigidbody", "Enemy");
    setField(*rig.enemy, "_popUpTextTemplate", "templates/number.json");
    o->addComponent<QuietEffect>();
    o->addComponent<eng::MeshRenderer>();
    setField(*o->addComponent<bw::MaterialColorSwitcher>(), "_meshRenderer", "Enemy");

    child(*scene, *o, "Blade", kBladeCentre);
    child(*scene, *o, "Hand", kArrowStart);
    rig.sword = o->addComponent<bw::EnemySwordHitter>();
    setField(*rig.sword, "_animator", "Enemy");
    setField(*rig.sword, "_attackCentre", "Enemy/Blade");
    rig.bow = o->addComponent<bw::BowShooter>();
    setField(*rig.bow, "_animator", "Enemy");
    setField(*rig.bow, "_startArrowTransform", "Enemy/Hand");
    setField(*rig.bow, "_arrowTemplete", options.arrowTemplate);

    eng::Object* reach = child(*scene, *o, "Reach", {0.f, 1.f, 0.f});
    auto* reachVolume = reach->addComponent<eng::SphereCollider>();
    reachVolume->isTrigger = true;
    reachVolume->radius = options.reachRadius;
    rig.reach = reach->addComponent<bw::AttackStarter>();
    eng::Object* sight = child(*scene, *o, "Sight", {0.f, 1.f, 0.f});
    auto* sightVolume = sight->addComponent<eng::SphereCollider>();
    sightVolume->isTrigger = true;
    sightVolume->radius = options.sightRadius;
    rig.sight = sight->addComponent<bw::EnemyVisibilityRange>();

    rig.hitState = addDisabled<bw::HitState>(*o);
    setField(*rig.hitState, "_swordHitter", "Enemy");
    rig.shootState = addDisabled<bw::ShootState>(*o);
    setField(*rig.shootState, "_bow", "Enemy");
    setField(*rig.shootState, "_isRotateToTarget", options.rotateToTarget);
    rig.pursuitState = addDisabled<bw::PursuitState>(*o);
    rig.router = addDisabled<bw::AttacksRouter>(*o);
    setField(*rig.router, "_hitState", "Enemy");
    setField(*rig.router, "_pursuitState", "Enemy");
    setField(*rig.router, "_shootState", "Enemy");
    if (wire) wire(rig);
    o->setActive(true);
    return rig;
}

bw::Player& AttacksTest::makeHero(glm::vec3 position, bool twoColliders) {
    eng::Object* hero = scene->createObject("Hero");
    hero->setActive(false);
    hero->transform().setPosition(position);
    auto* player = hero->addComponent<bw::Player>();
    setField(*player, "_statsBundleData", "data/stats/test_hero.json");
    auto* body = hero->addComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* box = hero->addComponent<eng::BoxCollider>();
    box->size = {0.8f, 2.4f, 0.8f};
    box->center = {0.f, 1.2f, 0.f};
    if (twoColliders) {
        eng::Object* torso = child(*scene, *hero, "Torso", {0.f, 1.f, 0.f});
        torso->addComponent<eng::SphereCollider>()->radius = 0.35f;
    }
    hero->setActive(true);
    return *player;
}

eng::Object* AttacksTest::makeBlock(const char* name, glm::vec3 position, glm::vec3 size, bool isWall) {
    eng::Object* block = scene->createObject(name);
    block->transform().setPosition(position);
    block->addComponent<eng::BoxCollider>()->size = size;
    if (isWall) block->addComponent<bw::Walls>();
    return block;
}

bw::Arrow& AttacksTest::shootArrow(glm::vec3 from, glm::vec3 target, float damage, const std::string& arrowTemplate) {
    auto source = (*tw)->content().loadTemplate(arrowTemplate);
    eng::Object* copy = scene->instantiate(*source->root, from, glm::quat(1.f, 0.f, 0.f, 0.f));
    bw::Arrow* arrow = copy->getComponent<bw::Arrow>();
    arrow->Shoot(target, damage);
    return *arrow;
}

void AttacksTest::runFor(float seconds) {
    const double end = now() + seconds;
    while (now() < end - 1e-6) tw->frames(1);
}

bool AttacksTest::runUntil(const std::function<bool()>& done, float maxSeconds) {
    const double end = now() + maxSeconds;
    while (now() < end - 1e-6) {
        tw->frames(1);
        if (done()) return true;
    }
    return false;
}

std::string AttacksTest::log() const {
    std::string all;
    for (const auto& line : tw->logLines()) all += line + "\n";
    return all;
}

int AttacksTest::liveRoots(const std::string& name) const {
    int count = 0;
    for (auto& root : scene->roots())
        if (root->name() == name && !root->isDestroying()) ++count;
    return count;
}

}  // namespace attacks_test

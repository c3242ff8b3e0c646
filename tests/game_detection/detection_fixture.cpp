#include "tests/game_detection/detection_fixture.h"

#include <filesystem>
#include <fstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"
#include "engine/render/billboard.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/effects/material_color_switcher.h"
#include "game/enemies/enemy.h"
#include "game/player/attack_indikator.h"
#include "game/player/enemy_detector.h"
#include "game/player/throw_renderer.h"

namespace detection_test {

namespace {

class SceneResolver : public eng::RefResolver {
public:
    explicit SceneResolver(const eng::Scene& scene) : scene_(scene) {}
    eng::Object* findObject(std::string_view path) const override { return scene_.find(path); }

private:
    const eng::Scene& scene_;
};

const char* const kIndicators = "templates/hero/indicators/";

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

DetectionTest::DetectionTest() {
    // The game's layers and its shipped indicators; the arc's profile is swapped for a straight
    // line from 0 to 1 so its heights read plainly.
    copyContent("project.json");
    for (const char* file : {"attack_indikator.json", "throw_renderer.json", "throw_radius.json"})
        copyContent(std::string(kIndicators) + file);
    writeContent(std::string(kIndicators) + "throw_arc_curve.json", R"({"type": "JumpCurve", "keys": [[0, 0], [1, 1]]})");
    writeContent("templates/number.json", R"({"root": {"name": "Number", "components": [
        {"type": "Text"}, {"type": "PopUpText", "_text": "."}]}})");
    copyContent(eng::Text::kDefaultFont);
    tw = std::make_unique<testing_support::TestWorld>(3, content.path());
    scene = &tw->scene();
}

DetectionTest::~DetectionTest() = default;

void DetectionTest::writeContent(const std::string& relative, const std::string& text) const {
    const auto file = content.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void DetectionTest::copyContent(const std::string& relative) const {
    const auto file = content.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(std::filesystem::path(BW_CONTENT_DIR) / relative, file);
}

eng::Object& DetectionTest::spawn(const std::string& templatePath, eng::Object& parent) {
    auto source = (*tw)->content().loadTemplate(templatePath);
    return *scene->instantiate(*source->root, &parent);
}

void DetectionTest::makeHero(const HeroOptions& options) {
    hero = scene->createObject("Hero");
    hero->setActive(false);  // fields first, then the creation hooks
    hero->transform().setPosition(options.position);
    thrower = hero->addComponent<SpellThrowerProbe>();
    detector = hero->addComponent<bw::EnemyDetector>();
    range = hero->addComponent<bw::VisibilityRange>();
    setField(*range, "_searchRadius", options.searchRadius);
    eng::Object& attackObject = spawn(std::string(kIndicators) + "attack_indikator.json", *hero);
    eng::Object& arcObject = spawn(std::string(kIndicators) + "throw_renderer.json", *hero);
    eng::Object& radiusObject = spawn(std::string(kIndicators) + "throw_radius.json", *hero);
    attack = attackObject.getComponent<bw::AttackIndikator>();
    arc = arcObject.getComponent<bw::ThrowRenderer>();
    throwRadius = radiusObject.getComponent<eng::Billboard>();
    setField(*detector, "_visibilityRange", "Hero");
    setField(*detector, "_attackIndikator", "Hero/" + attackObject.name());
    setField(*detector, "_throwRenderer", "Hero/" + arcObject.name());
    setField(*detector, "_throwRadius", "Hero/" + radiusObject.name());
    // As the attack controller does at its creation.
    detector->Init(options.minThrowDistance, options.minRageAttackDistance, thrower);

    range->EnemyDetected.add([this](bw::Enemy* enemy) {
        searches.push_back(enemy->object().name());
        searchTimes.push_back((*tw)->time().time());
        searchRealTimes.push_back((*tw)->time().realtime());
    });
    range->EnemyLossed.add([this] {
        searches.push_back("");
        searchTimes.push_back((*tw)->time().time());
        searchRealTimes.push_back((*tw)->time().realtime());
    });
    detector->HitDistanceDetected.add(
        [this](bw::Enemy* enemy, float distance) { hits.push_back({enemy->object().name(), distance}); });
    hero->setActive(true);
}

bw::Enemy& DetectionTest::makeEnemy(const std::string& name, glm::vec3 position, const std::string& layer) {
    eng::Object* o = scene->createObject(name);
    o->setActive(false);
    o->setLayer((*tw)->content().layerByName(layer));
    o->transform().setPosition(position);
    auto* body = o->addComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* capsule = o->addComponent<eng::CapsuleCollider>();
    capsule->center = {0.f, 1.f, 0.f};
    capsule->radius = 0.4f;
    auto* enemy = o->addComponent<bw::Enemy>();
    o->addComponent<StillDeathProbe>();
    o->addComponent<eng::MeshRenderer>();
    setField(*o->addComponent<bw::MaterialColorSwitcher>(), "_meshRenderer", name);
    setField(*enemy, "_rigidbody", name);
    setField(*enemy, "_popUpTextTemplate", "templates/number.json");
    o->setActive(true);
    return *enemy;
}

eng::Object& DetectionTest::makeProp(const std::string& name, glm::vec3 position, const std::string& layer) {
    eng::Object* o = scene->createObject(name);
    o->setLayer((*tw)->content().layerByName(layer));
    o->transform().setPosition(position);
    o->addComponent<eng::SphereCollider>()->radius = 0.3f;
    return *o;
}

void DetectionTest::untilNextSearch() {
    const size_t before = searches.size();
    for (int i = 0; i < 60 && searches.size() == before; ++i) tw->frames(1);
    ASSERT_GT(searches.size(), before) << "no search ran within a second";
}

int DetectionTest::errors() const { return (*tw)->errorCount(); }

std::string DetectionTest::logText() const {
    std::string text;
    for (auto& line : tw->logLines()) text += line + "\n";
    return text;
}

bw::Enemy* DetectionTest::currentEnemy() const {
    bw::Enemy* enemy = nullptr;
    detector->TryGetEnemy(enemy);
    return enemy;
}

std::string DetectionTest::currentEnemyName() const {
    bw::Enemy* enemy = currentEnemy();
    return enemy ? enemy->object().name() : "";
}

bool DetectionTest::shown(const bw::AttackIndikator& indicator) const {
    const eng::Object* ring = indicator.object().find("Ring");
    EXPECT_NE(ring, nullptr);
    return indicator.enabled() && ring && ring->activeSelf();
}

bool DetectionTest::shown(const bw::ThrowRenderer& indicator) const {
    const eng::Object* line = indicator.object().find("Arc");
    EXPECT_NE(line, nullptr);
    return indicator.enabled() && line && line->activeSelf();
}

}  // namespace detection_test

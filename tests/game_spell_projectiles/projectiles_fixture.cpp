#include "tests/game_spell_projectiles/projectiles_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/content.h"
#include "engine/core/object.h"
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
#include "game/enemies/enemy.h"
#include "game/spells/projectile.h"

namespace projectiles_test {

BW_REGISTER_COMPONENT(DeathJournal);

namespace {

Journal* gDeaths = nullptr;

class SceneResolver : public eng::RefResolver {
public:
    explicit SceneResolver(const eng::Scene& scene) : scene_(scene) {}
    eng::Object* findObject(std::string_view path) const override { return scene_.find(path); }

private:
    const eng::Scene& scene_;
};

}  // namespace

std::string Text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g", static_cast<double>(v));
    std::string s = buffer;
    return s == "-0" ? "0" : s;
}

std::string Text(glm::vec3 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }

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

void DeathJournal::Activate(glm::vec3 attackPosition) {
    gDeaths->push_back(object().name() + " blow " + Text(attackPosition));
}

void DeathJournal::Activate(glm::vec3 position, float force, float radius) {
    gDeaths->push_back(object().name() + " explosion " + Text(position) + " " + Text(force) + " " + Text(radius));
}

nlohmann::json ProjectileRoot(const std::string& name, float radius, const nlohmann::json& components,
                              const nlohmann::json& children) {
    nlohmann::json list = nlohmann::json::array(
        {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
         {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", radius}}});
    for (const auto& c : components) list.push_back(c);
    return {{"name", name}, {"layer", 13}, {"components", list}, {"children", children}};
}

ProjectilesTest::ProjectilesTest(bool shippedContent) {
    gDeaths = &deaths;
    if (shippedContent) {
        numberTemplate = "templates/effects/damage_number.json";
        tw = std::make_unique<testing_support::TestWorld>(1, std::filesystem::path(BW_CONTENT_DIR));
        scene = &tw->scene();
        return;
    }
    write("templates/number.json", R"({"root": {"name": "Number",
        "components": [{"type": "PopUpText", "_text": "Label", "_offset": [0, 0, 0], "_randomizeIntensity": [0, 0, 0]}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]}})");
    const auto font = content.path() / eng::Text::kDefaultFont;
    std::filesystem::create_directories(font.parent_path());
    std::filesystem::copy_file(std::filesystem::path(BW_CONTENT_DIR) / eng::Text::kDefaultFont, font);
    tw = std::make_unique<testing_support::TestWorld>(1, content.path());
    scene = &tw->scene();
}

void ProjectilesTest::write(const std::string& relative, const std::string& text) const {
    const auto file = content.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void ProjectilesTest::writeTemplate(const std::string& name, const nlohmann::json& root) {
    write("templates/" + name + ".json", nlohmann::json{{"root", root}}.dump(2));
}

EnemyParts ProjectilesTest::makeEnemy(const std::string& name, const EnemyOptions& options) {
    EnemyParts parts;
    eng::Object* o = scene->createObject(name);
    o->setActive(false);
    o->setLayer(options.layer);
    o->transform().setPosition(options.position);
    parts.body = o->addComponent<eng::Rigidbody>();
    parts.body->isKinematic = !options.dynamic;
    parts.body->useGravity = false;
    parts.body->mass = options.mass;
    parts.body->freezeRotationX = parts.body->freezeRotationY = parts.body->freezeRotationZ = true;
    o->addComponent<eng::CapsuleCollider>();
    parts.enemy = o->addComponent<bw::Enemy>();
    setField(*parts.enemy, "_health", options.health);
    setField(*parts.enemy, "_rigidbody", name);
    setField(*parts.enemy, "_popUpTextTemplate", numberTemplate);
    o->addComponent<DeathJournal>();
    o->addComponent<eng::MeshRenderer>();
    setField(*o->addComponent<bw::MaterialColorSwitcher>(), "_meshRenderer", name);
    o->setActive(true);
    auto captured = parts.captured;
    parts.enemy->Captured.add([captured] { ++*captured; });
    auto hits = parts.hits;
    bw::Enemy* enemy = parts.enemy;
    parts.enemy->HealthChanged.add([hits, enemy](float) { hits->push_back(Text(enemy->Health())); });
    auto pushes = parts.pushes;
    parts.enemy->Pushed.add([pushes](glm::vec3 at) { pushes->push_back(Text(at)); });
    parts.object = o;
    return parts;
}

eng::Object& ProjectilesTest::makeBox(const std::string& name, glm::vec3 position, glm::vec3 size, int layer,
                                      bool trigger) {
    eng::Object* box = scene->createObject(name);
    box->setLayer(layer);
    box->transform().setPosition(position);
    auto* collider = box->addComponent<eng::BoxCollider>();
    collider->size = size;
    collider->isTrigger = trigger;
    return *box;
}

eng::Object* ProjectilesTest::fire(const std::string& name, glm::vec3 position, const Shot& shot) {
    auto source = (*tw)->content().loadTemplate("templates/" + name + ".json");
    eng::Object* copy = scene->instantiate(*source->root, position, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* projectile = copy->getComponent<bw::Projectile>();
    EXPECT_NE(projectile, nullptr) << name << " has no Projectile on its root";
    if (!projectile) return copy;
    projectile->Init(shot.parent, shot.speed, shot.damage);
    if (shot.targeted) {
        projectile->SetTarget(shot.target);
        projectile->SetTargetPosition(shot.targetPosition);
    }
    return copy;
}

std::vector<eng::Object*> ProjectilesTest::roots(const std::string& name) const {
    std::vector<eng::Object*> out;
    for (auto& root : scene->roots())
        if (root->name() == name && !root->isDestroying()) out.push_back(root.get());
    return out;
}

void ProjectilesTest::runFor(float seconds) {
    const double end = now() + seconds;
    while (now() < end - 1e-6) tw->frames(1);
}

int ProjectilesTest::errors() const { return (*tw)->errorCount(); }

double ProjectilesTest::now() const { return (*tw)->time().time(); }

}  // namespace projectiles_test

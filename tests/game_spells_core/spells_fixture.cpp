#include "tests/game_spells_core/spells_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/effects/circle_mover_effect.h"
#include "game/effects/material_color_switcher.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/spells/cast_in_hand_spell.h"
#include "game/spells/spell_caster.h"

namespace spells_test {

BW_REGISTER_COMPONENT(RecordingProjectile);
BW_REGISTER_COMPONENT(RecordingSpell);

namespace {

Journal* gShots = nullptr;
Journal* gSpells = nullptr;
Journal* gEffects = nullptr;
glm::vec3 gLastDetonation{0.f};

class SceneResolver : public eng::RefResolver {
public:
    explicit SceneResolver(const eng::Scene& scene) : scene_(scene) {}
    eng::Object* findObject(std::string_view path) const override { return scene_.find(path); }

private:
    const eng::Scene& scene_;
};

std::string NameOf(const eng::Object* o) { return o ? o->name() : "none"; }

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

void setAssetField(eng::Asset& asset, const char* field, const nlohmann::json& value) {
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(std::type_index(typeid(asset)));
    ASSERT_NE(type, nullptr);
    const eng::FieldInfo* info = type->field(field);
    ASSERT_NE(info, nullptr) << type->name << " declares no field " << field;
    eng::LoadContext c;
    c.file = "test asset";
    info->load(type->fromAsset(&asset), value, c);
}

Journal& shotJournal() { return *gShots; }
Journal& spellJournal() { return *gSpells; }
glm::vec3 lastDetonation() { return gLastDetonation; }

// RecordingProjectile ---------------------------------------------------------------------------

void RecordingProjectile::onStart() {
    gShots->push_back("start parent=" + NameOf(ParentTransform.get()) + " speed=" + Text(Speed) +
                      " damage=" + std::to_string(Damage) + " at " + Text(transform().position()));
}

void RecordingProjectile::onUpdate() {
    if (_flies) Move(eng::safeNormalize(_targetPosition - transform().position()));
}

void RecordingProjectile::Move(glm::vec3 direction) {
    transform().setPosition(transform().position() + direction * Speed * time().deltaTime());
}

void RecordingProjectile::onTriggerEnter(eng::Collider& other) {
    bw::Enemy* enemy = other.object().getComponent<bw::Enemy>();
    if (!enemy) return;
    bool isDie = false;
    enemy->TryTakeDamage(static_cast<float>(Damage), transform().position(), isDie, false);
    gShots->push_back("hit " + enemy->object().name());
    object().destroy();
}

void RecordingProjectile::SetTarget(bw::Enemy* target) {
    Target = target;
    gShots->push_back("target " + NameOf(target ? &target->object() : nullptr));
    SubscribeOnTargetDied();
}

void RecordingProjectile::SetTargetPosition(glm::vec3 targetPosition) {
    _targetPosition = targetPosition;
    gShots->push_back("target position " + Text(targetPosition));
}

void RecordingProjectile::OnTargetDied() { gShots->push_back("target died"); }

// RecordingSpell / RecordingEffect -----------------------------------------------------------------

void RecordingSpell::Explode(eng::Transform* targetPosition) {
    gLastDetonation = OrbPosition();
    gSpells->push_back("explode target=" + NameOf(targetPosition ? &targetPosition->object() : nullptr) + " at " +
                       Text(OrbPosition()));
}

void RecordingEffect::Activate(glm::vec3 attackPosition) {
    gEffects->push_back(object().name() + " blow " + Text(attackPosition));
}

void RecordingEffect::Activate(glm::vec3 position, float force, float radius) {
    gEffects->push_back(object().name() + " explosion " + Text(position) + " " + Text(force) + " " + Text(radius));
}

// SpellsTest ----------------------------------------------------------------------------------------

SpellsTest::SpellsTest() {
    gShots = &shotLog;
    gSpells = &spellLog;
    gEffects = &journal;
    write("data/stats/test_hero.json", R"({"type": "StatsBundleData", "_statsData": [
        {"Label": "Health", "Icon": "", "Value": 100, "ValuePerLevel": 20},
        {"Label": "Damage", "Icon": "", "Value": 10, "ValuePerLevel": 3},
        {"Label": "Speed", "Icon": "", "Value": 5, "ValuePerLevel": 0.5},
        {"Label": "Resist", "Icon": "", "Value": 0, "ValuePerLevel": 5}]})");
    write("templates/number.json", R"({"root": {"name": "Number",
        "components": [{"type": "PopUpText", "_text": "Label", "_offset": [0, 0, 0], "_randomizeIntensity": [0, 0, 0]}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]}})");
    // A projectile whose body starts dynamic and whose collider (on a child) starts solid, turned
    // on its template so an unrotated copy shows.
    write("templates/shot.json", R"({"root": {"name": "Shot", "rotation": [0, 90, 0],
        "components": [{"type": "Rigidbody", "useGravity": false, "isKinematic": false},
                       {"type": "RecordingProjectile"}],
        "children": [{"name": "Body", "components": [{"type": "SphereCollider", "radius": 0.2}]}]}})");
    write("templates/flying_shot.json", R"({"root": {"name": "Shot",
        "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.2},
                       {"type": "RecordingProjectile", "_flies": true}]}})");
    write("templates/burst.json", R"({"root": {"name": "Burst", "rotation": [-90, 0, 0],
        "components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 5}]}]}})");
    auto shot = [](const char* templ, int count, bool nonTarget) {
        return std::string(R"({"type": "SpellProjectileData", "_label": "Shot", "_projectaileTemplate": )") + templ +
               R"(, "_projectileDamage": 7, "_projectileSpeed": 6, "_cooldown": 2, "_countProjectilies": )" +
               std::to_string(count) + R"(, "_isNonTarget": )" + (nonTarget ? "true" : "false") + "}";
    };
    write("data/spells/shot.json", shot(R"("templates/shot.json")", 3, false));
    write("data/spells/shot_none.json", shot(R"("templates/shot.json")", 0, false));
    write("data/spells/flying_shot.json", shot(R"("templates/flying_shot.json")", 1, false));
    write("data/spells/no_template.json", shot("null", 1, false));
    write("data/spells/not_a_projectile.json", shot(R"("templates/burst.json")", 1, false));
    write("data/spells/orb_shot.json", R"({"type": "SpellProjectileData", "_label": "Orb shot",
        "_projectaileTemplate": "templates/shot.json", "_projectileDamage": 9, "_projectileSpeed": 0,
        "_countProjectilies": 2, "_isNonTarget": false})");
    write("data/spells/kind_a.json", R"({"type": "SpellData", "_icon": "a.png", "_label": "A"})");
    write("data/spells/kind_a_copy.json", R"({"type": "SpellData", "_icon": "a.png", "_label": "A"})");
    const auto font = content.path() / eng::Text::kDefaultFont;
    std::filesystem::create_directories(font.parent_path());
    std::filesystem::copy_file(std::filesystem::path(BW_CONTENT_DIR) / eng::Text::kDefaultFont, font);
    tw = std::make_unique<testing_support::TestWorld>(1, content.path());
    scene = &tw->scene();
}

void SpellsTest::write(const std::string& relative, const std::string& text) const {
    const auto file = content.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

EnemyParts SpellsTest::makeEnemy(const std::string& name, const EnemyOptions& options) {
    EnemyParts parts;
    eng::Object* o = scene->createObject(name);
    o->setActive(false);
    o->setLayer(options.layer);
    o->transform().setPosition(options.position);
    parts.body = o->addComponent<eng::Rigidbody>();
    parts.body->isKinematic = !options.dynamic;
    parts.body->useGravity = false;
    parts.body->freezeRotationX = parts.body->freezeRotationY = parts.body->freezeRotationZ = true;
    o->addComponent<eng::CapsuleCollider>();
    parts.enemy = o->addComponent<bw::Enemy>();
    setField(*parts.enemy, "_health", options.health);
    setField(*parts.enemy, "_rigidbody", name);
    setField(*parts.enemy, "_popUpTextTemplate", "templates/number.json");
    o->addComponent<RecordingEffect>();
    o->addComponent<eng::MeshRenderer>();
    setField(*o->addComponent<bw::MaterialColorSwitcher>(), "_meshRenderer", name);
    o->setActive(true);
    parts.object = o;
    return parts;
}

bw::Player& SpellsTest::makeHero(glm::vec3 position) {
    eng::Object* hero = scene->createObject("Hero");
    hero->setActive(false);
    hero->transform().setPosition(position);
    auto* player = hero->addComponent<bw::Player>();
    setField(*player, "_statsBundleData", "data/stats/test_hero.json");
    scene->createObject("Orbit", hero)->transform().setLocalPosition({0.f, 1.f, 0.f});
    hero->setActive(true);
    return *player;
}

eng::Object& SpellsTest::makeBox(const std::string& name, glm::vec3 position, glm::vec3 size, int layer) {
    eng::Object* box = scene->createObject(name);
    box->setLayer(layer);
    box->transform().setPosition(position);
    box->addComponent<eng::BoxCollider>()->size = size;
    return *box;
}

bw::SpellCaster& SpellsTest::makeOrb(const std::string& kind, eng::Object* parent, glm::vec3 worldPosition,
                                     const nlohmann::json& spellFields, bool castInHand) {
    eng::Object* orb = scene->createObject("Orb", parent);
    orb->setActive(false);
    orb->transform().setPosition(worldPosition);
    orb->addComponent<eng::Rigidbody>();
    orb->addComponent<eng::SphereCollider>()->radius = 0.25f;
    orb->addComponent<bw::CircleMoverEffect>();
    bw::SpellCaster* caster = castInHand ? orb->addComponent<bw::CastInHandSpell>() : orb->addComponent<bw::SpellCaster>();
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(kind);
    EXPECT_NE(type, nullptr) << kind;
    eng::Component* spell = orb->addComponent(*type);
    const std::string path = orb->path();
    setField(*caster, "ActiveSpell", path);
    setField(*caster, "_mover", path);
    setField(*caster, "_spellData", "data/spells/kind_a.json");
    setField(*caster, "_animatedTime", 0.15f);
    setField(*spell, "ExplodeEffect", "templates/burst.json");
    setField(*spell, "ExplodeRadius", 3.f);
    setField(*spell, "ExplodeForce", 300.f);
    setField(*spell, "ExplodeDamage", 4.f);
    setField(*spell, "_targetMask", kEnemyMask);
    if (type->field("_abilityData")) setField(*spell, "_abilityData", "data/spells/orb_shot.json");
    for (auto it = spellFields.begin(); it != spellFields.end(); ++it) setField(*spell, it.key().c_str(), it.value());
    orb->setActive(true);
    return *caster;
}

eng::AssetRef<bw::SpellProjectileData> SpellsTest::data(const std::string& path) {
    return eng::AssetRef<bw::SpellProjectileData>(
        std::dynamic_pointer_cast<bw::SpellProjectileData>((*tw)->content().loadAsset(path)));
}

std::vector<RecordingProjectile*> SpellsTest::shots() const {
    std::vector<RecordingProjectile*> out;
    for (auto& root : scene->roots())
        if (auto* p = root->getComponent<RecordingProjectile>(); p && !root->isDestroying()) out.push_back(p);
    return out;
}

std::vector<eng::Object*> SpellsTest::roots(const std::string& name) const {
    std::vector<eng::Object*> out;
    for (auto& root : scene->roots())
        if (root->name() == name && !root->isDestroying()) out.push_back(root.get());
    return out;
}

void SpellsTest::runFor(float seconds) {
    const double end = now() + seconds;
    while (now() < end - 1e-6) tw->frames(1);
}

int SpellsTest::errors() const { return (*tw)->errorCount(); }

double SpellsTest::now() const { return (*tw)->time().time(); }

}  // namespace spells_test

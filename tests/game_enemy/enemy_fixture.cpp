#include "tests/game_enemy/enemy_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/effects/material_color_switcher.h"
#include "game/effects/pop_up_text.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_machine.h"
#include "game/player/player.h"

namespace enemy_test {

BW_REGISTER_COMPONENT(JournalState);
BW_REGISTER_COMPONENT(HandTransition);
BW_REGISTER_COMPONENT(DeathWatchTransition);

std::string Text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

std::string Text(glm::vec3 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }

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

// RecordingEffect -----------------------------------------------------------------------------

void RecordingEffect::Activate(glm::vec3 attackPosition) {
    journal->push_back("effect blow " + Text(attackPosition));
    LeaveBurst();
}

void RecordingEffect::Activate(glm::vec3 position, float force, float radius) {
    journal->push_back("effect explosion " + Text(position) + " " + Text(force) + " " + Text(radius));
    LeaveBurst();
}

void RecordingEffect::LeaveBurst() {
    eng::Object* b = scene().createObject("Burst");
    b->transform().setPosition(burstAt);
    burst = b;
    Activated.raise(&b->transform());
    if (hideEnemy) object().setActive(false);
}

// EnemyListener -------------------------------------------------------------------------------

void EnemyListener::onEnable() {
    bw::Enemy& e = *enemy;
    e.HealthChanged.add(this, &EnemyListener::OnHealth);
    e.Freed.add(this, &EnemyListener::OnFreed);
    e.Died.add(this, &EnemyListener::OnDied);
    e.Captured.add(this, &EnemyListener::OnCaptured);
    e.Pushed.add(this, &EnemyListener::OnPushed);
}

void EnemyListener::onDisable() {
    if (!enemy) return;  // the scene is unloading
    bw::Enemy& e = *enemy;
    e.HealthChanged.remove(this, &EnemyListener::OnHealth);
    e.Freed.remove(this, &EnemyListener::OnFreed);
    e.Died.remove(this, &EnemyListener::OnDied);
    e.Captured.remove(this, &EnemyListener::OnCaptured);
    e.Pushed.remove(this, &EnemyListener::OnPushed);
}

void EnemyListener::OnHealth(float v) { journal->push_back("health " + Text(v)); }
void EnemyListener::OnFreed(float v) { journal->push_back("freed " + Text(v)); }
void EnemyListener::OnDied() {
    journal->push_back(std::string("died, enemy shown: ") + (enemy->object().activeInHierarchy() ? "yes" : "no"));
}
void EnemyListener::OnCaptured() { journal->push_back("captured"); }
void EnemyListener::OnPushed(glm::vec3 p) { journal->push_back("pushed " + Text(p)); }

// Test states -----------------------------------------------------------------------------------

void JournalState::onEnable() { journal->push_back("enter " + name); }
void JournalState::onDisable() { journal->push_back("exit " + name); }

void DeathWatchTransition::onEnable() {
    bw::Transition::onEnable();
    enemy->Died.add(this, &DeathWatchTransition::OnDied);
}

void DeathWatchTransition::onDisable() {
    if (bw::Enemy* e = enemy.get()) e->Died.remove(this, &DeathWatchTransition::OnDied);
}

void DeathWatchTransition::OnDied() {
    NeedTransite = true;
    journal->push_back(std::string("transition heard died; driver ") + (machine->enabled() ? "running" : "stopped") +
                       (machine->CurrentState() ? " in a state" : " in no state"));
}

// EnemyTest ---------------------------------------------------------------------------------------

EnemyTest::EnemyTest() {
    write("data/stats/test_hero.json", R"({"type": "StatsBundleData", "_statsData": [
        {"Label": "Health", "Icon": "", "Value": 100, "ValuePerLevel": 20},
        {"Label": "Damage", "Icon": "", "Value": 10, "ValuePerLevel": 3},
        {"Label": "Speed", "Icon": "", "Value": 5, "ValuePerLevel": 0.5},
        {"Label": "Resist", "Icon": "", "Value": 0, "ValuePerLevel": 5}]})");
    // No offset and no jitter, so a number stays exactly where the enemy put it.
    write("templates/number.json", R"({"root": {"name": "Number",
        "components": [{"type": "PopUpText", "_text": "Label", "_offset": [0, 0, 0], "_randomizeIntensity": [0, 0, 0]}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]}})");
    const auto font = content.path() / eng::Text::kDefaultFont;
    std::filesystem::create_directories(font.parent_path());
    std::filesystem::copy_file(std::filesystem::path(BW_CONTENT_DIR) / eng::Text::kDefaultFont, font);
    tw = std::make_unique<testing_support::TestWorld>(1, content.path());
    scene = &tw->scene();
}

void EnemyTest::write(const std::string& relative, const std::string& text) const {
    const auto file = content.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

EnemyParts EnemyTest::makeEnemy(const EnemyOptions& options, const std::function<void(eng::Object&)>& configure) {
    EnemyParts parts;
    eng::Object* o = scene->createObject("Enemy");
    o->setActive(false);  // fields first, then the creation hooks
    o->transform().setPosition(options.position);
    o->transform().setEulerAngles(options.eulerDegrees);
    auto* body = o->addComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    o->addComponent<eng::CapsuleCollider>();
    parts.enemy = o->addComponent<bw::Enemy>();
    setField(*parts.enemy, "_health", options.health);
    setField(*parts.enemy, "_rigidbody", "Enemy");
    setField(*parts.enemy, "_color", {0.2, 0.4, 0.6, 1.0});
    setField(*parts.enemy, "_popUpTeatOfset", {options.popUpOffset.x, options.popUpOffset.y, options.popUpOffset.z});
    if (options.numbers) setField(*parts.enemy, "_popUpTextTemplate", "templates/number.json");
    if (options.dieEffect) {
        parts.effect = o->addComponent<RecordingEffect>();
        parts.effect->journal = &journal;
    }
    parts.body = o->addComponent<eng::MeshRenderer>();
    parts.body->setColour(kBodyColour);
    if (options.blinker) setField(*o->addComponent<bw::MaterialColorSwitcher>(), "_meshRenderer", "Enemy");
    if (configure) configure(*o);
    parts.listener = o->addComponent<EnemyListener>();
    parts.listener->enemy = parts.enemy;
    parts.listener->journal = &journal;
    o->setActive(true);
    parts.object = o;
    return parts;
}

bw::Player& EnemyTest::makeHero(glm::vec3 position) {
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

std::vector<eng::Object*> numbersUnder(const eng::Object& parent) {
    std::vector<eng::Object*> out;
    for (auto& child : parent.children())
        if (child->getComponent<bw::PopUpText>() && !child->isDestroying()) out.push_back(child.get());
    return out;
}

std::string numberText(const eng::Object& number) {
    const eng::Text* label = number.getComponentInChildren<eng::Text>(true);
    return label ? label->text : "<no label>";
}

std::vector<std::string> numberTexts(const eng::Object& parent) {
    std::vector<std::string> out;
    for (auto* n : numbersUnder(parent)) out.push_back(numberText(*n));
    return out;
}

bool EnemyTest::hit(bw::Enemy& enemy, float damage, glm::vec3 from, bool isPushed, bool isDieBefore) {
    bool isDie = isDieBefore;  // so a call that never writes it shows
    enemy.TryTakeDamage(damage, from, isDie, isPushed);
    return isDie;
}

int EnemyTest::errors() const { return (*tw)->errorCount(); }

void EnemyTest::runFor(float seconds) {
    const double end = (*tw)->time().time() + seconds;
    while ((*tw)->time().time() < end - 1e-6) tw->frames(1);
}

}  // namespace enemy_test

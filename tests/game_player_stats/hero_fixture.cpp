#include "tests/game_player_stats/hero_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"

namespace player_test {

void HeroListener::onEnable() {
    bw::Player& p = *player;
    p.HealthChanged.add(this, &HeroListener::OnHealth);
    p.MaxHealthChanged.add(this, &HeroListener::OnMaxHealth);
    p.DamageChanged.add(this, &HeroListener::OnDamage);
    p.SpeedChanged.add(this, &HeroListener::OnSpeed);
    p.ResistChanged.add(this, &HeroListener::OnResist);
    p.Died.add(this, &HeroListener::OnDied);
}

void HeroListener::onDisable() {
    bw::Player& p = *player;
    p.HealthChanged.remove(this, &HeroListener::OnHealth);
    p.MaxHealthChanged.remove(this, &HeroListener::OnMaxHealth);
    p.DamageChanged.remove(this, &HeroListener::OnDamage);
    p.SpeedChanged.remove(this, &HeroListener::OnSpeed);
    p.ResistChanged.remove(this, &HeroListener::OnResist);
    p.Died.remove(this, &HeroListener::OnDied);
}

Events HeroListener::only(const std::string& name) const {
    Events out;
    for (auto& e : events)
        if (e.first == name) out.push_back(e);
    return out;
}

void setField(eng::Component& component, const char* field, const nlohmann::json& value) {
    const eng::TypeInfo* type = component.typeInfo();
    ASSERT_NE(type, nullptr) << component.typeName() << " is not registered";
    const eng::FieldInfo* info = type->field(field);
    ASSERT_NE(info, nullptr) << component.typeName() << " declares no field " << field;
    eng::LoadContext c;
    c.file = "test scene";
    c.content = &component.world().content();
    info->load(type->fromComponent(&component), value, c);
}

HeroTest::HeroTest() {
    writeContent(kBundle, R"({"type": "StatsBundleData", "_statsData": [
        {"Label": "Health", "Icon": "ui/stats/health.png", "Value": 100, "ValuePerLevel": 20},
        {"Label": "Damage", "Icon": "", "Value": 10, "ValuePerLevel": 3},
        {"Label": "Speed", "Icon": "", "Value": 5, "ValuePerLevel": 0.5},
        {"Label": "Resist", "Icon": "", "Value": 0, "ValuePerLevel": 5}]})");
    tw = std::make_unique<testing_support::TestWorld>(1, content.path());
    tw->scene();
}

void HeroTest::writeContent(const std::string& relative, const std::string& text) const {
    const auto file = content.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

bw::Player& HeroTest::makeHero(const std::string& bundle) {
    hero = (*tw)->activeScene()->createObject("Hero");
    hero->setActive(false);  // set the fields before the creation hooks run
    player = hero->addComponent<bw::Player>();
    if (!bundle.empty()) setField(*player, "_statsBundleData", bundle);
    listener = hero->addComponent<HeroListener>();
    listener->player = player;
    hero->setActive(true);
    return *player;
}

bw::Player& HeroTest::startedHero(const std::string& bundle) {
    makeHero(bundle);
    tw->frames(1);
    listener->events.clear();
    return *player;
}

bool HeroTest::hit(float damage, bool isDieBefore, glm::vec3 from) {
    bool isDie = isDieBefore;
    player->TryTakeDamage(damage, from, isDie, true);
    return isDie;
}

}  // namespace player_test

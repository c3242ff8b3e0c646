#include "tests/game_spell_throw/throw_fixture.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"
#include "game/spells/circle_position_setter.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_container.h"
#include "game/spells/spell_data.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"
#include "game/spells/throw.h"

namespace throw_test {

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

ThrowTest::ThrowTest() { scene = &tw.scene(); }

void ThrowTest::makeHero(glm::vec3 position) {
    hero = scene->createObject("Hero");
    hero->setActive(false);
    hero->setLayer(8);
    hero->transform().setPosition(position);
    auto* body = hero->addComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* capsule = hero->addComponent<eng::CapsuleCollider>();
    capsule->center = {0.f, 0.9f, 0.f};
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    orbit = scene->createObject("Orbit", hero);
    orbit->transform().setLocalPosition({0.f, 1.f, 0.f});
    hand = scene->createObject("Hand", hero);
    hand->transform().setLocalPosition({0.4f, 1.3f, 0.3f});

    animator = hero->addComponent<eng::Animator>();
    animator->controller = "anim/hero/hero.controller.json";
    animator->applyToParts = false;
    relay = hero->addComponent<bw::Throw>();
    holder = hero->addComponent<bw::SpellHolder>();
    setField(*holder, "_container", "Hero/Orbit");
    thrower = hero->addComponent<bw::SpellThrower>();
    setField(*thrower, "_animator", "Hero");
    setField(*thrower, "_spellHolder", "Hero");
    setField(*thrower, "_handPosition", "Hero/Hand");
    setField(*thrower, "_throw", "Hero");
    auto* setter = orbit->addComponent<bw::CirclePositionSetter>();
    setField(*setter, "_radius", kOrbitRadius);
    setField(*setter, "_throw", "Hero");
    hero->setActive(true);
}

bw::SpellContainer& ThrowTest::makePickup(const std::string& kind, glm::vec3 position) {
    auto t = tw->content().loadTemplate("templates/spells/pickup_" + kind + ".json");
    eng::Object* o = scene->instantiate(*t->root, position, glm::quat(1.f, 0.f, 0.f, 0.f));
    return *o->getComponent<bw::SpellContainer>();
}

const bw::SpellData* ThrowTest::kind(const std::string& name) {
    return dynamic_cast<const bw::SpellData*>(tw->content().loadAsset("data/spells/" + name + ".json").get());
}

std::vector<const bw::SpellData*> ThrowTest::kinds(const std::vector<std::string>& names) {
    std::vector<const bw::SpellData*> out;
    for (const auto& n : names) out.push_back(kind(n));
    return out;
}

void ThrowTest::collect(const std::vector<std::string>& names) {
    for (const auto& n : names) {
        makePickup(n, hero->transform().position());
        steps(1);
    }
}

std::vector<bw::SpellCaster*> ThrowTest::orbsOnOrbit() const {
    std::vector<bw::SpellCaster*> out;
    for (const auto& child : orbit->children())
        if (auto* orb = child->getComponent<bw::SpellCaster>(); orb && !child->isDestroying()) out.push_back(orb);
    return out;
}

void ThrowTest::runFor(float seconds) {
    const double end = tw->time().time() + seconds;
    while (tw->time().time() < end - 1e-6) tw.frames(1);
}

}  // namespace throw_test

/*
 * Supplies the recording doubles, the content and the builders that the spell tests share. The
 * constructor points two file-level journals at the fixture's logs, writes the templates and
 * assets, and starts the world last. Launchers then clone RecordingProjectile from those
 * templates, and its callbacks append lines of text that tests compare as a whole, which checks
 * order as well as values. RecordingSpell does the same for detonations. The builders assemble
 * enemies, a hero and orbs, activating them once their parts are in place. The journals must
 * outlive the world, since components write to them through plain pointers.
 */
#include "tests/game_spells_core/spells_fixture.h"

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_info.h"
#include "engine/ui/text.h"
#include "game/effects/circle_mover_effect.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/spells/cast_in_hand_spell.h"
#include "game/spells/spell_caster.h"
#include "tests/game_support/death_journal.h"
#include "tests/game_support/hero_builder.h"

namespace spells_test {

// Registration is what lets the JSON templates below name RecordingProjectile as a component type.
BW_REGISTER_COMPONENT(RecordingProjectile);
BW_REGISTER_COMPONENT(RecordingSpell);

namespace {

// Set by the SpellsTest constructor and null before it, so the journals can be used only while a
// fixture exists. The components need them at file level because they are created from templates
// and get no pointer to the test.
Journal* gShots = nullptr;
Journal* gSpells = nullptr;
// Kept as a vector for tests that need numbers rather than text. The constructor does not reset
// it, so read it only after an Explode in the same test.
glm::vec3 gLastDetonation{0.f};

std::string NameOf(const eng::Object* o) { return o ? o->name() : "none"; }

}  // namespace

Journal& shotJournal() { return *gShots; }
Journal& spellJournal() { return *gSpells; }
glm::vec3 lastDetonation() { return gLastDetonation; }

// RecordingProjectile ---------------------------------------------------------------------------

void RecordingProjectile::onStart() {
    // Written at start rather than at creation, by which time the launcher has filled in parent,
    // speed and damage; the line therefore shows what the projectile really begins with.
    gShots->push_back("start parent=" + NameOf(ParentTransform.get()) + " speed=" + Text(Speed) +
                      " damage=" + std::to_string(Damage) + " at " + Text(transform().position()));
}

void RecordingProjectile::onUpdate() {
    // The direction is worked out afresh each frame from the stored target position, not from the
    // enemy, so the projectile does not follow a target that moves.
    if (_flies) Move(eng::safeNormalize(_targetPosition - transform().position()));
}

void RecordingProjectile::Move(glm::vec3 direction) {
    // Scaled by the frame time, so speed is in units per second: speed 6 over a 0.25 s frame moves
    // 1.5 units.
    transform().setPosition(transform().position() + direction * Speed * time().deltaTime());
}

void RecordingProjectile::onTriggerEnter(eng::Collider& other) {
    bw::Enemy* enemy = other.object().getComponent<bw::Enemy>();
    // Triggers on objects without an Enemy are passed over silently, neither logged nor ending the
    // flight.
    if (!enemy) return;
    bool isDie = false;
    enemy->TryTakeDamage(static_cast<float>(Damage), transform().position(), isDie, false, Cause());
    gShots->push_back("hit " + enemy->object().name());
    // One hit ends the projectile, so a single target line of damage is expected for each.
    object().destroy();
}

void RecordingProjectile::SetTarget(bw::Enemy* target) {
    // Stored before SubscribeOnTargetDied, which takes no argument. A null target is accepted and
    // logged as "none".
    Target = target;
    gShots->push_back("target " + NameOf(target ? &target->object() : nullptr));
    SubscribeOnTargetDied();
}

void RecordingProjectile::SetTargetPosition(glm::vec3 targetPosition) {
    _targetPosition = targetPosition;
    gShots->push_back("target position " + Text(targetPosition));
}

// Only logs; the projectile lives on after its target's death, so a test can see which ones were
// told.
void RecordingProjectile::OnTargetDied() { gShots->push_back("target died"); }

// RecordingSpell -----------------------------------------------------------------

void RecordingSpell::Explode(eng::Transform* targetPosition) {
    gLastDetonation = OrbPosition();
    gSpells->push_back("explode target=" + NameOf(targetPosition ? &targetPosition->object() : nullptr) + " at " +
                       Text(OrbPosition()));
}

// SpellsTest ----------------------------------------------------------------------------------------

SpellsTest::SpellsTest() {
    // Hooked up before the world starts, so a component can log from its first callback on.
    gShots = &shotLog;
    gSpells = &spellLog;
    content.writeHeroBundle();
    content.writeNumberTemplate(game_testing::NumberStyle::Still);
    // A projectile whose body starts dynamic and whose collider (on a child) starts solid, turned
    // on its template so an unrotated copy shows.
    content.write("templates/shot.json", R"({"root": {"name": "Shot", "rotation": [0, 90, 0],
        "components": [{"type": "Rigidbody", "useGravity": false, "isKinematic": false},
                       {"type": "RecordingProjectile"}],
        "children": [{"name": "Body", "components": [{"type": "SphereCollider", "radius": 0.2}]}]}})");
    // Unlike the first template, this one moves by itself and carries its collider on the root.
    content.write("templates/flying_shot.json", R"({"root": {"name": "Shot",
        "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.2},
                       {"type": "RecordingProjectile", "_flies": true}]}})");
    // Serves as the detonation effect, with a turn that tests can recognise, and as a template
    // with no projectile on it for the failure case.
    content.write("templates/burst.json", R"({"root": {"name": "Burst", "rotation": [-90, 0, 0],
        "components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 5}]}]}})");
    // The template argument is pasted in as raw JSON, so a path must bring its own quotes and a
    // missing template is passed as bare null.
    auto shot = [](const char* templ, int count, bool nonTarget) {
        return std::string(R"({"type": "SpellProjectileData", "_label": "Shot", "_projectaileTemplate": )") + templ +
               R"(, "_projectileDamage": 7, "_projectileSpeed": 6, "_cooldown": 2, "_countProjectilies": )" +
               std::to_string(count) + R"(, "_isNonTarget": )" + (nonTarget ? "true" : "false") + "}";
    };
    content.write("data/spells/shot.json", shot(R"("templates/shot.json")", 3, false));
    content.write("data/spells/shot_none.json", shot(R"("templates/shot.json")", 0, false));
    content.write("data/spells/flying_shot.json", shot(R"("templates/flying_shot.json")", 1, false));
    content.write("data/spells/no_template.json", shot("null", 1, false));
    content.write("data/spells/not_a_projectile.json", shot(R"("templates/burst.json")", 1, false));
    // Speed 0 keeps the orb's projectiles where they were fired, and damage 9 tells them apart
    // from the launcher tests' 7.
    content.write("data/spells/orb_shot.json", R"({"type": "SpellProjectileData", "_label": "Orb shot",
        "_projectaileTemplate": "templates/shot.json", "_projectileDamage": 9, "_projectileSpeed": 0,
        "_countProjectilies": 2, "_isNonTarget": false})");
    // This and the next asset have equal contents under different paths, so comparing kinds by
    // asset and by value gives different answers.
    content.write("data/spells/kind_a.json", R"({"type": "SpellData", "_icon": "a.png", "_label": "A"})");
    content.write("data/spells/kind_a_copy.json", R"({"type": "SpellData", "_icon": "a.png", "_label": "A"})");
    content.copy(eng::Text::kDefaultFont);
    startWorld();
}

// Resetting in the destructor body ends the world before the fixture's own members are destroyed,
// so a component that logs while being torn down still finds its journal.
SpellsTest::~SpellsTest() { tw.reset(); }  // the journals outlive the world

EnemyParts SpellsTest::makeEnemy(const std::string& name, const EnemyOptions& options) {
    game_testing::EnemySetup setup{.name = name,
                                 .position = options.position,
                                 .layer = options.layer,
                                 .dynamic = options.dynamic,
                                 .upright = true,
                                 .health = options.health};
    // Attaches a DeathJournal that reports to this fixture's journal, the source of lines such as
    // "Weak explosion (0, 0.5, 0) 300 3".
    setup.dieEffect = [this](eng::Object& o) { o.addComponent<game_testing::DeathJournal>()->journal = &journal; };
    const game_testing::EnemyBody built = game_testing::buildEnemy(*scene, setup);
    built.object->setActive(true);
    return {built.object, built.enemy, built.body};
}

bw::Player& SpellsTest::makeHero(glm::vec3 position) {
    const game_testing::HeroBody hero = game_testing::buildHero(*scene, {.position = position, .solid = false});
    // The orbit centre is added before activation and set in local space, so it stays 1 unit above
    // the hero wherever the hero is placed.
    scene->createObject("Orbit", hero.object)->transform().setLocalPosition({0.f, 1.f, 0.f});
    hero.object->setActive(true);
    return *hero.player;
}

bw::SpellCaster& SpellsTest::makeOrb(const std::string& kind, eng::Object* parent, glm::vec3 worldPosition,
                                     const nlohmann::json& spellFields, bool castInHand) {
    eng::Object* orb = scene->createObject("Orb", parent);
    // Kept inactive until the fields are set, so the orb goes live fully wired instead of starting
    // with empty references.
    orb->setActive(false);
    // Set in world space after parenting, so the orb stands at the same point with or without a
    // parent.
    orb->transform().setPosition(worldPosition);
    orb->addComponent<eng::Rigidbody>();
    orb->addComponent<eng::SphereCollider>()->radius = 0.25f;
    orb->addComponent<bw::CircleMoverEffect>();
    bw::SpellCaster* caster = castInHand ? orb->addComponent<bw::CastInHandSpell>() : orb->addComponent<bw::SpellCaster>();
    // The kind is a type name looked up at run time, which lets one builder serve every spell
    // type; it must be a registered one.
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(kind);
    EXPECT_NE(type, nullptr) << kind;
    eng::Component* spell = orb->addComponent(*type);
    // Taken once the parent is set, because the path includes it. The caster finds its spell and
    // mover through this path, as all three sit on the same object.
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
    // Only kinds that declare this field have a launcher to feed; the check lets the others pass
    // through the same builder.
    if (type->field("_abilityData")) setField(*spell, "_abilityData", "data/spells/orb_shot.json");
    // Applied after the defaults, so a test can override them: passing ExplodeRadius 5 replaces
    // the 3 set above. Keys must be field names of the spell.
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
    // Looks at scene roots only, so projectiles fired under a parent are not listed. Those already
    // marked for destruction are left out even while they are still in the scene.
    for (auto& root : scene->roots())
        if (auto* p = root->getComponent<RecordingProjectile>(); p && !root->isDestroying()) out.push_back(p);
    return out;
}

}  // namespace spells_test

/*
 * Builds the enemies and heroes for the enemy tests and turns what happens to them into lines of
 * text in one shared journal. makeEnemy assembles an inactive enemy, connects the recording effect
 * and the listener to the journal, and activates the object last, because the listener subscribes
 * as it is enabled. From then on hits reach the journal through the enemy's events and its die
 * effect, in the order they are raised, so a test can compare a whole sequence at once. The
 * remaining functions read the damage numbers found under an object.
 */
#include "tests/game_enemy/enemy_fixture.h"

#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/effects/pop_up_text.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_machine.h"
#include "game/player/player.h"
#include "tests/game_support/enemy_builder.h"
#include "tests/game_support/hero_builder.h"

namespace enemy_test {

BW_REGISTER_COMPONENT(JournalState);
BW_REGISTER_COMPONENT(DeathWatchTransition);

// %g drops trailing zeros, so 6 / 10 reads "0.6" and -1 / 7.5 reads "-0.133333". The expected
// journals rely on this exact form. The longest result is far shorter than the buffer.
std::string Text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

std::string Text(glm::vec3 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }

// RecordingEffect -----------------------------------------------------------------------------

void RecordingEffect::Activate(glm::vec3 attackPosition) {
    // Written before the burst is made, so the entry comes ahead of anything the Activated
    // handlers may add.
    journal->push_back("effect blow " + Text(attackPosition));
    LeaveBurst();
}

void RecordingEffect::Activate(glm::vec3 position, float force, float radius) {
    journal->push_back("effect explosion " + Text(position) + " " + Text(force) + " " + Text(radius));
    LeaveBurst();
}

// The order matters. The burst is placed and stored before Activated is raised, so handlers
// receive a transform that is already in position. The enemy is hidden last; hidden earlier, it
// would already be inactive while the handlers run.
void RecordingEffect::LeaveBurst() {
    eng::Object* b = scene().createObject("Burst");
    b->transform().setPosition(burstAt);
    burst = b;
    Activated.raise(&b->transform());
    if (hideEnemy) object().setActive(false);
}

// EnemyListener -------------------------------------------------------------------------------

void EnemyListener::onEnable() {
    // The reference is followed at once, so enemy has to be set before the listener is enabled.
    bw::Enemy& e = *enemy;
    e.HealthChanged.add(this, &EnemyListener::OnHealth);
    e.Freed.add(this, &EnemyListener::OnFreed);
    e.Died.add(this, &EnemyListener::OnDied);
    e.Captured.add(this, &EnemyListener::OnCaptured);
    e.Pushed.add(this, &EnemyListener::OnPushed);
}

// Takes back each subscription made in onEnable, so switching the object off and on does not
// record events twice.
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
    // The state is read at the moment of the event. "yes" therefore proves that Died came before
    // the die effect hid the enemy.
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
    // The enemy may go first when the scene unloads. The reference then gives null and there is
    // nothing left to unsubscribe from.
    if (bw::Enemy* e = enemy.get()) e->Died.remove(this, &DeathWatchTransition::OnDied);
}

// Runs inside the enemy's Died event, so the entry shows whether the state machine was still
// enabled and in a state at that very moment, not a frame later.
void DeathWatchTransition::OnDied() {
    NeedTransite = true;
    journal->push_back(std::string("transition heard died; driver ") + (machine->enabled() ? "running" : "stopped") +
                       (machine->CurrentState() ? " in a state" : " in no state"));
}

// EnemyTest ---------------------------------------------------------------------------------------

EnemyTest::EnemyTest() {
    // The hero bundle, the number template and the font are put into the content folder before the
    // world starts, so they are there for whatever it loads.
    content.writeHeroBundle();
    content.writeNumberTemplate(game_testing::NumberStyle::Still);
    content.copy(eng::Text::kDefaultFont);
    startWorld();
}

// Unloading makes states write their exit lines into journal. Members of this class are destroyed
// before those of the base, so without this reset the journal would be gone while the world still
// used it.
EnemyTest::~EnemyTest() { tw.reset(); }

EnemyParts EnemyTest::makeEnemy(const EnemyOptions& options, const std::function<void(eng::Object&)>& configure) {
    EnemyParts parts;
    game_testing::EnemySetup setup{.position = options.position,
                                 .eulerDegrees = options.eulerDegrees,
                                 .health = options.health,
                                 .numberTemplate = options.numbers ? game_testing::kNumberTemplate : "",
                                 .blinker = options.blinker};
    // The callback stores the effect in parts, a local of this call, so it must run before
    // makeEnemy returns. Without the option the callback stays empty and parts.effect stays null.
    if (options.dieEffect)
        setup.dieEffect = [&](eng::Object& o) {
            parts.effect = o.addComponent<RecordingEffect>();
            parts.effect->journal = &journal;
        };
    const game_testing::EnemyBody built = game_testing::buildEnemy(*scene, setup);
    eng::Object* o = built.object;
    parts.enemy = built.enemy;
    setField(*parts.enemy, "_color", {0.2, 0.4, 0.6, 1.0});
    setField(*parts.enemy, "_popUpTeatOfset", {options.popUpOffset.x, options.popUpOffset.y, options.popUpOffset.z});
    parts.body = built.renderer;
    // The tests compare against this colour to tell a blinking body from one at rest.
    parts.body->setColour(kBodyColour);
    if (configure) configure(*o);
    // Comes after configure, so the listener is the last component added. Its enemy and journal
    // are filled in while the object is still inactive, because onEnable uses them immediately.
    parts.listener = o->addComponent<EnemyListener>();
    parts.listener->enemy = parts.enemy;
    parts.listener->journal = &journal;
    o->setActive(true);
    parts.object = o;
    return parts;
}

bw::Player& EnemyTest::makeHero(glm::vec3 position) {
    const game_testing::HeroBody hero = game_testing::buildHero(*scene, {.position = position});
    hero.object->setActive(true);
    return *hero.player;
}

std::vector<eng::Object*> numbersUnder(const eng::Object& parent) {
    std::vector<eng::Object*> out;
    // Looks at direct children only. A number whose destruction has begun can still be in the list
    // of children, so it is left out, or expired numbers would be counted. The pointers do not own
    // the objects and are valid only while those live.
    for (auto& child : parent.children())
        if (child->getComponent<bw::PopUpText>() && !child->isDestroying()) out.push_back(child.get());
    return out;
}

std::string numberText(const eng::Object& number) {
    const eng::Text* label = number.getComponentInChildren<eng::Text>(true);
    // A missing label gives a text that matches no expected number, so the comparison fails
    // readably instead of following a null pointer.
    return label ? label->text : "<no label>";
}

std::vector<std::string> numberTexts(const eng::Object& parent) {
    std::vector<std::string> out;
    for (auto* n : numbersUnder(parent)) out.push_back(numberText(*n));
    return out;
}

// No frame runs in here, so callers see just what the hit itself raised and can check the journal
// right away.
bool EnemyTest::hit(bw::Enemy& enemy, float damage, glm::vec3 from, bool isPushed, bool isDieBefore) {
    bool isDie = isDieBefore;  // so a call that never writes it shows
    enemy.TryTakeDamage(damage, from, isDie, isPushed);
    return isDie;
}

}  // namespace enemy_test

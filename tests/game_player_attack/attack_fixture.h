#pragma once
// A small arena for the hero's attack controller: a floor, a screen canvas with the joystick in
// its bottom-left corner, and the hero cloned from a template written into a temporary content
// folder. The hero carries the real pieces: Player (Damage 10, Speed 5), body, animator with a
// tiny controller, mover, jumper, sword hitter and sword, the enemy search and detector, the
// spell inventory, thrower and throw relay, the attack controller, the input and the death
// reaction. Every strike clip lasts 0.6 s, arms the sword at 0.02 s and ends the strike at 0.5 s;
// the throw clip raises StartThrow, ReadyThrow and EndThrow at 0.05, 0.1 and 0.25 s.
// One physics step of 0.02 s per frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/effects/ieffect.h"
#include "game/player/player_attacker.h"
#include "game/spells/active_spell.h"
#include "tests/game_support/content_dir.h"
#include "tests/game_support/input_feed.h"
#include "tests/game_support/wiring.h"
#include "tests/support/test_world.h"

namespace eng {
class Animator;
class Joystick;
class Object;
}  // namespace eng

namespace bw {
class Enemy;
class EnemyDetector;
class Player;
class PlayerInput;
class PlayerMover;
class PlayerSwordHitter;
class SpellData;
class SpellHolder;
class SpellThrower;
}  // namespace bw

namespace attack_test {

using State = bw::PlayerAttacker::AttackState;
using game_testing::setField;

// The enemies' die effect: leaves the dead enemy where it stands.
class StandingDeath : public eng::Component, public bw::IEffect {
public:
    void Activate(glm::vec3) override {}
    void Activate(glm::vec3, float, float) override {}
};

// The orbs' detonation: counts the blasts.
class CountingBlast : public bw::ActiveSpell {
public:
    template <class F>
    static void declareFields(F& f) {
        bw::ActiveSpell::declareFields(f);
    }
    void Explode(eng::Transform*) override { ++blasts; }
    int blasts = 0;
};

struct HeroOptions {
    bool thrower = true;   // the attack controller's _spellThrower is set
    bool relay = true;     // its _throwCallbacker is set
    bool detector = true;  // its _enemyDetecter is set
};

class AttackArena {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float kDamage = 10.f;  // the Damage stat
    static constexpr float kEnemyHealth = 1000.f;
    // Screen pixels (origin top-left) on the joystick and away from any UI.
    static constexpr glm::vec2 kOnJoystick{150.f, 570.f};
    static constexpr glm::vec2 kInTheWorld{900.f, 200.f};

    explicit AttackArena(const HeroOptions& options = {});
    ~AttackArena();
    AttackArena(const AttackArena&) = delete;
    AttackArena& operator=(const AttackArena&) = delete;

    // An enemy with kEnemyHealth on the "Enemy" layer, standing at p (its origin at its feet).
    bw::Enemy& spawnEnemy(glm::vec3 p, const std::string& name = "Enemy");
    // One more orb in the hero's inventory.
    void giveSpell();

    // One frame: the input queued for it, then the World's step.
    void frame();
    void frames(int n);
    // Frames until `done` holds or `seconds` have passed; true when it held.
    bool runUntil(const std::function<bool()>& done, float seconds);
    // Frames until the enemy search has run again.
    void untilNextSearch();
    // The joystick's keyboard axes from the next frame on (they hold until changed).
    void stick(float horizontal, float vertical) { feed.stick(horizontal, vertical); }
    void press(glm::vec2 screenPixel) { feed.press(screenPixel); }
    void release(glm::vec2 screenPixel) { feed.release(screenPixel); }

    bw::PlayerAttacker& attacker() const;
    bw::Player& player() const;
    bw::PlayerMover& mover() const;
    bw::PlayerSwordHitter& hitter() const;
    bw::EnemyDetector& detector() const;
    bw::SpellHolder& holder() const;
    bw::SpellThrower& thrower() const;
    bw::PlayerInput& input() const;
    eng::Animator& animator() const;
    glm::vec3 heroPosition() const;
    State state() const { return attacker().CurrentAttackState(); }
    const bw::SpellData* spellKind() const;

    int errors() const;
    std::string logText() const;

    // What the hero's events carried, in order.
    int attackStarted = 0;
    int attackEnded = 0;
    int hitEnded = 0;
    std::vector<State> began;     // AttackBegan
    std::vector<State> attacked;
    std::vector<float> hitted;
    std::vector<size_t> throwOffers;  // ThrowBegined: the number of kinds offered

    game_testing::ContentDir content;
    game_testing::InputFeed feed;  // for the next frame
    uint64_t hittedToken = 0;
    std::unique_ptr<testing_support::TestWorld> tw;
    eng::Object* hero = nullptr;
    eng::Joystick* joystick = nullptr;

private:
    void buildUi();
    void spawnHero(const HeroOptions& options);
};

}  // namespace attack_test

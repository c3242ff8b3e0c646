#pragma once
// --autoplay: a simple bot that plays whole levels through the same input a person gives. It only
// reads the world and answers with input events: the joystick's axes ("Horizontal" and
// "Vertical", which the on-screen joystick follows while no finger holds it) and taps (the
// pointer down one frame and up the next) at screen pixels.
//
// Every frame it looks at the active scene afresh (a level load brings a new hero, a new offer and
// new panels; nothing is held across frames but checked handles; the components it looks at are
// gathered as they join the scene, not by a search of the whole scene each frame), and
// - while an end panel (finish or game over) is shown: lets go of the stick and, once the panel
//   has been up for kPanelWaitFrames, taps its button once (next level, or the level again);
// - while the ability cards are shown: lets go of the stick and, once they have settled, taps the
//   button of the card it likes best (kPreferred, else the first);
// - while the joystick HUD is hidden (the flow's pauses around the choice): does nothing;
// - in the tutorial, follows its lessons as a player told by its hints: moves straight ahead
//   while the move hint waits for it, taps nothing while taps are switched off (the automatic
//   strikes fight the first group), and in the throw lesson keeps a throw's distance from the
//   enemies while it holds a spell;
// - otherwise fights: runs at the nearest enemy, or at a pick-up when it holds no orb or the
//   pick-up is nearer, round the walls in the way; with no enemy alive, walks into a boss
//   group's shown trigger; with nothing left, stands still;
// - taps at an enemy in sword reach: mostly from close by (a base attack), every third time from
//   farther off (a rage attack);
// - taps to throw when the nearest enemy is beyond sword reach and an orb is held;
// - backs off from enemies close by while its health is low;
// - lets go of the stick while an attack it tapped for runs, so the strike or throw goes where
//   the attack controller aims it;
// - steps aside for a while when steering has not moved the hero (a pillar, a wall);
// - lets go of the stick and taps nothing while the hero is still in the air after a jump
//   strike, so he comes down (running holds him at his height) and leaps from the ground.
// Fight taps go where no UI covers the screen; card and panel taps go to a point of the button
// that the UI's own hit test gives to that button.
// It is deterministic: no clocks and no random draws, only the world as it stands.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "game/abilities/ability_label.h"
#include "game/ui/tutorial.h"

namespace eng {
class Joystick;
class Scene;
class UiInteractive;
class World;
}  // namespace eng

namespace bw {
class AbilityChooser;
class ActivatingTrigger;
class EndDisplay;
class Enemy;
class Player;
class SpellContainer;
}  // namespace bw

namespace app {

// The joystick axes (horizontal, vertical) that make the hero run along the world direction
// (x, z), for a hero whose controls are turned by the camera yaw (degrees) as PlayerMover turns
// them. The length is kept: a unit direction gives a full deflection.
glm::vec2 joystickAxesFor(glm::vec2 worldDirection, float cameraYawDegrees);

class Autoplay {
public:
    static constexpr float kSwordReach = 6.f;        // units: taps at enemies up to this strike
    static constexpr float kRageFrom = 3.f;          // units: a strike from here on is a jump
    static constexpr float kBaseTapUnder = 2.5f;     // units: base attacks are tapped from closer
    static constexpr int kRageEvery = 3;             // every third strike is a rage attack
    static constexpr float kLowHealth = 0.3f;        // of the maximum: back off below it
    static constexpr float kBackOffRadius = 6.f;     // units: enemies nearer than this are fled
    static constexpr int kTapInterval = 12;          // frames between taps
    static constexpr int kStuckCheckFrames = 30;     // frames between progress checks
    static constexpr float kStuckDistance = 0.3f;    // units moved per check below which it is stuck
    static constexpr int kDetourFrames = 45;         // frames of stepping aside
    // Units above the ground that are still in the air: the hero stands at 0, and steering him
    // holds him at the height he has (the mover moves him level), so he must be right down.
    static constexpr float kAirborneHeight = 0.05f;
    static constexpr int kPanelWaitFrames = 60;      // frames an end panel is up before its tap
    // Abilities that keep a simple fighter alive longest, best first; the rest after, first card
    // first.
    static constexpr bw::AbilityLabel kPreferred[] = {
        bw::AbilityLabel::HealthBoost, bw::AbilityLabel::Regeneration, bw::AbilityLabel::Vampirism,
        bw::AbilityLabel::DamageBoost, bw::AbilityLabel::ResistBoost,  bw::AbilityLabel::SpikeArmor,
        bw::AbilityLabel::CriticalAttack, bw::AbilityLabel::SpinAttack, bw::AbilityLabel::AreaAttack,
    };

    explicit Autoplay(eng::World& world);

    // This frame's input events, decided from the world as it stands before the frame's step.
    std::vector<eng::InputEvent> frame();
    // frame(), handed to the world's input in order.
    void feed();

    // Where the bot taps to fight: the first of a few points of the screen that no UI element covers.
    glm::vec2 tapPoint() const;
    // A window pixel whose tap the UI hands to `target` (the centre when free, else another point
    // inside it), or nothing when no such point is found.
    std::optional<glm::vec2> tapPointOn(const eng::UiInteractive& target) const;
    // The index of the card to pick among the offered labels, in card order.
    static size_t preferredCard(const std::vector<bw::AbilityLabel>& offered);

private:
    struct Sight {
        glm::vec3 hero{0.f};
        float health = 0.f;  // fraction of the maximum
        bool holdsOrb = false;
        bool inventoryFull = false;
        bool attacking = false;    // an attack runs that steering must not disturb
        bool canTap = false;       // no attack runs, or only one a tap may cut short
        bool airborne = false;     // off the ground after a jump, no attack running
        std::optional<glm::vec3> enemy;   // the nearest living enemy
        float enemyDistance = 0.f;        // horizontal
        glm::vec3 flee{0.f};              // away from the enemies near by, weighted by nearness
        std::optional<glm::vec3> pickUp;  // the nearest pick-up lying in the arena
        float pickUpDistance = 0.f;
        std::optional<glm::vec3> trigger;  // a boss trigger to walk into, once no enemy is alive
        float triggerDistance = 0.f;
        std::optional<bw::Tutorial::TutorialState> lesson;
    };

    // The screens that take over from the fight, as they stand this frame.
    struct Screens {
        bw::EndDisplay* panel = nullptr;      // a shown end panel
        bw::AbilityChooser* offer = nullptr;  // a shown ability offer
        bool controlsHidden = false;          // the scene has a joystick and none is shown
        std::optional<glm::vec3> trigger;     // the nearest shown boss trigger
        std::optional<bw::Tutorial::TutorialState> lesson;  // the tutorial's, in the tutorial
    };

    // The components of the kinds it looks at, in creation order, as they stood at the last
    // gather(): those that joined since are added, the destroyed ones dropped.
    struct Seen {
        uint64_t scene = 0;  // the id of the scene they come from
        uint64_t mark = 0;   // its componentsRegistered() at the last gather
        std::vector<eng::Ref<eng::Joystick>> joysticks;
        std::vector<eng::Ref<bw::EndDisplay>> panels;
        std::vector<eng::Ref<bw::AbilityChooser>> offers;
        std::vector<eng::Ref<bw::ActivatingTrigger>> triggers;
        std::vector<eng::Ref<bw::Enemy>> enemies;
        std::vector<eng::Ref<bw::SpellContainer>> pickUps;
        std::vector<eng::Ref<bw::Player>> players;
        std::vector<eng::Ref<bw::Tutorial>> tutorials;
    };
    void gather(eng::Scene& scene);

    Screens survey(glm::vec3 from) const;
    void answerPanel(bw::EndDisplay& panel, std::vector<eng::InputEvent>& out);
    void answerOffer(bw::AbilityChooser& offer, std::vector<eng::InputEvent>& out);
    bw::Player* findHero();
    Sight look(bw::Player& hero, const Screens& screens);
    // The world direction (x, z) to steer along this frame, before any detour.
    glm::vec2 steer(const Sight& sight);
    // The way (x, z) to walk from `from` to reach `to`: straight, or round what stands between.
    glm::vec2 walkTowards(glm::vec3 from, glm::vec3 to) const;
    // How far the ground (whatever solid lies below) is under the hero's feet.
    float heightAboveGround(glm::vec3 feet) const;
    bool wantsTap(const Sight& sight) const;
    // This strike is to be a rage attack.
    bool rageTurn() const;
    glm::vec2 detour(glm::vec2 direction, glm::vec3 heroPosition, bool steering);
    void setAxes(glm::vec2 axes, std::vector<eng::InputEvent>& out);
    void tap(bool strike, std::vector<eng::InputEvent>& out);
    void tapAt(glm::vec2 at, std::vector<eng::InputEvent>& out);

    eng::World& world_;
    eng::Ref<bw::Player> hero_;
    float cameraYaw_ = 0.f;  // captured when the hero is first seen, as his mover captured it
    uint64_t frame_ = 0;

    glm::vec2 axes_{0.f};  // as last sent
    bool axesSent_ = false;
    std::optional<glm::vec2> pendingRelease_;  // a tap pressed last frame, released this one
    uint64_t lastTapFrame_ = 0;
    bool tapped_ = false;
    int strikes_ = 0;  // taps at enemies in sword reach, for the base / rage rotation
    bool travelling_ = false;  // the last steer ran at something not yet reached

    glm::vec3 lastCheckPosition_{0.f};
    uint64_t lastCheckFrame_ = 0;
    int steeringFrames_ = 0;  // frames since the last check in which it steered
    int detourLeft_ = 0;
    int detours_ = 0;

    Seen seen_;
    eng::Ref<bw::EndDisplay> panel_;  // the end panel up since panelSince_
    uint64_t panelSince_ = 0;
    bool panelTapped_ = false;
};

}  // namespace app

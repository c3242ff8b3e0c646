#pragma once
// --autoplay: a bot that plays whole levels as a fair, average player would, through the same
// input a person gives: the joystick's axes ("Horizontal" and "Vertical", which the on-screen
// joystick follows while no finger holds it) and taps (the pointer down one frame and up the
// next) at screen pixels.
//
// It reads only what the screen shows: the enemies, arrows and pick-ups inside the main camera's
// picture (ScreenView), the health bars over hurt enemies, the hero's health on the HUD, and for an
// enemy off the screen only the way its edge marker points. Its own hero it knows at once (it
// moves him), the rest reaches its decisions kReactionFrames late, and it decides again only every
// kDecideEvery frames, holding the stick between.
//
// Every frame it looks at the active scene afresh (a level load brings a new hero, a new offer and
// new panels; nothing is held across frames but checked handles and plain positions; the
// components it looks at are gathered as they join the scene, not by a search of the whole scene
// each frame), and
// - while an end panel (finish or game over) is shown: lets go of the stick and, once the panel
//   has been up for kPanelWaitFrames, taps its button once (next level, or the level again);
// - while the ability cards are shown: lets go of the stick and, once they have settled, taps the
//   button of the first card in its preference list (kPreferred, else the first card);
// - while the joystick HUD is hidden (the flow's pauses around the choice): does nothing;
// - in the tutorial, follows its lessons as a player told by its hints: moves straight ahead
//   while the move hint waits for it, taps nothing while taps are switched off (the automatic
//   strikes fight the first group), and in the throw lesson keeps a throw's distance from the
//   enemies while it holds a spell;
// - otherwise fights:
//   - steps out of the line of an arrow flying at the hero;
//   - at low health with regeneration picked, runs from the enemies it sees until healed to
//     kRecovered; with vampirism picked, goes on fighting, the weakest enemy it sees first;
//     with neither, backs off from enemies close by;
//   - runs at a pick-up when it holds no orb or the pick-up is nearer than the enemy;
//   - fights swordsmen in melee, drifting out of the range of archers while it does; comes at an
//     archer from the side (the bow aims where the hero stood), straight in only once in reach;
//   - keeps out of the red disc drawn round a turret, which it cannot break;
//   - holding an orb before a group (kGroupSize enemies together), backs out of sword reach and
//     taps to throw; beyond reach it throws at a pair, at an archer, or when its hands are full;
//   - runs round the walls in the way, and towards an off-screen enemy's marker when it sees
//     none; with no enemy alive, walks into a boss group's shown trigger; with nothing left,
//     stands still;
// - taps at an enemy in sword reach: mostly from close by (a base attack), every third time from
//   farther off (a rage attack);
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
#include <deque>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/scene_watch.h"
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
class Arrow;
class EnemyTerret;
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
    // A person's reaction: what the screen shows reaches a decision this many frames (0.2 s)
    // late, and decisions come every few frames, the stick held between.
    static constexpr int kReactionFrames = 12;
    static constexpr int kDecideEvery = 4;
    // Units: a bow reaches a little less than this, as a player learns from the first arrows.
    static constexpr float kArcherRange = 9.f;
    static constexpr float kFlankAngle = 55.f;       // degrees off the straight line to an archer
    static constexpr int kFlankSwitchFrames = 90;    // frames on one side before the other
    static constexpr float kArrowClearance = 1.3f;   // units: an arrow passing nearer is dodged
    static constexpr float kArrowWatch = 9.f;        // units: arrows farther off are not yet a worry
    static constexpr float kRecovered = 0.7f;        // of the maximum: a retreat to heal ends here
    static constexpr float kGroupRadius = 3.5f;      // units: enemies this near each other are a group
    static constexpr int kGroupSize = 3;             // a group worth backing off to throw at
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
        bool regenerates = false;  // picked regeneration: heals while out of the fight
        bool feeds = false;        // picked vampirism: heals by its blows
        std::optional<glm::vec3> enemy;   // the nearest enemy seen
        float enemyDistance = 0.f;        // horizontal
        bool enemyIsArcher = false;
        int enemyGroup = 0;               // enemies seen within kGroupRadius of it, itself included
        std::optional<glm::vec3> target;  // the one to go for (the nearest, or the weakest when
        float targetDistance = 0.f;       // vampirism feeds the hero)
        bool targetIsArcher = false;
        glm::vec3 flee{0.f};              // away from the enemies near by, weighted by nearness
        glm::vec3 fleeAll{0.f};           // away from every enemy seen, weighted by nearness
        glm::vec3 archers{0.f};           // away from the archers whose range the hero is in
        glm::vec3 turrets{0.f};           // out of the turrets' discs the hero stands in or by
        std::optional<glm::vec2> dodge;   // the way out of an arrow's line
        std::optional<glm::vec2> marker;  // the way to an enemy off the screen, when none is seen
        bool anyAlive = false;            // seen, or marked at the screen's edge
        std::optional<glm::vec3> pickUp;  // the nearest pick-up lying in the arena
        float pickUpDistance = 0.f;
        std::optional<glm::vec3> trigger;  // a boss trigger to walk into, once no enemy is alive
        float triggerDistance = 0.f;
        std::optional<bw::Tutorial::TutorialState> lesson;
    };

    // What the screen showed of the arena on one frame: plain positions, nothing to go stale.
    struct View {
        struct Foe {
            glm::vec3 at{0.f};
            float health = 1.f;  // as its bar shows it
            bool archer = false; // it carries a bow
        };
        struct Shot {
            glm::vec3 at{0.f};
            glm::vec2 way{0.f};  // its flight across the ground, unit
        };
        std::vector<Foe> enemies;
        std::vector<Shot> arrows;
        std::vector<glm::vec3> pickUps;
        struct Post {
            glm::vec3 at{0.f};
            float reach = 0.f;  // the red disc drawn round it
        };
        std::vector<Post> turrets;
        std::optional<glm::vec2> marker;  // the way the first edge marker points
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
        eng::SceneWatch watch;  // how far the lists below have read the scene
        std::vector<eng::Ref<eng::Joystick>> joysticks;
        std::vector<eng::Ref<bw::EndDisplay>> panels;
        std::vector<eng::Ref<bw::AbilityChooser>> offers;
        std::vector<eng::Ref<bw::ActivatingTrigger>> triggers;
        std::vector<eng::Ref<bw::Enemy>> enemies;
        std::vector<eng::Ref<bw::SpellContainer>> pickUps;
        std::vector<eng::Ref<bw::Player>> players;
        std::vector<eng::Ref<bw::Tutorial>> tutorials;
        std::vector<eng::Ref<bw::Arrow>> arrows;
        std::vector<eng::Ref<bw::EnemyTerret>> turrets;
    };
    void gather(eng::Scene& scene);

    Screens survey(glm::vec3 from) const;
    void answerPanel(bw::EndDisplay& panel, std::vector<eng::InputEvent>& out);
    void answerOffer(bw::AbilityChooser& offer, std::vector<eng::InputEvent>& out);
    bw::Player* findHero();
    View watch(glm::vec3 hero) const;
    // The view kReactionFrames ago (an empty one until there is such), after recording now's.
    const View& recall(View now);
    Sight look(bw::Player& hero, const Screens& screens, const View& view);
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
    bool recovering_ = false;  // running from the fight until healed
    glm::vec2 heldDirection_{0.f};  // the steer of the last decision
    std::deque<View> views_;        // the last kReactionFrames + 1 views, oldest first
    View blind_;                    // what is seen before the first view has come through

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

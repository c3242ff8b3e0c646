#include "app/autoplay.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/screen_view.h"
#include "engine/camera/camera_module.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_interactive.h"
#include "engine/ui/ui_module.h"
#include "game/abilities/ability_card_container.h"
#include "game/abilities/ability_chooser.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/ability_holder.h"
#include "game/arena/enemy_terret.h"
#include "game/enemies/arrow.h"
#include "game/enemies/bow_shooter.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/spells/spell_container.h"
#include "game/spells/spell_holder.h"
#include "game/ui/end_display.h"
#include "game/waves/activating_trigger.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;
// Nearer than this the hero is at the enemy: it keeps leaning in (so a strike in passing still
// sees it ahead) without shoving, and not moving is no sign of being stuck.
constexpr float kContactDistance = 2.f;
constexpr float kLeanIn = 0.5f;
// Margins inside the attack controller's distance rules: it measures a frame later, and
// enemies move meanwhile.
constexpr float kMargin = 0.3f;
// The walkable area keeps an enemy's radius from the walls, so the hero may stand a little off it.
constexpr float kOnMeshDistance = 1.5f;
// A corner of the way nearer than this is passed: steer for the next.
constexpr float kCornerReached = 0.6f;
// Units beyond sword reach the bot backs off to before it throws in the tutorial's throw lesson.
constexpr float kThrowRoom = 1.5f;
// Units an archer counts as farther than he is when the bot picks whom to go for: a swordsman
// about as near is fought first.
constexpr float kArcherPenalty = 3.f;
// How much the way to a swordsman bends away from the archers whose range the hero is in.
constexpr float kArcherShy = 0.7f;
// Units beyond a turret's disc that still count as in it: its shots fly on past the edge.
constexpr float kTurretMargin = 1.f;
// How much the way to an enemy bends out of a turret's disc: enough to skirt it, not so much that
// an enemy standing in it is never reached.
constexpr float kTurretShy = 0.6f;
// Units ahead along an edge marker's way that the bot walks for, round the walls in the way.
constexpr float kMarkerStep = 8.f;

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

glm::vec2 turned(glm::vec2 v, float degrees) {
    const float a = degrees * kPi / 180.f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

bool inPlay(const eng::Component& c) {
    return !c.isDestroying() && c.enabled() && c.object().activeInHierarchy() && !c.object().isDestroying();
}

eng::InputEvent axisEvent(const char* name, float value) {
    eng::InputEvent e;
    e.type = eng::InputEvent::Type::Axis;
    e.axis = name;
    e.value = value;
    return e;
}

eng::InputEvent pointerEvent(eng::InputEvent::Type type, glm::vec2 position) {
    eng::InputEvent e;
    e.type = type;
    e.pointerId = 0;
    e.position = position;
    return e;
}

}  // namespace

glm::vec2 joystickAxesFor(glm::vec2 worldDirection, float cameraYawDegrees) {
    // PlayerMover turns the axes (h, v) by the yaw psi: x = h cos + v sin, z = -h sin + v cos.
    // This is the inverse turn.
    const float psi = cameraYawDegrees * kPi / 180.f;
    const float c = std::cos(psi), s = std::sin(psi);
    return {worldDirection.x * c - worldDirection.y * s, worldDirection.x * s + worldDirection.y * c};
}

Autoplay::Autoplay(eng::World& world) : world_(world) {}

void Autoplay::feed() {
    for (const eng::InputEvent& e : frame()) world_.input().handle(e);
}

std::vector<eng::InputEvent> Autoplay::frame() {
    std::vector<eng::InputEvent> out;
    const bool releasing = pendingRelease_.has_value();
    if (releasing) {
        out.push_back(pointerEvent(eng::InputEvent::Type::PointerUp, *pendingRelease_));
        pendingRelease_.reset();
    }
    eng::Scene* scene = world_.activeScene();
    const bool playing = scene && !scene->unloading();
    if (playing) gather(*scene);
    bw::Player* hero = playing ? findHero() : nullptr;
    const Screens screens = playing ? survey(hero ? hero->transform().position() : glm::vec3(0.f)) : Screens{};
    if (!screens.panel) panel_.reset();
    if (screens.panel || screens.offer || screens.controlsHidden || !hero || !(hero->CurrentHealth() > 0.f)) {
        // Not the fight's time: the stick is let go, and only a panel or a card takes a tap.
        setAxes(glm::vec2(0.f), out);
        views_.clear();  // what it saw before the pause is out of date after it
        if (!releasing && screens.panel) answerPanel(*screens.panel, out);
        else if (!releasing && screens.offer) answerOffer(*screens.offer, out);
        ++frame_;
        return out;
    }
    const Sight sight = look(*hero, screens, recall(watch(hero->transform().position())));
    const bool decides = frame_ % kDecideEvery == 0;
    if (decides) heldDirection_ = steer(sight);
    // Its own hero's attack and jump it knows at once: the stick is let go at once.
    glm::vec2 direction = sight.attacking || sight.airborne ? glm::vec2(0.f) : heldDirection_;
    const bool travelling = direction != glm::vec2(0.f) && travelling_;
    direction = detour(direction, sight.hero, travelling);
    setAxes(joystickAxesFor(direction, cameraYaw_), out);
    if (!releasing && decides && wantsTap(sight)) tap(sight.enemyDistance <= kSwordReach, out);
    ++frame_;
    return out;
}

namespace {

template <class T>
bool keep(std::vector<eng::Ref<T>>& list, eng::Component& c) {
    auto* t = dynamic_cast<T*>(&c);
    if (t) list.emplace_back(t);
    return t != nullptr;
}

template <class T>
void dropGone(std::vector<eng::Ref<T>>& list) {
    std::erase_if(list, [](const eng::Ref<T>& r) { return !r; });
}

}  // namespace

void Autoplay::gather(eng::Scene& scene) {
    if (seen_.watch.sceneChanged(scene)) seen_ = Seen{};
    // One kind per component, tried in the order the looks below care for them.
    seen_.watch.catchUp(scene, [this](eng::Component& c) {
        (void)(keep(seen_.joysticks, c) || keep(seen_.panels, c) || keep(seen_.offers, c) || keep(seen_.triggers, c) ||
               keep(seen_.enemies, c) || keep(seen_.pickUps, c) || keep(seen_.players, c) || keep(seen_.tutorials, c) ||
               keep(seen_.arrows, c) || keep(seen_.turrets, c));
    });
    dropGone(seen_.joysticks);
    dropGone(seen_.panels);
    dropGone(seen_.offers);
    dropGone(seen_.triggers);
    dropGone(seen_.enemies);
    dropGone(seen_.pickUps);
    dropGone(seen_.players);
    dropGone(seen_.tutorials);
    dropGone(seen_.arrows);
    dropGone(seen_.turrets);
}

Autoplay::Screens Autoplay::survey(glm::vec3 from) const {
    Screens s;
    bool joystickShown = false;
    for (const auto& joystick : seen_.joysticks) joystickShown = joystickShown || inPlay(*joystick);
    for (const auto& ref : seen_.panels)
        if (bw::EndDisplay* panel = ref.get(); panel && inPlay(*panel) && panel->IsShown()) {
            s.panel = panel;
            break;
        }
    for (const auto& ref : seen_.offers)
        if (bw::AbilityChooser* offer = ref.get(); offer && inPlay(*offer) && offer->IsShowing()) {
            s.offer = offer;
            break;
        }
    float triggerDistance = 0.f;
    for (const auto& ref : seen_.triggers) {
        const bw::ActivatingTrigger* trigger = ref.get();
        if (!trigger || !inPlay(*trigger)) continue;
        const glm::vec3 at = trigger->transform().position();
        const float d = eng::horizontalDistance(from, at);
        if (!s.trigger || d < triggerDistance) {
            s.trigger = at;
            triggerDistance = d;
        }
    }
    for (const auto& ref : seen_.tutorials)
        if (const bw::Tutorial* tutorial = ref.get(); tutorial && inPlay(*tutorial) && !tutorial->IsSkipped())
            s.lesson = tutorial->CurrentLesson();
    s.controlsHidden = !seen_.joysticks.empty() && !joystickShown;
    return s;
}

void Autoplay::answerPanel(bw::EndDisplay& panel, std::vector<eng::InputEvent>& out) {
    if (panel_.get() != &panel) {
        panel_ = &panel;
        panelSince_ = frame_;
        panelTapped_ = false;
    }
    // Once per showing: its button leaves the level, and the panel waits a moment before that.
    if (panelTapped_ || frame_ - panelSince_ < static_cast<uint64_t>(kPanelWaitFrames)) return;
    const eng::UiInteractive* button = panel.NextLevelButton();
    if (!button) return;
    if (const std::optional<glm::vec2> at = tapPointOn(*button)) {
        tapAt(*at, out);
        panelTapped_ = true;
    }
}

void Autoplay::answerOffer(bw::AbilityChooser& offer, std::vector<eng::InputEvent>& out) {
    if (!offer.CardsSettled()) return;
    // A tap that found no card (the offer moved under it) is tried again a little later.
    if (tapped_ && frame_ - lastTapFrame_ < static_cast<uint64_t>(kTapInterval)) return;
    std::vector<const bw::AbilityCardContainer*> cards;
    std::vector<bw::AbilityLabel> labels;
    for (const auto& ref : offer.InitedCards()) {
        const bw::AbilityCardContainer* card = ref.get();
        if (!card || !card->Data() || !card->IsPickable() || !card->Button()) continue;
        cards.push_back(card);
        labels.push_back(card->Data()->GetAbilityLabel());
    }
    if (cards.empty()) return;
    const size_t first = preferredCard(labels);
    // The liked card first; should no point of it take the tap, any other will do.
    for (size_t k = 0; k < cards.size(); ++k) {
        const bw::AbilityCardContainer* card = cards[(first + k) % cards.size()];
        if (const std::optional<glm::vec2> at = tapPointOn(*card->Button())) {
            tapAt(*at, out);
            return;
        }
    }
}

size_t Autoplay::preferredCard(const std::vector<bw::AbilityLabel>& offered) {
    for (const bw::AbilityLabel liked : kPreferred)
        for (size_t i = 0; i < offered.size(); ++i)
            if (offered[i] == liked) return i;
    return 0;
}

bw::Player* Autoplay::findHero() {
    if (bw::Player* hero = hero_.get(); hero && inPlay(*hero)) return hero;
    bw::Player* found = nullptr;
    for (const auto& ref : seen_.players)
        if (bw::Player* player = ref.get(); player && inPlay(*player)) {
            found = player;
            break;
        }
    if (found && found != hero_.get()) {
        hero_ = found;
        // His mover turned the controls by the camera's yaw when it was made; a hero in the loaded
        // scene is first seen before any frame has moved the camera.
        cameraYaw_ = eng::CameraModule::mainCameraYaw(world_);
        lastCheckPosition_ = found->transform().position();
        lastCheckFrame_ = frame_;
        steeringFrames_ = detourLeft_ = 0;
        // A new hero starts the level afresh: nothing seen of his arena yet.
        views_.clear();
        recovering_ = false;
        heldDirection_ = glm::vec2(0.f);
    }
    return found;
}

Autoplay::View Autoplay::watch(glm::vec3 hero) const {
    View v;
    const ScreenView screen(world_);
    for (const auto& ref : seen_.enemies) {
        const bw::Enemy* enemy = ref.get();
        if (!enemy || !inPlay(*enemy) || !(enemy->Health() > 0.f)) continue;  // a fallen one is seen to fall
        const glm::vec3 at = enemy->transform().position();
        if (screen.shows(at))
            v.enemies.push_back({at, shownHealth(*enemy), enemy->object().getComponent<bw::BowShooter>() != nullptr});
        else if (!v.marker)
            v.marker = screen.edgeWay(at);
    }
    for (const auto& ref : seen_.arrows) {
        const bw::Arrow* arrow = ref.get();
        if (!arrow || !inPlay(*arrow)) continue;
        const glm::vec3 at = arrow->transform().position();
        const glm::vec2 way = flat(arrow->Direction());
        // An arrow still on the string has no flight yet.
        if (glm::length(way) < 1e-4f || !screen.shows({at.x, hero.y, at.z})) continue;
        v.arrows.push_back({at, glm::normalize(way)});
    }
    for (const auto& ref : seen_.pickUps) {
        const bw::SpellContainer* pickUp = ref.get();
        if (!pickUp || !inPlay(*pickUp) || pickUp->IsPicked()) continue;
        if (const glm::vec3 at = pickUp->transform().position(); screen.shows(at)) v.pickUps.push_back(at);
    }
    for (const auto& ref : seen_.turrets) {
        const bw::EnemyTerret* turret = ref.get();
        if (!turret || !inPlay(*turret)) continue;
        const glm::vec3 at = turret->transform().position();
        // Its disc is as wide as the volume it sees the hero in.
        const auto* volume = turret->object().getComponent<eng::SphereCollider>();
        if (volume && volume->isTrigger && screen.shows(at)) v.turrets.push_back({at, volume->radius});
    }
    return v;
}

const Autoplay::View& Autoplay::recall(View now) {
    views_.push_back(std::move(now));
    while (views_.size() > static_cast<size_t>(kReactionFrames) + 1) views_.pop_front();
    return views_.size() > static_cast<size_t>(kReactionFrames) ? views_.front() : blind_;
}

namespace {

// The player knows what he picked: the abilities his hero holds.
bool holds(const eng::Object& hero, bw::AbilityLabel label) {
    const auto* holder = hero.getComponent<bw::AbilityHolder>();
    if (!holder) return false;
    const auto& held = holder->AbilitiesData();
    return std::any_of(held.begin(), held.end(), [label](const bw::AbilityData* a) { return a && a->GetAbilityLabel() == label; });
}

}  // namespace

Autoplay::Sight Autoplay::look(bw::Player& hero, const Screens& screens, const View& view) {
    Sight s;
    s.hero = hero.transform().position();
    s.health = hero.MaxHealth() > 0.f ? hero.CurrentHealth() / hero.MaxHealth() : 0.f;
    eng::Object& body = hero.object();
    s.canTap = true;
    if (const auto* attacker = body.getComponent<bw::PlayerAttacker>()) {
        using State = bw::PlayerAttacker::AttackState;
        const State state = attacker->CurrentAttackState();
        s.attacking = state == State::BaseAttack || state == State::RageAttack || state == State::SpellThrow;
        s.canTap = !s.attacking;  // an automatic strike is cut short by a tap
    }
    s.airborne = !s.attacking && heightAboveGround(s.hero) > kAirborneHeight;
    if (const auto* holder = body.getComponent<bw::SpellHolder>()) {
        s.holdsOrb = holder->ContainsSpell();
        s.inventoryFull = holder->SpellsCount() >= holder->MaxSpells();
    }
    s.regenerates = holds(body, bw::AbilityLabel::Regeneration);
    s.feeds = holds(body, bw::AbilityLabel::Vampirism);
    // Fed by its blows while low, it goes for the weakest bar it sees; else for the nearest, a
    // swordsman before an archer about as near.
    const bool feeding = s.health < kLowHealth && s.feeds;
    const View::Foe* nearest = nullptr;
    const View::Foe* target = nullptr;
    float targetScore = 0.f;
    for (const View::Foe& foe : view.enemies) {
        const float d = eng::horizontalDistance(s.hero, foe.at);
        if (!nearest || d < s.enemyDistance) {
            nearest = &foe;
            s.enemyDistance = d;
        }
        const float score = feeding ? foe.health * 100.f + d : d + (foe.archer ? kArcherPenalty : 0.f);
        if (!target || score < targetScore) {
            target = &foe;
            targetScore = score;
        }
        const float near = std::max(d, 0.1f);
        if (d < kBackOffRadius) s.flee += (s.hero - foe.at) / (near * near);
        s.fleeAll += (s.hero - foe.at) / (near * near);
        if (foe.archer && d < kArcherRange) s.archers += (s.hero - foe.at) / near;
    }
    if (nearest) {
        s.enemy = nearest->at;
        s.enemyIsArcher = nearest->archer;
        for (const View::Foe& foe : view.enemies)
            s.enemyGroup += eng::horizontalDistance(nearest->at, foe.at) <= kGroupRadius;
        s.target = target->at;
        s.targetDistance = eng::horizontalDistance(s.hero, target->at);
        s.targetIsArcher = target->archer;
    }
    // The arrow nearest the hero among those whose line passes close by him.
    float arrowAlong = 0.f;
    for (const View::Shot& shot : view.arrows) {
        const glm::vec2 rel = flat(s.hero - shot.at);
        const float along = glm::dot(rel, shot.way);
        if (along <= 0.f || along > kArrowWatch) continue;  // gone past, or far off yet
        const float side = shot.way.x * rel.y - shot.way.y * rel.x;
        if (std::fabs(side) >= kArrowClearance || (s.dodge && along >= arrowAlong)) continue;
        // Across its line, on the side the hero already stands.
        s.dodge = glm::vec2(-shot.way.y, shot.way.x) * (side >= 0.f ? 1.f : -1.f);
        arrowAlong = along;
    }
    for (const View::Post& post : view.turrets) {
        const float d = eng::horizontalDistance(s.hero, post.at);
        if (d < post.reach + kTurretMargin) s.turrets += (s.hero - post.at) / std::max(d, 0.1f);
    }
    for (const glm::vec3& at : view.pickUps) {
        const float d = eng::horizontalDistance(s.hero, at);
        if (!s.pickUp || d < s.pickUpDistance) {
            s.pickUp = at;
            s.pickUpDistance = d;
        }
    }
    s.flee.y = s.fleeAll.y = s.archers.y = s.turrets.y = 0.f;
    if (!nearest) s.marker = view.marker;
    s.anyAlive = nearest || view.marker;
    s.lesson = screens.lesson;
    if (!s.anyAlive && screens.trigger) {
        s.trigger = screens.trigger;
        s.triggerDistance = eng::horizontalDistance(s.hero, *screens.trigger);
    }
    return s;
}

bool Autoplay::rageTurn() const { return strikes_ % kRageEvery == kRageEvery - 1; }

glm::vec2 Autoplay::steer(const Sight& s) {
    if (s.airborne) {
        travelling_ = false;
        return glm::vec2(0.f);
    }
    travelling_ = true;
    using Lesson = bw::Tutorial::TutorialState;
    // The move hint waits for the joystick: straight ahead, where the first enemies will come.
    if (s.lesson == Lesson::Move) return {0.f, 1.f};
    if (s.dodge) return *s.dodge;
    // Regeneration heals whoever keeps away: low, it runs until well again.
    if (!s.regenerates || s.health >= kRecovered) recovering_ = false;
    else if (s.health < kLowHealth) recovering_ = true;
    if (recovering_ && glm::length(flat(s.fleeAll)) > 0.f) return eng::safeNormalize(flat(s.fleeAll));
    // Vampirism heals by the blows it deals: then it stays in the fight.
    if (s.health < kLowHealth && !s.feeds && glm::length(flat(s.flee)) > 0.f) return eng::safeNormalize(flat(s.flee));
    // Taught to throw, or holding an orb before a group: it keeps out of sword reach, so a tap throws.
    const bool throwsHere = s.lesson == Lesson::Throw || s.enemyGroup >= kGroupSize;
    if (throwsHere && s.holdsOrb && s.enemy && s.enemyDistance < kSwordReach + kThrowRoom)
        return eng::safeNormalize(flat(s.hero - *s.enemy));
    // With no enemy alive the boss's trigger is where the fight goes on.
    const std::optional<glm::vec3> goal = s.target ? s.target : s.trigger;
    const float goalDistance = s.target ? s.targetDistance : s.triggerDistance;
    const bool wantsPickUp =
        s.pickUp && !s.inventoryFull && (!s.holdsOrb || !goal || s.pickUpDistance < goalDistance);
    if (wantsPickUp) return walkTowards(s.hero, *s.pickUp);
    if (!s.target && s.marker) return walkTowards(s.hero, s.hero + glm::vec3(s.marker->x, 0.f, s.marker->y) * kMarkerStep);
    if (!s.target && s.trigger) return walkTowards(s.hero, *s.trigger);
    const glm::vec2 outOfRed = eng::safeNormalize(flat(s.turrets));
    if (!s.target) {
        if (outOfRed != glm::vec2(0.f)) return outOfRed;
        travelling_ = false;
        return glm::vec2(0.f);
    }
    const glm::vec2 toTarget = eng::safeNormalize(flat(*s.target - s.hero));
    // A rage attack needs room for the jump: step back out of the base range first.
    if (rageTurn() && s.canTap && s.targetDistance < kRageFrom + kMargin) return -toTarget;
    if (s.targetDistance < kContactDistance) {
        travelling_ = false;
        return toTarget * kLeanIn;
    }
    // A turret's disc is left on the way, whatever it goes for.
    const glm::vec2 way = eng::safeNormalize(walkTowards(s.hero, *s.target) + outOfRed * kTurretShy);
    // An arrow flies at where the hero stood when it was loosed: coming in from the side, on one
    // side for a while and then the other, it flies behind him.
    if (s.targetIsArcher && s.targetDistance > kSwordReach - kMargin) {
        const bool left = (frame_ / static_cast<uint64_t>(kFlankSwitchFrames)) % 2 == 0;
        return turned(way, left ? kFlankAngle : -kFlankAngle);
    }
    // Off to a swordsman, it drifts out of the archers' range on the way.
    if (!s.targetIsArcher && glm::length(flat(s.archers)) > 0.f)
        return eng::safeNormalize(way + eng::safeNormalize(flat(s.archers)) * kArcherShy);
    return way;
}

float Autoplay::heightAboveGround(glm::vec3 feet) const {
    auto* physics = world_.module<eng::PhysicsWorld>();
    if (!physics) return 0.f;
    // From a little above the feet, so the ground he stands on is below the ray's start; his own
    // body holds the start and is not hit.
    constexpr float kLift = 0.2f;
    constexpr float kLook = 20.f;
    const std::optional<eng::RaycastHit> hit = physics->raycast(feet + glm::vec3(0.f, kLift, 0.f), {0.f, -1.f, 0.f}, kLook);
    return hit ? hit->distance - kLift : 0.f;
}

glm::vec2 Autoplay::walkTowards(glm::vec3 from, glm::vec3 to) const {
    const glm::vec2 straight = eng::safeNormalize(flat(to - from));
    // Round a wall as a player who sees it would: along the walkable area's shortest way, when the
    // straight line leaves it.
    const auto* nav = world_.module<eng::Navigation>();
    if (!nav || !nav->hasNavMesh()) return straight;
    const std::optional<glm::vec3> start = nav->samplePosition(from, kOnMeshDistance);
    if (!start || !nav->raycast(*start, to)) return straight;
    const std::vector<glm::vec3> corners = nav->findPath(*start, to);
    for (size_t i = 1; i < corners.size(); ++i)
        if (eng::horizontalDistance(from, corners[i]) > kCornerReached) return eng::safeNormalize(flat(corners[i] - from));
    return straight;
}

bool Autoplay::wantsTap(const Sight& s) const {
    if (!s.canTap || !s.enemy || s.airborne) return false;
    // Told that taps do nothing yet: the automatic strikes fight the first group.
    if (s.lesson == bw::Tutorial::TutorialState::AvtoAttack) return false;
    if (tapped_ && frame_ - lastTapFrame_ < static_cast<uint64_t>(kTapInterval)) return false;
    const float d = s.enemyDistance;
    if (d <= kSwordReach - kMargin) {
        if (rageTurn()) return d >= kRageFrom + kMargin;
        return d < kBaseTapUnder;
    }
    // Beyond sword reach a tap throws: an orb is kept for a group, an archer out of reach, a
    // chaser while it heals, or for room in its hands.
    const bool worthIt = s.enemyGroup >= 2 || s.enemyIsArcher || s.inventoryFull || recovering_ ||
                         s.lesson == bw::Tutorial::TutorialState::Throw;
    return s.holdsOrb && d > kSwordReach + kMargin && worthIt;
}

glm::vec2 Autoplay::detour(glm::vec2 direction, glm::vec3 heroPosition, bool travelling) {
    if (travelling) ++steeringFrames_;
    if (frame_ - lastCheckFrame_ >= static_cast<uint64_t>(kStuckCheckFrames)) {
        const bool stuck = steeringFrames_ >= kStuckCheckFrames * 4 / 5 &&
                           eng::horizontalDistance(heroPosition, lastCheckPosition_) < kStuckDistance;
        if (stuck && detourLeft_ == 0) {
            detourLeft_ = kDetourFrames;
            ++detours_;
        }
        lastCheckPosition_ = heroPosition;
        lastCheckFrame_ = frame_;
        steeringFrames_ = 0;
    }
    if (detourLeft_ == 0 || direction == glm::vec2(0.f)) return direction;
    --detourLeft_;
    // Alternate sides, so a detour that led into another obstacle is not repeated.
    return turned(direction, detours_ % 2 ? 90.f : -90.f);
}

void Autoplay::setAxes(glm::vec2 axes, std::vector<eng::InputEvent>& out) {
    // An axis holds its last value, so only changes are sent; a let-go stick is sent as exactly 0.
    constexpr float kChange = 1e-3f;
    auto changed = [this](float now, float sent) {
        return !axesSent_ || std::fabs(now - sent) > kChange || (now == 0.f && sent != 0.f);
    };
    if (changed(axes.x, axes_.x)) {
        out.push_back(axisEvent("Horizontal", axes.x));
        axes_.x = axes.x;
    }
    if (changed(axes.y, axes_.y)) {
        out.push_back(axisEvent("Vertical", axes.y));
        axes_.y = axes.y;
    }
    axesSent_ = true;
}

void Autoplay::tap(bool strike, std::vector<eng::InputEvent>& out) {
    tapAt(tapPoint(), out);
    if (strike) ++strikes_;
}

void Autoplay::tapAt(glm::vec2 at, std::vector<eng::InputEvent>& out) {
    out.push_back(pointerEvent(eng::InputEvent::Type::PointerDown, at));
    pendingRelease_ = at;
    lastTapFrame_ = frame_;
    tapped_ = true;
}

glm::vec2 Autoplay::tapPoint() const {
    // Fractions of the screen from the top-left: the middle first, where a phone's HUD leaves the
    // view of the arena free, then around it.
    static constexpr glm::vec2 kCandidates[] = {{0.5f, 0.45f}, {0.5f, 0.3f},  {0.65f, 0.45f}, {0.35f, 0.45f},
                                                {0.5f, 0.6f},  {0.8f, 0.3f},  {0.2f, 0.3f},   {0.5f, 0.15f}};
    const auto* ui = world_.module<eng::UiModule>();
    const glm::ivec2 window = world_.input().windowSize();
    glm::vec2 screen = eng::UiModule::kDefaultScreenSize;
    if (window.x > 0 && window.y > 0) screen = glm::vec2(window);
    else if (ui) screen = ui->screenSize();
    for (const glm::vec2 fraction : kCandidates) {
        const glm::vec2 point = fraction * screen;
        if (!ui || !ui->raycast(point).object) return point;
    }
    return kCandidates[0] * screen;
}

std::optional<glm::vec2> Autoplay::tapPointOn(const eng::UiInteractive& target) const {
    const auto* ui = world_.module<eng::UiModule>();
    const eng::RectTransform* rect = target.rectTransform();
    if (!ui || !rect || !target.isInteractive()) return std::nullopt;
    // The UI maps window pixels to its own space by a scale and a flip; undo it from three points.
    const glm::vec2 origin = ui->toUiPoint({0.f, 0.f});
    const glm::vec2 perPixel(ui->toUiPoint({1.f, 0.f}).x - origin.x, ui->toUiPoint({0.f, 1.f}).y - origin.y);
    if (perPixel.x == 0.f || perPixel.y == 0.f) return std::nullopt;
    const auto corners = rect->worldCorners();  // on a screen canvas: UI pixels
    const glm::vec2 low(corners[0]), right(corners[1]), top(corners[3]);
    // The centre, then points around it, well inside the edges.
    static constexpr glm::vec2 kInside[] = {{0.5f, 0.5f}, {0.5f, 0.3f}, {0.5f, 0.7f}, {0.3f, 0.5f}, {0.7f, 0.5f},
                                            {0.3f, 0.3f}, {0.7f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}, {0.5f, 0.15f},
                                            {0.5f, 0.85f}};
    for (const glm::vec2 f : kInside) {
        const glm::vec2 uiPoint = low + (right - low) * f.x + (top - low) * f.y;
        const glm::vec2 pixel = (uiPoint - origin) / perPixel;
        if (ui->raycast(pixel).handler == &target) return pixel;
    }
    return std::nullopt;
}

}  // namespace app

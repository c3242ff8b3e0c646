#include "app/autoplay.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/camera_module.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/ui/ui_module.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/spells/spell_container.h"
#include "game/spells/spell_holder.h"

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
    bw::Player* hero = findHero();
    if (!hero || !(hero->CurrentHealth() > 0.f)) {
        setAxes(glm::vec2(0.f), out);
        ++frame_;
        return out;
    }
    const Sight sight = look(*hero);
    glm::vec2 direction = sight.attacking ? glm::vec2(0.f) : steer(sight);
    const bool travelling = direction != glm::vec2(0.f) && travelling_;
    direction = detour(direction, sight.hero, travelling);
    setAxes(joystickAxesFor(direction, cameraYaw_), out);
    if (!releasing && wantsTap(sight)) tap(sight.enemyDistance <= kSwordReach, out);
    ++frame_;
    return out;
}

bw::Player* Autoplay::findHero() {
    if (bw::Player* hero = hero_.get(); hero && inPlay(*hero)) return hero;
    eng::Scene* scene = world_.activeScene();
    if (!scene || scene->unloading()) return nullptr;
    bw::Player* found = nullptr;
    scene->forEachComponent([&found](eng::Component& c) {
        if (found) return;
        if (auto* player = dynamic_cast<bw::Player*>(&c); player && inPlay(*player)) found = player;
    });
    if (found && found != hero_.get()) {
        hero_ = found;
        // His mover turned the controls by the camera's yaw when it was made; a hero in the loaded
        // scene is first seen before any frame has moved the camera.
        cameraYaw_ = eng::CameraModule::mainCameraYaw(world_);
        lastCheckPosition_ = found->transform().position();
        lastCheckFrame_ = frame_;
        steeringFrames_ = detourLeft_ = 0;
    }
    return found;
}

Autoplay::Sight Autoplay::look(bw::Player& hero) {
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
    if (const auto* holder = body.getComponent<bw::SpellHolder>()) {
        s.holdsOrb = holder->ContainsSpell();
        s.inventoryFull = holder->SpellsCount() >= holder->MaxSpells();
    }
    world_.activeScene()->forEachComponent([&s](eng::Component& c) {
        if (!inPlay(c)) return;
        if (const auto* enemy = dynamic_cast<const bw::Enemy*>(&c)) {
            if (!(enemy->Health() > 0.f)) return;
            const glm::vec3 at = enemy->transform().position();
            const float d = eng::horizontalDistance(s.hero, at);
            if (!s.enemy || d < s.enemyDistance) {
                s.enemy = at;
                s.enemyDistance = d;
            }
            if (d < kBackOffRadius) {
                const float near = std::max(d, 0.1f);
                s.flee += (s.hero - at) / (near * near);
            }
        } else if (const auto* pickUp = dynamic_cast<const bw::SpellContainer*>(&c)) {
            if (pickUp->IsPicked()) return;
            const glm::vec3 at = pickUp->transform().position();
            const float d = eng::horizontalDistance(s.hero, at);
            if (!s.pickUp || d < s.pickUpDistance) {
                s.pickUp = at;
                s.pickUpDistance = d;
            }
        }
    });
    s.flee.y = 0.f;
    return s;
}

bool Autoplay::rageTurn() const { return strikes_ % kRageEvery == kRageEvery - 1; }

glm::vec2 Autoplay::steer(const Sight& s) {
    travelling_ = true;
    if (s.health < kLowHealth && glm::length(flat(s.flee)) > 0.f) return eng::safeNormalize(flat(s.flee));
    const bool wantsPickUp =
        s.pickUp && !s.inventoryFull && (!s.holdsOrb || !s.enemy || s.pickUpDistance < s.enemyDistance);
    if (wantsPickUp) return eng::safeNormalize(flat(*s.pickUp - s.hero));
    if (!s.enemy) return glm::vec2(0.f);
    const glm::vec2 toEnemy = eng::safeNormalize(flat(*s.enemy - s.hero));
    // A rage attack needs room for the jump: step back out of the base range first.
    if (rageTurn() && s.canTap && s.enemyDistance < kRageFrom + kMargin) return -toEnemy;
    if (s.enemyDistance < kContactDistance) {
        travelling_ = false;
        return toEnemy * kLeanIn;
    }
    return toEnemy;
}

bool Autoplay::wantsTap(const Sight& s) const {
    if (!s.canTap || !s.enemy) return false;
    if (tapped_ && frame_ - lastTapFrame_ < static_cast<uint64_t>(kTapInterval)) return false;
    const float d = s.enemyDistance;
    if (d <= kSwordReach - kMargin) {
        if (rageTurn()) return d >= kRageFrom + kMargin;
        return d < kBaseTapUnder;
    }
    // Beyond sword reach a tap throws, when there is something to throw.
    return s.holdsOrb && d > kSwordReach + kMargin;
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
    const glm::vec2 at = tapPoint();
    out.push_back(pointerEvent(eng::InputEvent::Type::PointerDown, at));
    pendingRelease_ = at;
    lastTapFrame_ = frame_;
    tapped_ = true;
    if (strike) ++strikes_;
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

}  // namespace app

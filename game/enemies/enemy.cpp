#include "game/enemies/enemy.h"

#include <exception>
#include <locale>
#include <stdexcept>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/number_format.h"
#include "game/core/game_facts.h"
#include "game/core/level_tuning.h"
#include "game/core/game_settings.h"
#include "game/core/required.h"
#include "game/effects/ieffect.h"
#include "game/effects/material_color_switcher.h"
#include "game/effects/pop_up_text.h"
#include "game/enemies/enemy_state_machine.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(Enemy);

namespace {

char DeviceDecimalSeparator() {
    static const char separator = [] {
        try {
            // The temporary locale lives until the end of this expression, so the character is
            // copied out while the facet still exists. The static keeps the result, so a later
            // locale change has no effect.
            return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
        } catch (const std::runtime_error&) {
            return '.';  // the environment names a locale that is not installed
        }
    }();
    return separator;
}

}  // namespace

// The text is formatted with a point first and then patched: on a device with a decimal comma,
// 12.5 becomes "12,5".
std::string DamageNumberText(float damage) {
    std::string text = eng::formatGeneral(damage, 7);
    const char separator = DeviceDecimalSeparator();
    if (separator != '.')
        for (char& c : text)
            if (c == '.') c = separator;
    return text;
}

Player* HeroOfCollider(const eng::Collider& collider) {
    if (Player* player = collider.object().getComponent<Player>()) return player;
    if (collider.isTrigger) return nullptr;
    // A body on the collider's own object (an enemy's capsule) was looked through already.
    if (eng::Rigidbody* body = collider.attachedRigidbody(); body && &body->object() != &collider.object())
        return body->object().getComponent<Player>();
    return nullptr;
}

bool ListOnce(std::vector<eng::Ref<Enemy>>& enemies, Enemy* enemy) {
    if (!enemy) return false;
    for (const eng::Ref<Enemy>& listed : enemies)
        if (listed.get() == enemy) return false;
    enemies.emplace_back(enemy);
    return true;
}

void Enemy::onCreate() {
    _dieEffect = getComponent<IEffect>();
    if (MaterialColorSwitcher* blinker = getComponent<MaterialColorSwitcher>()) {
        // The blinker may be created after this component, so its creation is forced before Init.
        blinker->ensureCreated();
        try {
            blinker->Init();
            _damageBlinkEffect = blinker;
        } catch (const std::exception& e) {
            // A blinker that cannot blink is left out, so hits never trip over it.
            world().reportError(object().path() + " MaterialColorSwitcher.Init", e);
        }
    }
    // Later HealthChanged values are fractions of this: with 20 at the start, a hit of 5 raises
    // 0.75. The fraction is not clamped, so a hit of 25 raises -0.25.
    _maxHealth = _health;
    ReportTemplateErrors();
}

void Enemy::ReportTemplateErrors() {
    std::vector<std::string> missing;
    if (!_dieEffect) missing.push_back("a die effect (a component implementing IEffect) on this object");
    // Asks for the component rather than _damageBlinkEffect, so a blinker whose Init failed is not
    // also reported as missing.
    if (!getComponent<MaterialColorSwitcher>()) missing.push_back("a colour blinker (MaterialColorSwitcher) on this object");
    if (const eng::Object* number = _popUpTextTemplate.source(); !number)
        missing.push_back("a damage number template (_popUpTextTemplate)");
    else if (!number->getComponent<PopUpText>())
        missing.push_back("a PopUpText on the root of the damage number template");
    if (missing.empty()) return;
    std::string list;
    for (size_t i = 0; i < missing.size(); ++i) list += (i ? ", " : "") + missing[i];
    world().reportError(object().path() + " Enemy.onCreate",
                        eng::NullReferenceError("enemy template \"" + object().path() + "\" lacks " + list +
                                                "; hits go on without it"));
}

void Enemy::onEnable() {
    if (IEffect* effect = _dieEffect.get()) effect->Activated.add(this, &Enemy::OnDieEffectActivated);
    if (!_spawned) {
        _spawned = true;
        // A level played again after the wrap makes its enemies tougher as they come.
        const LevelTuning& tuning = LevelTuningOf(world());
        _health *= tuning.EnemyHealthFactor();
        _maxHealth *= tuning.EnemyHealthFactor();
        _damage *= tuning.EnemyDamageFactor();
        PublishSpawned(world(), object(), false);
    }
}

void Enemy::onDisable() {
    if (IEffect* effect = _dieEffect.get()) effect->Activated.remove(this, &Enemy::OnDieEffectActivated);
}

void Enemy::onDestroy() {
    if (_spawned && !_isDied) PublishRemoved(world(), object(), false);
}

bool Enemy::TryApplyDamage(float damage, DamageCause cause) {
    // The number comes first, so a hit on an enemy that is already dead still shows.
    PopUpText* number = ShowUpText(_color, DamageNumberText(damage));
    if (number && _isCriticalBlow) number->ShowAsCritical();
    if (_isDied) return false;
    _health -= damage;
    PublishDamaged(world(), object(), false, damage, cause);
    HealthChanged.raise(_health / _maxHealth);
    if (_health > 0.f)
        if (MaterialColorSwitcher* blinker = _damageBlinkEffect.get()) blinker->Blink();
    return true;
}

void Enemy::Die(DamageCause cause) {
    // The fact comes before the listeners, so what they publish in turn (a wave destroyed) follows
    // the death in the record. Died's listeners run while the enemy is still shown; the die effect
    // hides it afterwards.
    _isDied = true;
    PublishDied(world(), object(), false, cause);
    Died.raise();
}

void Enemy::TryTakeDamage(float damage, glm::vec3 attackPosition, bool& isDie, bool isPushed, DamageCause cause) {
    isDie = false;
    if (!TryApplyDamage(damage, cause)) return;
    if (!(_health > 0.f)) {
        isDie = true;
        Die(cause);
        if (IEffect* effect = _dieEffect.get()) effect->Activate(attackPosition);
        return;
    }
    if (isPushed) Pushed.raise(attackPosition);
}

void Enemy::TryTakeCriticalDamage(float damage, glm::vec3 attackPosition, bool& isDie, bool isPushed, DamageCause cause) {
    struct CriticalScope {
        bool& flag;
        explicit CriticalScope(bool& f) : flag(f) { flag = true; }
        ~CriticalScope() { flag = false; }
    } critical(_isCriticalBlow);
    TryTakeDamage(damage, attackPosition, isDie, isPushed, cause);
}

void Enemy::TryTakeExplodeDamage(float damage, glm::vec3 position, float force, float radius, DamageCause cause) {
    if (!TryApplyDamage(damage, cause)) return;
    if (!(_health > 0.f)) {
        Die(cause);
        if (IEffect* effect = _dieEffect.get()) effect->Activate(position, force, radius);
        return;
    }
    Pushed.raise(position);
}

void Enemy::Kill() {
    bool isDie = false;
    TryTakeDamage(_health + 1.f, transform().position(), isDie, false, DamageCause::Unknown);
}

void Enemy::Capture() { Captured.raise(); }

void Enemy::ToFree() {}

void Enemy::ActivateStateMachine() { Required(*this, _stateMachine, "_stateMachine").Activate(); }

void Enemy::SetTarget(Player* player) { _target = player; }

eng::Rigidbody* Enemy::GetRigidbody() const { return _rigidbody.get(); }

void Enemy::SetKinematic(bool set) { Required(*this, _rigidbody, "_rigidbody").setKinematic(set); }

Player* Enemy::Target() const { return _target.get(); }

PopUpText* Enemy::ShowUpText(glm::vec4 colour, const std::string& text) {
    if (!GameSettings::of(world()).isOn(settings::DamageNumbers)) return nullptr;  // the player turned them off
    const eng::Object* source = _popUpTextTemplate.source();
    if (!source || !source->getComponent<PopUpText>()) return nullptr;  // reported at creation
    // A hidden enemy (its die effect already ran) would only show the number hidden with it.
    if (!object().activeInHierarchy()) return nullptr;
    glm::vec3 offset(0.f);
    if (_popUpTeatOfset != glm::vec3(0.f)) offset = transform().forward() * _popUpTeatOfset;  // component-wise
    // Older numbers are not tracked: each ends by itself after PopUpText's lifetime.
    PopUpText* number = ShowPopUpText(object(), *source, transform().position() + offset, colour, text);
    _textObject = number;
    return number;
}

void Enemy::OnDieEffectActivated(eng::Transform* effect) {
    // The killing blow's number moves to the effect's visual so it stays seen once the enemy is
    // hidden.
    PopUpText* text = _textObject.get();
    // The number may have ended already, or none may have been shown.
    if (!text || !effect) return;
    text->object().setParent(&effect->object());
    // Placed after the change of parent, so the number ends up at the effect whatever the move did
    // to its position.
    text->SetPosition(effect->position());
}

}  // namespace bw

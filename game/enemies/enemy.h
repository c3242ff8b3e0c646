#pragma once
// The root component of every enemy: its health and damage, the floating damage numbers, death,
// and the events through which its states, transitions, spawners and health bar follow it.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "game/player/interfaces.h"

namespace eng {
class Collider;
class Rigidbody;
class Transform;
}  // namespace eng

namespace bw {

class Enemy;
class EnemyStateMachine;
class IEffect;
class MaterialColorSwitcher;
class Player;
class PopUpText;

// The damage as the floating number shows it: at most 7 significant digits, no trailing zeros,
// the device's decimal separator (12.5 -> "12.5", 10 -> "10").
std::string DamageNumberText(float damage);

// The hero a collider touching an enemy's sensor belongs to: a Player on the collider's own
// object, or, for a solid collider, on the object of the body it belongs to. The hero's own
// trigger volumes (blade, pick-up sensors) do not count as the hero.
Player* HeroOfCollider(const eng::Collider& collider);

// Adds the enemy to the list unless it is there already (or null), and says whether it did: one
// blow strikes an enemy once, however many of its colliders (one on every limb) the blow reaches.
bool ListOnce(std::vector<eng::Ref<Enemy>>& enemies, Enemy* enemy);

class Enemy : public eng::Component, public IDamageable, public IHealthable {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_enemyCollider", &Enemy::_enemyCollider);
        f.field("_health", &Enemy::_health);
        f.field("_damage", &Enemy::_damage);
        f.field("_stateMachine", &Enemy::_stateMachine);
        f.field("_rigidbody", &Enemy::_rigidbody);
        f.field("_color", &Enemy::_color);
        f.field("_popUpTextTemplate", &Enemy::_popUpTextTemplate);
        f.field("_popUpTeatOfset", &Enemy::_popUpTeatOfset);
        f.field("_speed", &Enemy::_speed);
        f.operation("Kill", &Enemy::Kill);
        f.operation("Capture", &Enemy::Capture);
        f.operation("ToFree", &Enemy::ToFree);
        f.operation("ActivateStateMachine", &Enemy::ActivateStateMachine);
    }

    // Finds the die effect and the blinker on this object and takes the start health as the
    // maximum. A template without a die effect, a blinker or a number template is reported here,
    // once; the missing part is then skipped wherever it is used.
    void onCreate() override;
    // The first enable in a scene brings the enemy into play: the Spawned fact.
    void onEnable() override;
    void onDisable() override;
    // An enemy destroyed or unloaded while alive publishes Removed. A dead one does not: its Died
    // already took it out of play, so the body going later is no new fact.
    void onDestroy() override;

    // Shows the number (also on a dead enemy), then, if alive: health, the Damaged fact (the whole
    // damage: an overkill counts whole), HealthChanged, a blink when it survives. The hit that
    // leaves health at or below 0 sets isDie, publishes Died with the cause, raises Died once and
    // runs the die effect from attackPosition; a survivor raises Pushed only when isPushed.
    void TryTakeDamage(float damage, glm::vec3 attackPosition, bool& isDie, bool isPushed,
                       DamageCause cause = DamageCause::Unknown) override;
    // TryTakeDamage for a critical blow: the same hit, its number bigger and in its own colour.
    void TryTakeCriticalDamage(float damage, glm::vec3 attackPosition, bool& isDie, bool isPushed, DamageCause cause);
    // As TryTakeDamage, but every survivor is pushed and a death runs the explosion form of the
    // die effect with force and radius.
    void TryTakeExplodeDamage(float damage, glm::vec3 position, float force, float radius,
                              DamageCause cause = DamageCause::Unknown);
    // Deals the current health + 1 at the enemy's own position, without a push, by no named cause.
    void Kill();
    void Capture();
    // Releasing from a capture changes nothing and raises nothing (Freed stays silent).
    void ToFree();
    // Enables the behaviour driver; a template without one is a null-reference error.
    void ActivateStateMachine();
    void SetTarget(Player* player);
    // nullptr when the template has no body.
    eng::Rigidbody* GetRigidbody() const;
    // A template without a body is a null-reference error.
    void SetKinematic(bool set);

    float Speed() const { return _speed; }
    float Health() const { return _health; }
    float Damage() const { return _damage; }
    // The hero set by the spawner; nullptr when none was set or it is gone.
    Player* Target() const;

    // HealthChanged (health / maximum after each applied hit) comes from IHealthable.
    eng::Event<float> Freed;
    eng::Event<> Died;
    eng::Event<> Captured;
    eng::Event<glm::vec3> Pushed;  // the attack position

private:
    bool TryApplyDamage(float damage, DamageCause cause);
    void Die(DamageCause cause);
    // The number shown, or nullptr when none could be.
    PopUpText* ShowUpText(glm::vec4 colour, const std::string& text);
    void OnDieEffectActivated(eng::Transform* effect);
    void ReportTemplateErrors();

    eng::Ref<eng::Collider> _enemyCollider;
    float _health = 1.f;
    float _damage = 5.f;
    eng::Ref<EnemyStateMachine> _stateMachine;
    eng::Ref<eng::Rigidbody> _rigidbody;
    glm::vec4 _color{1.f, 1.f, 1.f, 1.f};
    eng::TemplateRef _popUpTextTemplate;
    glm::vec3 _popUpTeatOfset{0.f};
    float _speed = 10.f;
    float _maxHealth = 0.f;
    eng::Ref<IEffect> _dieEffect;
    eng::Ref<MaterialColorSwitcher> _damageBlinkEffect;
    eng::Ref<Player> _target;
    eng::Ref<PopUpText> _textObject;
    bool _isDied = false;
    bool _spawned = false;  // its Spawned fact is published
    bool _isCriticalBlow = false;  // within TryTakeCriticalDamage
};

}  // namespace bw

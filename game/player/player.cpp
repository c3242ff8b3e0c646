/*
 * Keeps the hero's health and resist in step with his stats and tells listeners about changes.
 * Values flow from the Stat objects through RaiseStatChanged to the stat events, and the hero
 * listens to two of these himself: the handlers copy maximum health and resist into the fields
 * that damage and healing read. The stats have to exist before onEnable subscribes to them, and
 * onStart then makes the first announcement. Spawning, damage, death and removal are also
 * published to the world as facts.
 */
#include "game/player/player.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/error.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/fields.h"
#include "game/core/game_facts.h"
#include "game/player/player_attacker.h"
#include "game/player/player_lookups.h"

namespace bw {

BW_REGISTER_COMPONENT(Player);

namespace {

// A float as the debug log lines have always shown it: the shortest digits that read back as the
// same float, whole numbers without decimals, and exponent form only for very large or very
// small values ("1E+10", "1E-05").
std::string FloatText(float value) {
    // NaN and infinity have no digits or exponent for the parsing below, so they leave first.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[48];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string_view scientific(buffer, static_cast<size_t>(end - buffer));  // "-d.ddde+XX"
    const size_t e = scientific.find('e');
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    const std::string sign = std::signbit(value) ? "-" : "";
    const int count = static_cast<int>(digits.size());
    // 12.5 arrives as 1.25e+01: digits 125, scale 2, so the point goes after the 12. 1500 has
    // digits 15 and scale 4, so two zeros are appended. 0.05 has scale -1, so one zero goes
    // between the point and the 5.
    const int scale = exponent + 1;  // digits before the decimal point

    // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes 1E-05.
    if (scale > std::max(count, 9) || scale < -3) {
        std::string text = sign + digits.substr(0, 1);
        if (count > 1) text += "." + digits.substr(1);
        const std::string power = std::to_string(std::abs(exponent));
        return text + "E" + (exponent < 0 ? "-" : "+") + (power.size() < 2 ? "0" : "") + power;
    }
    if (scale <= 0) return sign + "0." + std::string(static_cast<size_t>(-scale), '0') + digits;
    if (scale >= count) return sign + digits + std::string(static_cast<size_t>(scale - count), '0');
    return sign + digits.substr(0, static_cast<size_t>(scale)) + "." + digits.substr(static_cast<size_t>(scale));
}

}  // namespace

void Player::onCreate() {
    if (_playerAttacker.id().isNull()) _playerAttacker = findPlayerAttacker(object());
    if (!_statsBundleData)
        throw eng::NullReferenceError("null reference: Player on \"" + object().path() + "\": _statsBundleData is not set");
    for (Stats label : kAllStats) _stats.push_back(std::make_unique<Stat>(label, _statsBundleData));
}

void Player::onEnable() {
    MaxHealthChanged.add(this, &Player::OnMaxHealthChanged);
    ResistChanged.add(this, &Player::OnResistChanged);
    for (auto& stat : _stats) stat->StatIncreased.add(this, &Player::OnStatIncreased);
    // The flag outlives a disable, so enabling the hero again publishes no second Spawned.
    if (!_spawned) {
        _spawned = true;
        PublishSpawned(world(), object(), true);
    }
}

void Player::onDisable() {
    MaxHealthChanged.remove(this, &Player::OnMaxHealthChanged);
    ResistChanged.remove(this, &Player::OnResistChanged);
    for (auto& stat : _stats) stat->StatIncreased.remove(this, &Player::OnStatIncreased);
}

void Player::onDestroy() {
    if (_spawned && !HasFallen()) PublishRemoved(world(), object(), true);
}

void Player::onStart() {
    // The fields are filled before the first event: _health starts at 0, and HealthChanged divides
    // by it.
    _resist = RequireStat(Stats::Resist).Value();
    _currentHealth = _health = RequireStat(Stats::Health).Value();
    HealthChanged.raise(_currentHealth / _health);
    MaxHealthChanged.raise(RequireStat(Stats::Health).Value());
    DamageChanged.raise(RequireStat(Stats::Damage).Value());
    SpeedChanged.raise(RequireStat(Stats::Speed).Value());
    ResistChanged.raise(RequireStat(Stats::Resist).Value());
}

void Player::TryTakeDamage(float damage, glm::vec3 attackPosition, bool& isDie, bool /*isPushed*/, DamageCause cause) {
    // Taken before the subtraction, since afterwards a killing blow and a blow on the fallen body
    // look alike.
    const bool wasAlive = _currentHealth > 0.f;
    // With 20 percent resist a blow of 50 costs (100 - 20) / 100 * 50 = 40 health.
    const float lost = (100.f - _resist) / 100.f * damage;
    _currentHealth -= lost;
    PublishDamaged(world(), object(), true, lost, cause);
    HealthChanged.raise(_currentHealth / _health);
    if (_currentHealth <= 0.f) {
        // The fact first, so what the game flow publishes on his fall follows it in the record.
        if (wasAlive) PublishDied(world(), object(), true, cause);
        Died.raise(attackPosition);
        isDie = true;
    } else {
        isDie = false;
    }
}

void Player::RestoreHealth(float amount) {
    _currentHealth = std::min(_health, _currentHealth + amount);
    HealthChanged.raise(_currentHealth / _health);
    world().log().write("Restored + " + FloatText(amount) + " hp");
    world().log().write("Current : " + FloatText(_currentHealth));
}

void Player::RestoreFullHealth() {
    _currentHealth = _health;
    HealthChanged.raise(_health / _health);
}

void Player::UpgradeStat(Stats label) {
    Stat& stat = RequireStat(label);
    // Increase triggers OnStatIncreased while the hero is enabled; the handlers assign absolute
    // values, so the second raise below changes nothing further in the hero.
    stat.Increase((*_statsBundleData)[label]->ValuePerLevel);
    RaiseStatChanged(label, stat.Value());
}

Stat* Player::GetStatByLabel(Stats label) const {
    for (auto& stat : _stats)
        if (stat->Label() == label) return stat.get();
    return nullptr;
}

bool Player::TryGetEnemyDetector(EnemyDetector*& detector) {
    detector = findEnemyDetector(object());
    return detector != nullptr;
}

bool Player::TryGetSpellsHolder(SpellHolder*& holder) {
    holder = findSpellHolder(object());
    return holder != nullptr;
}

void Player::OnMaxHealthChanged(float value) {
    // Current health points stay as they are, so a higher maximum lowers the reported fraction:
    // 100 of 100 becomes 100 of 125, or 0.8.
    _health = value;
    HealthChanged.raise(_currentHealth / value);
}

void Player::OnResistChanged(float value) { _resist = value; }

void Player::OnStatIncreased(Stats label) { RaiseStatChanged(label, RequireStat(label).Value()); }

void Player::RaiseStatChanged(Stats label, float value) {
    // There is no default case: a label added to Stats raises nothing until it gets its own event
    // here.
    switch (label) {
        case Stats::Health: MaxHealthChanged.raise(value); break;
        case Stats::Damage: DamageChanged.raise(value); break;
        case Stats::Speed: SpeedChanged.raise(value); break;
        case Stats::Resist: ResistChanged.raise(value); break;
    }
}

Stat& Player::RequireStat(Stats label) const {
    if (Stat* stat = GetStatByLabel(label)) return *stat;
    throw eng::NullReferenceError("null reference: Player on \"" + object().path() + "\" has no " + StatName(label) +
                                  " stat (its creation failed)");
}

}  // namespace bw

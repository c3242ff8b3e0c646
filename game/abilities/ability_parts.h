#pragma once
// What the live abilities share: the hero's parts they cannot work without, the stat boost, and
// a subscription that ends with the live ability holding it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "game/abilities/ability_label.h"
#include "game/player/stats.h"

namespace bw {

class EnemyDetector;
class Player;
class PlayerAttacker;
class PlayerSwordHitter;
class SpellHolder;

// Each throws a null-reference error naming the ability and the hero when the part is missing.
PlayerAttacker& RequireAttacker(Player& player, AbilityLabel ability);
PlayerSwordHitter& RequireSwordHitter(Player& player, AbilityLabel ability);
EnemyDetector& RequireEnemyDetector(Player& player, AbilityLabel ability);
SpellHolder& RequireSpellHolder(Player& player, AbilityLabel ability);

// Raises the hero's stat by its current value times `fraction`, which also raises its level by
// one (so a fraction of 0 still counts as a level).
void BoostStat(Player& player, Stats label, float fraction, AbilityLabel ability);

// A callback on an event of the hero, one of his parts or the world (a class-wide event), held by
// a live ability. It is removed when the subscription ends (End, or its holder going), and from
// then on never runs, even in a raise already under way. `owner` is the component whose existence
// vouches for the event: the hero or the part that has it, or the hero for the world's class-wide
// events (their lists are emptied when his scene unloads). Once the owner is gone its event is
// not touched again.
template <class... Args>
class AbilitySubscription {
public:
    AbilitySubscription() = default;
    AbilitySubscription(eng::Event<Args...>& event, const eng::Component& owner, std::function<void(Args...)> callback)
        : _event(&event), _owner(&owner), _alive(std::make_shared<bool>(true)) {
        std::weak_ptr<bool> alive = _alive;
        _token = event.add(
            [alive, callback = std::move(callback)](Args... args) {
                if (alive.lock()) callback(args...);
            },
            &owner);
    }
    ~AbilitySubscription() { End(); }
    AbilitySubscription(AbilitySubscription&& other) noexcept { *this = std::move(other); }
    AbilitySubscription& operator=(AbilitySubscription&& other) noexcept {
        if (this != &other) {
            End();
            _event = std::exchange(other._event, nullptr);
            _owner = std::exchange(other._owner, nullptr);
            _token = std::exchange(other._token, 0);
            _alive = std::move(other._alive);
        }
        return *this;
    }
    AbilitySubscription(const AbilitySubscription&) = delete;
    AbilitySubscription& operator=(const AbilitySubscription&) = delete;

    void End() {
        _alive.reset();
        if (_event && _owner) _event->remove(_token);
        _event = nullptr;
        _owner.reset();
    }
    bool IsActive() const { return _alive != nullptr; }

private:
    eng::Event<Args...>* _event = nullptr;
    eng::Ref<const eng::Component> _owner;
    uint64_t _token = 0;
    std::shared_ptr<bool> _alive;
};

}  // namespace bw

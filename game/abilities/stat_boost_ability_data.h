#pragma once
// The abilities that raise one of the hero's stats once, at the pick, by a percent of its value
// then (the sword kinds switch its trail too). Every kind has the same data and the same live
// ability, so a kind only names its label, its stat, the field its designers tune and, if it has
// one, the step that follows the boost:
//
//     class DamageBoostAbilityData
//         : public StatBoostAbilityData<AbilityLabel::DamageBoost, Stats::Damage, "_damagePercent"> {
//     public:
//         using DamageBoostAbility = StatBoostAbility;
//     };
#include <algorithm>
#include <cstddef>

#include "engine/reflect/fields.h"
#include "game/abilities/on_pick_ability_data.h"
#include "game/player/stats.h"

namespace bw {

// A field name as a template argument.
template <std::size_t N>
struct FieldName {
    constexpr FieldName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N]{};
};

// What a kind does to the hero after the boost (the sword kinds' trail); none by default.
using AfterBoostStep = void (*)(Player& player, AbilityLabel ability);

class StatBoostAbilityBase : public OnPickAbilityData {
public:
    // Raises the stat at the pick.
    using StatBoostAbility = OnPickAbility;

    // The percent.
    float GetPoints() override;

    // The percent as a fraction.
    float Fraction() const { return static_cast<float>(_percent) / 100.f; }

protected:
    StatBoostAbilityBase(AbilityLabel label, Stats stat, AfterBoostStep afterBoost)
        : OnPickAbilityData(label), _stat(stat), _afterBoost(afterBoost) {}

    int _percent = 0;  // percent of the stat's value

private:
    void ApplyTo(Player& player) override;

    Stats _stat;
    AfterBoostStep _afterBoost;
};

template <AbilityLabel kLabel, Stats kStat, FieldName kField, AfterBoostStep kAfterBoost = nullptr>
class StatBoostAbilityData : public StatBoostAbilityBase {
public:
    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field(kField.chars, &StatBoostAbilityData::_percent, eng::atLeast(0));  // percent of the stat's value
    }

    StatBoostAbilityData() : StatBoostAbilityBase(kLabel, kStat, kAfterBoost) {}
};

}  // namespace bw

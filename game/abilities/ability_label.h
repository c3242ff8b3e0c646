#pragma once
// The sixteen abilities. The names are shown to the player as the cards' titles, as spelled here.
#include <string_view>

#include "engine/reflect/codec.h"

namespace bw {

enum class AbilityLabel {
    CriticalAttack,
    SpeedBoost,
    HealthBoost,
    DamageBoost,
    ResistBoost,
    Regeneration,
    Vampirism,
    AreaAttack,
    SpinAttack,
    SplashAttack,
    FireBall,
    SpellsExpander,
    SpikeArmor,
    Duplicator,
    Ashsword,
    Zipsword,
};
BW_ENUM_NAMES(AbilityLabel, "CriticalAttack", "SpeedBoost", "HealthBoost", "DamageBoost", "ResistBoost",
              "Regeneration", "Vampirism", "AreaAttack", "SpinAttack", "SplashAttack", "FireBall", "SpellsExpander",
              "SpikeArmor", "Duplicator", "Ashsword", "Zipsword")

// The label's name, e.g. "SpeedBoost".
std::string_view AbilityLabelName(AbilityLabel label);

}  // namespace bw

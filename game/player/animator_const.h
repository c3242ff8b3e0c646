#pragma once
// Animator parameter names. Every component that drives an animator uses these.
namespace bw {

struct AnimatorConst {
    static constexpr const char* Speed = "Speed";                          // float
    static constexpr const char* Attack = "Attack";                        // trigger
    static constexpr const char* RageAttack = "RageAttack";                // trigger
    static constexpr const char* AttackNumber = "AttackNumber";            // integer
    static constexpr const char* Throw = "Throw";                          // trigger
    static constexpr const char* Shoot = "Shoot";                          // trigger
    static constexpr const char* Jump = "Jump";                            // set by no component
    static constexpr const char* Break = "Break";                          // set by no component
    static constexpr const char* Died = "Died";                            // boolean
    static constexpr const char* AbilityDefault = "AbilityDefault";        // trigger
    static constexpr const char* AbilityAreaAttack = "AbilityAreaAttack";  // trigger
    static constexpr const char* AbilitySpeed = "AbilitySpeed";            // set by no component
};

}  // namespace bw

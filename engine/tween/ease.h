#pragma once
// Easing curves for tweens. Each maps the linear progress t in [0, 1] of one loop to the eased
// progress; In curves start slowly, Out curves end slowly, InOut do both. The Back curves
// overshoot (Out ends past 1 before settling, In dips below 0 first).
#include <span>
#include <string_view>

#include "engine/reflect/codec.h"

namespace eng {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};
BW_ENUM_NAMES(Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InSine", "OutSine", "InOutSine", "InCubic",
              "OutCubic", "InOutCubic", "InBack", "OutBack", "InOutBack")

inline constexpr int kEaseCount = 13;

// The ease of every new tween unless it asks for another: a quick start that settles gently
// reads well for UI pops and moves alike. Sequences themselves default to Linear so their
// children keep their own curves.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluateEase(Ease ease, float t);

}  // namespace eng

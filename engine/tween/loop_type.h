#pragma once
#include "engine/reflect/codec.h"

namespace eng {

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // odd loops play backwards
    Incremental,  // each loop continues from where the last one ended
};
BW_ENUM_NAMES(LoopType, "Restart", "Yoyo", "Incremental")

}  // namespace eng

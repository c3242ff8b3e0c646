#pragma once
// Small types shared by the effect components (particles, lines, trails, billboards).
#include "engine/reflect/codec.h"

namespace eng {

enum class BlendMode { Alpha, Additive };
BW_ENUM_NAMES(BlendMode, "Alpha", "Additive")

// The outline of a camera-facing quad when no texture is given.
enum class SpriteShape { Square, Circle, Soft, Ring };
BW_ENUM_NAMES(SpriteShape, "Square", "Circle", "Soft", "Ring")

}  // namespace eng

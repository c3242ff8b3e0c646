#include "engine/ui/ui_kinds.h"

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/ui_interactive.h"

namespace eng {

namespace {
constexpr unsigned kUnknown = ~0u;
}

unsigned uiKindsOf(const Component& c) {
    // By the concrete type's small key: a table read, no hashing (UI walks ask for every
    // component of every element, several times a frame). Game code runs on one thread.
    static std::vector<unsigned> known;
    const uint32_t key = ComponentTypeKeys::keyOf(c);
    if (key < known.size() && known[key] != kUnknown) return known[key];
    const unsigned kinds = (dynamic_cast<const CanvasGroup*>(&c) ? kKindGroup : 0u) |
                           (dynamic_cast<const Graphic*>(&c) ? kKindGraphic : 0u) |
                           (dynamic_cast<const UiInteractive*>(&c) ? kKindInteractive : 0u) |
                           (dynamic_cast<const ScrollSnap*>(&c) ? kKindScrollSnap : 0u) |
                           (dynamic_cast<const RectTransform*>(&c) ? kKindRect : 0u) |
                           (dynamic_cast<const Canvas*>(&c) ? kKindCanvas : 0u);
    if (key >= known.size()) known.resize(key + 1, kUnknown);
    known[key] = kinds;
    return kinds;
}

unsigned uiKindsOf(const Object& o) {
    unsigned kinds = 0;
    for (auto& comp : o.components()) kinds |= uiKindsOf(*comp);
    return kinds;
}

}  // namespace eng

#include "engine/ui/ui_kinds.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/ui_interactive.h"

namespace eng {

unsigned uiKindsOf(const Component& c) {
    thread_local std::unordered_map<const std::type_info*, unsigned> known;
    const std::type_info* type = &typeid(c);
    if (auto it = known.find(type); it != known.end()) return it->second;
    const unsigned kinds = (dynamic_cast<const CanvasGroup*>(&c) ? kKindGroup : 0u) |
                           (dynamic_cast<const Graphic*>(&c) ? kKindGraphic : 0u) |
                           (dynamic_cast<const UiInteractive*>(&c) ? kKindInteractive : 0u) |
                           (dynamic_cast<const ScrollSnap*>(&c) ? kKindScrollSnap : 0u) |
                           (dynamic_cast<const RectTransform*>(&c) ? kKindRect : 0u) |
                           (dynamic_cast<const Canvas*>(&c) ? kKindCanvas : 0u);
    known.emplace(type, kinds);
    return kinds;
}

unsigned uiKindsOf(const Object& o) {
    unsigned kinds = 0;
    for (auto& comp : o.components()) kinds |= uiKindsOf(*comp);
    return kinds;
}

}  // namespace eng

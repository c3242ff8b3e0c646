/*
 * Looks up the element's RectTransform afresh on each call, keeping no pointer.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

BW_REGISTER_COMPONENT(Graphic);

}  // namespace eng

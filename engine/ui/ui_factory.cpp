/*
 * Creates scene objects that carry a RectTransform and applies a complete set of layout values to
 * it.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Reuses a RectTransform the object already has, overwriting all five values, so calling it again
// adds no second component.
RectTransform& addRect(Object& object, const RectSetup& setup) {
    auto* rt = object.getComponent<RectTransform>();
    if (!rt) rt = object.addComponent<RectTransform>();
    rt->setAnchors(setup.anchorMin, setup.anchorMax);
    rt->setPivot(setup.pivot);
    rt->setSizeDelta(setup.sizeDelta);
    rt->setAnchoredPosition(setup.anchoredPosition);
    return *rt;
}

Object& createUiObject(Scene& scene, std::string name, Object* parent, const RectSetup& setup) {
    Object* o = scene.createObject(std::move(name), parent);
    addRect(*o, setup);
    return *o;
}

}  // namespace eng

/*
 * Keeps an element's transform and its anchored position in step, and works out its rectangle on
 * request by climbing through the parents. A setter first pulls in any outside move of the
 * transform, changes its field, then pushes the result back through applyLayout(), which remembers
 * what it wrote so the next pull can spot a foreign change. Setters that alter the rectangle's
 * shape also advance a process-wide counter.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {

// A nested canvas gives null here, so it is laid out by its anchors like an ordinary element.
Canvas* rootCanvasOn(const Object& o) {
    auto* c = o.getComponent<Canvas>();
    return c && c->enabled() && c->isRootCanvas() ? c : nullptr;
}

std::uint64_t layoutRevision = 1;

}  // namespace

std::uint64_t uiLayoutRevision() { return layoutRevision; }
void markUiLayoutChanged() { ++layoutRevision; }

void RectTransform::setAnchorMin(glm::vec2 a) {
    pull();
    const UiRect before = rect();
    anchorMin_ = a;
    pushShape(before);
}

void RectTransform::setAnchorMax(glm::vec2 a) {
    pull();
    const UiRect before = rect();
    anchorMax_ = a;
    pushShape(before);
}

// Keeps anchoredPosition, not the place on screen: moving both x anchors from 0.5 to 0 in a
// 400-wide parent shifts the element 200 left. The size is unchanged, so no new layout is asked
// for.
void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    pull();
    const UiRect before = rect();
    anchorMin_ = min;
    anchorMax_ = max;
    pushShape(before);
}

void RectTransform::setPivot(glm::vec2 p) {
    pull();
    const UiRect before = rect();
    pivot_ = p;
    pushShape(before);
}

void RectTransform::setSizeDelta(glm::vec2 s) {
    pull();
    const UiRect before = rect();
    sizeDelta_ = s;
    pushShape(before);
}

glm::vec2 RectTransform::anchoredPosition() const {
    pull();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    // The pull must come first: applyLayout() pulls again, and an outside move still pending then
    // would overwrite the new value.
    pull();
    anchoredPosition_ = p;
    push();
}

void RectTransform::setPivotWorldPosition(glm::vec2 worldPoint) {
    pull();
    Object* p = object().parent();
    glm::vec2 local = worldPoint;
    if (p) {
        // Uses the element's own depth, so the point is converted in the plane where the element
        // lies.
        const glm::vec4 l = p->transform().worldToLocal() * glm::vec4(worldPoint, transform().position().z, 1.f);
        local = {l.x, l.y};
    }
    auto parent = parentRect();
    if (!parent) {
        const glm::vec3 lp = transform().localPosition();
        transform().setLocalPosition({local.x, local.y, lp.z});
        return;
    }
    anchoredPosition_ = local - referencePoint(*parent);
    applyLayout(*parent);
}

void RectTransform::setSize(int axis, float size) {
    pull();
    auto parent = parentRect();
    const float parentSize = parent ? parent->size[axis] : 0.f;
    const UiRect before = rect();
    // The anchors already supply part of the size. In a 400-wide parent with anchors 0.25 and 0.75
    // they give 200, so a size of 300 stores 100.
    sizeDelta_[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    pushShape(before);
}

void RectTransform::setSize(glm::vec2 size) {
    setSize(0, size.x);
    setSize(1, size.y);
}

UiRect RectTransform::rect() const {
    if (Canvas* c = rootCanvasOn(object())) return c->rect();
    glm::vec2 size = sizeDelta_;
    if (auto parent = parentRect()) size += parent->size * (anchorMax_ - anchorMin_);
    return UiRect{-pivot_ * size, size};
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
    const glm::vec2 size = sizeDelta_ + parent.size * (anchorMax_ - anchorMin_);
    return UiRect{-pivot_ * size, size};
}

std::optional<UiRect> RectTransform::parentRect() const {
    Object* p = object().parent();
    if (!p || rootCanvasOn(object())) return std::nullopt;
    // The parent's RectTransform is asked first, as its rect() already returns the canvas
    // rectangle on a root canvas.
    if (auto* prt = p->getComponent<RectTransform>()) return prt->rect();
    if (auto* pc = p->getComponent<Canvas>(); pc && pc->enabled()) return pc->rect();
    return std::nullopt;
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    const UiRect r = rect();
    const glm::vec2 lo = r.min, hi = r.max();
    const Transform& t = transform();
    return {t.transformPoint({lo.x, lo.y, 0.f}), t.transformPoint({hi.x, lo.y, 0.f}),
            t.transformPoint({hi.x, hi.y, 0.f}), t.transformPoint({lo.x, hi.y, 0.f})};
}

glm::vec2 RectTransform::worldToLocal(glm::vec2 worldPoint) const {
    const glm::vec4 local = transform().worldToLocal() * glm::vec4(worldPoint, 0.f, 1.f);
    return {local.x, local.y};
}

bool RectTransform::containsWorldPoint(glm::vec2 worldPoint) const { return rect().contains(worldToLocal(worldPoint)); }

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Object* o = &object(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

glm::vec2 RectTransform::referencePoint(const UiRect& parent) const {
    // Stretched anchors are blended by the pivot: anchors 0.25 and 0.75 with pivot 0 in a parent
    // from -200 to 200 give -100.
    const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.min + parent.size * anchor;
}

void RectTransform::pull() const {
    if (!synced_) return;
    const glm::vec3 lp = transform().localPosition();
    const glm::vec2 now{lp.x, lp.y};
    if (now != written_) {
        // If the reference is 100 and the last layout wrote 120, a script moving the transform to
        // 150 makes the anchored position 50.
        anchoredPosition_ = now - reference_;
        written_ = now;
    }
}

void RectTransform::push() {
    if (auto parent = parentRect()) applyLayout(*parent);
    else synced_ = false;
}

void RectTransform::pushShape(const UiRect& before) {
    push();
    // Only the size and the pivot's place in the rectangle reach the children; a move does not.
    if (rect() != before) markUiLayoutChanged();
}

void RectTransform::applyLayout(const UiRect& parent) {
    // Must run before reference_ changes, since an outside move was made relative to the old
    // reference point.
    pull();
    reference_ = referencePoint(parent);
    const glm::vec2 target = reference_ + anchoredPosition_;
    const glm::vec3 lp = transform().localPosition();
    if (lp.x != target.x || lp.y != target.y) transform().setLocalPosition({target.x, target.y, lp.z});
    written_ = target;
    synced_ = true;
}

BW_REGISTER_COMPONENT(RectTransform);

}  // namespace eng

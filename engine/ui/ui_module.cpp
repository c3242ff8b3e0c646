/*
 * Runs the UI each frame: lays out rectangles, routes pointers and focus to elements, and builds
 * the canvases' draw lists. preUpdate lays out first because hit tests read the resulting
 * rectangles, then feeds touches through press, move and release, and then moves the focus.
 * lateUpdate lays out again and fills lists_, which drawLists can also build on demand. Layout,
 * hit tests, focus and drawing share the order set by rootCanvasesInto, where later canvases lie
 * on top. Pointer and focus hooks run through dispatch, which catches their exceptions and sets
 * handled_ so that the same frame can lay out again.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>
#include <exception>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_interactive.h"
#include "engine/ui/ui_kinds.h"
#include "engine/ui/ui_submit.h"

namespace eng {

namespace {

// An axis-aligned clip rectangle as min and max corners; empty optional: no clipping.
struct Box {
    glm::vec2 min{0.f}, max{0.f};
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

std::optional<Box> intersect(const std::optional<Box>& a, const Box& b) {
    if (!a) return b;
    // The maximum is kept from falling below the minimum, so boxes that don't meet give a
    // zero-size box, not an inverted one: x ranges 0..10 and 20..30 give min 20 and max(20, 10) =
    // 20.
    Box r{glm::max(a->min, b.min), glm::max(glm::max(a->min, b.min), glm::min(a->max, b.max))};
    return r;
}

// The bounds of an element's rectangle after `toSpace` (its local space to the wanted space).
Box boundsOf(const RectTransform& rt, const glm::mat4& toSpace) {
    const UiRect r = rt.rect();
    // Starts inside out, so the first corner sets both ends. All four corners go through the
    // matrix because under a rotation any of them can be the outermost; the box then encloses the
    // turned rectangle and is larger than it.
    Box b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (glm::vec2 c : {r.min, glm::vec2(r.max().x, r.min.y), r.max(), glm::vec2(r.min.x, r.max().y)}) {
        const glm::vec4 p = toSpace * glm::vec4(c, 0.f, 1.f);
        b.min = glm::min(b.min, glm::vec2(p));
        b.max = glm::max(b.max, glm::vec2(p));
    }
    return b;
}

// Does the view on this object clip what lies below it?
const RectTransform* clipperOf(const Object& o, unsigned kinds) {
    if (!(kinds & kKindScrollSnap)) return nullptr;
    auto* snap = o.getComponent<ScrollSnap>();
    if (!snap || !snap->enabled() || !snap->clipContent) return nullptr;
    return o.getComponent<RectTransform>();
}

// The element's rectangle: its RectTransform's, or a canvas's own. `parent` is the parent's, as
// this gives it (empty: none), so a walk down the tree sizes each element from the one above
// instead of climbing to the canvas again for each; the result is what RectTransform::rect says.
std::optional<UiRect> elementRect(const Object& o, unsigned kinds, const std::optional<UiRect>& parent) {
    // A disabled canvas counts as a plain element. A root canvas's own rectangle wins over its
    // RectTransform, while a nested canvas is sized by its RectTransform first and by the canvas
    // if it has none.
    const Canvas* canvas = (kinds & kKindCanvas) ? o.getComponent<Canvas>() : nullptr;
    if (canvas && !canvas->enabled()) canvas = nullptr;
    if (canvas && canvas->isRootCanvas()) return canvas->rect();
    if (kinds & kKindRect)
        if (auto* rt = o.getComponent<RectTransform>()) return parent ? rt->rectIn(*parent) : rt->rect();
    if (canvas) return canvas->rect();
    return std::nullopt;
}

// A graphic takes hits if its raycastTarget is set, but an enabled interactive element does so
// even while interactable is false, so a greyed-out button still covers what lies behind it. The
// static_cast relies on the kind bit, which uiKindsOf found by dynamic_cast.
bool isRaycastTarget(const Object& o, unsigned kinds) {
    if (!(kinds & (kKindGraphic | kKindInteractive))) return false;
    for (auto& comp : o.components()) {
        if (!comp->enabled() || comp->isDestroying()) continue;
        const unsigned k = uiKindsOf(*comp);
        if ((k & kKindGraphic) && static_cast<const Graphic*>(comp.get())->raycastTarget) return true;
        if (k & kKindInteractive) return true;
    }
    return false;
}

// Works from the top down: the object's own rectangle is settled from the parent's, then its parts
// are placed, then the children are sized from `own`. An object without a rectangle hands down an
// empty one, and its children then ask their RectTransform directly. `parts` collects the elements
// that layout() can place again without a full walk.
void layoutObject(Object& o, const std::optional<UiRect>& parent, std::vector<Ref<UiInteractive>>& parts) {
    std::optional<UiRect> own;
    auto* rt = o.getComponent<RectTransform>();
    if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) {
        own = c->rect();
    } else if (rt) {
        if (parent) {
            rt->applyLayout(*parent);
            own = rt->rectIn(*parent);
        } else {
            own = rt->rect();
        }
    }
    for (auto* part : o.getComponents<UiInteractive>())
        if (part->isActiveAndEnabled()) {
            part->layoutParts();
            parts.emplace_back(part);
        }
    for (auto& child : o.children())
        if (child->activeInHierarchy()) layoutObject(*child, own, parts);
}

// Turns y-up into y-down for a screen of this height: with 600, y = 100 becomes 600 - 100 = 500.
// glm indexes by column first, so m[3][1] is the y translation.
glm::mat4 flipY(float height) {
    glm::mat4 m(1.f);
    m[1][1] = -1.f;
    m[3][1] = height;
    return m;
}

struct BuildContext {
    World& world;
    DrawList2D& list;
    glm::mat4 base;          // UI world space to list coordinates
    float pixelsPerUnit;     // list units to target pixels
};

// An object's graphics go into the list before its children's, which puts the children on top.
// `alpha` and `clip` are passed by value, so what one branch changes doesn't reach its siblings.
// Nested groups multiply, 0.5 under 0.5 giving 0.25, but ignoreParentGroups starts afresh from the
// group's own alpha.
void buildObject(BuildContext& b, Object& o, float alpha, std::optional<Box> clip) {
    const unsigned kinds = uiKindsOf(o);
    if (kinds & kKindGroup)
        for (auto* g : o.getComponents<CanvasGroup>())
            if (g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    const glm::mat4 toList = b.base * o.transform().localToWorld();
    // The length of the matrix's first column is how many list units one local x unit spans, so an
    // element scaled by 2 has its text baked at twice the density.
    UiMesh mesh{b.list, toList, clip ? glm::vec4(clip->min, clip->max - clip->min) : glm::vec4(0.f), alpha,
                b.pixelsPerUnit * glm::length(glm::vec3(toList[0]))};
    for (auto* g : o.getComponents<Graphic>()) {
        if (!g->enabled()) continue;
        try {
            g->buildMesh(mesh);
        } catch (const std::exception& e) {
            b.world.reportError(o.path() + " " + g->typeName() + " (drawing)", e);
            g->setEnabled(false);  // reported once, not every frame
        }
    }
    // Narrowed after the object's own graphics are built, so a view's clip applies to its children
    // and not to its own background.
    if (const RectTransform* clipper = clipperOf(o, kinds)) clip = intersect(clip, boundsOf(*clipper, toList));
    for (auto& child : o.children())
        if (child->activeInHierarchy()) buildObject(b, *child, alpha, clip);
}

// The element's centre in UI world space.
glm::vec2 centreOf(const Selectable& s) {
    const RectTransform* rt = s.rectTransform();
    // Without a RectTransform the local origin stands in for the centre.
    const glm::vec2 local = rt ? rt->rect().centre() : glm::vec2(0.f);
    return glm::vec2(s.transform().localToWorld() * glm::vec4(local, 0.f, 1.f));
}

// Gathers depth first, parents before children, so the first candidate, which navigate() falls
// back to, is the earliest in the hierarchy.
void collectSelectables(Object& o, std::vector<Selectable*>& out) {
    for (auto* s : o.getComponents<Selectable>())
        if (s->isActiveAndEnabled() && !s->isDestroying() && s->isInteractive()) out.push_back(s);
    for (auto& child : o.children())
        if (child->activeInHierarchy()) collectSelectables(*child, out);
}

bool onScreen(glm::vec2 p, glm::vec2 screen) { return p.x >= 0.f && p.y >= 0.f && p.x <= screen.x && p.y <= screen.y; }

// The nearest enabled scroll view holding `s` in one of its panels; nullptr when none.
ScrollSnap* scrollViewAround(const Selectable& s) {
    // Starts at the parent, so a scroll view is not taken to be around itself. A view that doesn't
    // hold the object in a panel is passed over and the climb goes on.
    for (Object* up = s.object().parent(); up; up = up->parent())
        if (auto* view = up->getComponent<ScrollSnap>(); view && view->isActiveAndEnabled() && view->panelIndexOf(s.object()) >= 0)
            return view;
    return nullptr;
}

// The nearest candidate whose centre lies that way, favouring ones straight ahead.
Selectable* nextInDirection(const std::vector<Selectable*>& candidates, const Selectable& from, glm::vec2 direction) {
    const glm::vec2 origin = centreOf(from);
    Selectable* best = nullptr;
    float bestScore = 0.f;
    for (Selectable* c : candidates) {
        if (c == &from) continue;
        const glm::vec2 d = centreOf(*c) - origin;
        // `along` is the distance ahead in the wanted direction and `across` the distance off to
        // the side, which counts double. Going right, an offset of (100, 0) scores 100 and one of
        // (60, 30) scores 60 + 2 * 30 = 120, so the farther but straight one wins. Candidates
        // level with the origin or behind it are dropped, and on equal scores the earlier one
        // stays.
        const float along = glm::dot(d, direction);
        if (along <= 1.f) continue;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        const float score = along + 2.f * across;
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

// Screen ---------------------------------------------------------------------------------------

glm::vec2 UiModule::screenSize() const {
    // The first source with both sides positive wins: the override, the framebuffer, the window,
    // then the default. Callers therefore get a usable size even when there is no renderer or
    // window.
    if (screenOverride_.x > 0.f && screenOverride_.y > 0.f) return screenOverride_;
    const glm::vec2 framebuffer = rendererFramebufferSize(world());
    if (framebuffer.x > 0.f && framebuffer.y > 0.f) return framebuffer;
    const glm::ivec2 window = world().input().windowSize();
    if (window.x > 0 && window.y > 0) return glm::vec2(window);
    return kDefaultScreenSize;
}

void UiModule::setScreenSize(glm::vec2 size) { screenOverride_ = size; }

glm::vec2 UiModule::toUiPoint(glm::vec2 screenPixel) const {
    const glm::vec2 screen = screenSize();
    // Pointers come in window pixels; a high-density framebuffer has more of them.
    const glm::ivec2 window = world().input().windowSize();
    // With an 800x600 window and a 1600x1200 framebuffer, the pointer (100, 50) becomes (200,
    // 100), then (200, 1100) once y points up. With an override set, the point is taken to be in
    // the override's pixels already and is not scaled.
    if (screenOverride_.x <= 0.f && window.x > 0 && window.y > 0) screenPixel *= screen / glm::vec2(window);
    return {screenPixel.x, screen.y - screenPixel.y};
}

// Canvases -------------------------------------------------------------------------------------

void UiModule::addCanvas(Canvas* canvas) {
    markUiLayoutChanged();
    for (auto& c : canvases_)
        if (c.get() == canvas) return;
    canvases_.push_back(canvas);
}

// Also drops references whose canvas has gone, since they can no longer be matched by pointer.
void UiModule::removeCanvas(Canvas* canvas) {
    markUiLayoutChanged();
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

std::vector<Canvas*> UiModule::rootCanvases() const {
    std::vector<Canvas*> out;
    rootCanvasesInto(out);
    return out;
}

void UiModule::rootCanvasesInto(std::vector<Canvas*>& out) const {
    out.clear();
    for (auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && !c->isDestroying() && c->isRootCanvas()) out.push_back(c);
    // A handful of canvases, nearly always in order already: an insertion sort keeps equal ones
    // in place without the buffer a stable sort allocates.
    auto before = [](const Canvas* a, const Canvas* b) {
        // Lower sort orders come first and are drawn first; creation order settles ties. The hit
        // test and the focus search rely on this same order to know which canvas is on top.
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->creationOrder() < b->creationOrder();
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

UiModule::LayoutKey UiModule::currentLayoutKey() const { return layoutKeyOf(rootCanvases()); }

UiModule::LayoutKey UiModule::layoutKeyOf(const std::vector<Canvas*>& canvases) {
    LayoutKey key;
    // The revision stands for changes to elements; the canvas rectangles are kept beside it so
    // that a resized canvas is noticed too.
    key.revision = uiLayoutRevision();
    for (Canvas* c : canvases) key.canvases.emplace_back(c, c->rect());
    return key;
}

// layoutKeyOf(canvases) == key, without building the key.
bool UiModule::sameLayoutKey(const LayoutKey& key, const std::vector<Canvas*>& canvases) {
    // Canvases are compared position by position, so a change in their order also counts as a
    // difference and leads to a full layout.
    if (key.revision != uiLayoutRevision() || key.canvases.size() != canvases.size()) return false;
    for (size_t i = 0; i < canvases.size(); ++i)
        if (key.canvases[i].first != canvases[i] || !(key.canvases[i].second == canvases[i]->rect())) return false;
    return true;
}

void UiModule::layout() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    const std::vector<Canvas*> canvases = rootCanvases();
    // A canvas follows the screen (and its parent's scale) whether or not anything else changed.
    for (Canvas* c : canvases) c->placeOnScreen();
    // Both looks use the roots found above: between them only parts are placed inside their
    // elements, and a canvas coming or going on the way bumps the revision anyway.
    if (laidOut_ && sameLayoutKey(*laidOut_, canvases)) {
        // Nothing moved the rectangles: the elements with parts place them, as a full layout
        // would; if that reshapes anything, the full layout below follows it through.
        for (auto& part : partLayouts_)
            if (UiInteractive* p = part.get(); p && p->isActiveAndEnabled()) p->layoutParts();
        // Checked a second time because layoutParts may have moved rectangles and raised the
        // revision. If it hasn't, the tree walk is skipped.
        if (sameLayoutKey(*laidOut_, canvases)) return;
    }
    // Emptied first because layoutObject only appends; otherwise elements would be listed twice
    // and place their parts twice.
    partLayouts_.clear();
    for (Canvas* c : canvases) layoutObject(c->object(), std::nullopt, partLayouts_);
    // The layout's own writes are part of what it saw.
    laidOut_ = currentLayoutKey();
}

// Hit-testing ----------------------------------------------------------------------------------

UiModule::Hit UiModule::raycast(glm::vec2 screenPixel) const { return raycastUi(toUiPoint(screenPixel)); }

UiModule::Hit UiModule::raycastUi(glm::vec2 p) const {
    Hit hit;
    // Later in draw order is on top, so the last element containing the point wins.
    auto visit = [&](auto& self, Object& o, Canvas* canvas, bool passes, std::optional<Box> clip,
                     const std::optional<UiRect>& parentRect) -> void {
        const unsigned kinds = uiKindsOf(o);
        // Worked out before the object itself is tested, so a group on the object governs it as
        // well as its children. With ignoreParentGroups, a group can take hits again below one
        // that lets them through.
        if (kinds & kKindGroup)
            for (auto* g : o.getComponents<CanvasGroup>())
                if (g->enabled()) passes = g->ignoreParentGroups ? g->blocksRaycasts : passes && g->blocksRaycasts;
        const std::optional<UiRect> r = elementRect(o, kinds, parentRect);
        // The clip is tested in UI world space, but the rectangle in the element's local space, so
        // that rotated and scaled elements are hit by their true shape and not by their bounds.
        if (r && passes && (!clip || clip->contains(p)) && isRaycastTarget(o, kinds)) {
            const glm::vec4 local = o.transform().worldToLocal() * glm::vec4(p, 0.f, 1.f);
            if (r->contains({local.x, local.y})) hit = {&o, nullptr, canvas};
        }
        // The view itself is tested against the clip from above; its own clip takes effect from
        // its children down.
        if (const RectTransform* clipper = clipperOf(o, kinds))
            clip = intersect(clip, boundsOf(*clipper, o.transform().localToWorld()));
        for (auto& child : o.children())
            if (child->activeInHierarchy()) self(self, *child, canvas, passes, clip, r);
    };
    // The walk runs no component code, so one buffer serves every hit test.
    rootCanvasesInto(hitRoots_);
    // World-space canvases take no part in hit tests. Each canvas is walked in draw order, so a
    // hit in a later one replaces an earlier one.
    for (Canvas* c : hitRoots_)
        if (c->isScreenSpace()) visit(visit, c->object(), c, true, std::nullopt, std::nullopt);

    // Climbs from the hit object to the nearest enabled interactive element, so a label inside a
    // button gives the button. The climb ends there even if that element can't be used now: the
    // handler is then null, and the press doesn't fall through to an element further up.
    for (Object* o = hit.object; o; o = o->parent()) {
        UiInteractive* found = nullptr;
        for (auto* h : o->getComponents<UiInteractive>())
            if (h->isActiveAndEnabled() && !h->isDestroying()) {
                found = h;
                break;
            }
        if (found) {
            hit.handler = found->isInteractive() ? found : nullptr;
            break;
        }
    }
    return hit;
}

// Unlike the handler search in raycastUi, this passes over elements that don't accept drags or
// can't interact now, so a drag that begins on a button can reach the scroll view around it.
UiInteractive* UiModule::dragTargetFor(Object* hit) const {
    for (Object* o = hit; o; o = o->parent())
        for (auto* h : o->getComponents<UiInteractive>())
            if (h->acceptsDrag() && h->isInteractive()) return h;
    return nullptr;
}

bool UiModule::hovered(const Hover& h) const {
    // The hit test runs on the first question and its answer is kept in the record, so asking
    // again about the same pointer costs nothing until processPointers replaces the record.
    if (!h.over) h.over = raycastUi(h.point).object != nullptr;
    return *h.over;
}

bool UiModule::isPointerOverUI(int pointerId) const {
    const bool primary = pointerId == kPrimaryPointer;
    // With no primary touch this becomes id 0, which also stands for the mouse. A touch that
    // really has id 0 has its own record in touchHovers_, so the mouse position must not answer
    // for it; other ids without a hit are simply not over the UI.
    const int id = primary ? primaryId_.value_or(0) : pointerId;
    for (const Hover& h : touchHovers_)
        if (h.id == id && hovered(h)) return true;
    if (id != 0) return false;
    for (const Touch& t : world().input().touches())
        if (t.id == 0) return false;
    return hovered(mouseHover_);
}

bool UiModule::consumedThisFrame(int pointerId) const {
    return consumed_.contains(pointerId == kPrimaryPointer ? primaryId_.value_or(0) : pointerId);
}

// Pointer routing ------------------------------------------------------------------------------

template <class F>
void UiModule::dispatch(UiInteractive& target, const char* what, F&& f) {
    // Set before the call, so that preUpdate lays out again even when the hook throws halfway
    // through its changes. The exception ends here, and the remaining pointers are still
    // processed.
    handled_ = true;
    try {
        f(target);
    } catch (const std::exception& e) {
        world().reportError(target.object().path() + " " + target.typeName() + "." + what, e);
    }
}

void UiModule::press(int id, glm::vec2 p) {
    PointerState s;
    s.down = true;
    s.pressPosition = s.lastPosition = p;
    const Hit hit = raycastUi(p);
    s.onUi = hit.object != nullptr;
    s.pressTarget = hit.handler;
    s.dragTarget = dragTargetFor(hit.object);
    // A press that finds no usable handler clears the selection.
    selected_ = hit.handler;
    pointers_[id] = s;

    const PointerEvent e{id, p, p, glm::vec2(0.f)};
    if (UiInteractive* h = hit.handler) dispatch(*h, "pointerDown", [&](UiInteractive& t) { t.pointerDown(e); });
    // Read again from the map after pointerDown has run, since the hook is component code and the
    // state may have changed meanwhile.
    PointerState& st = pointers_[id];
    if (UiInteractive* d = st.dragTarget.get(); d && d->dragsWithoutThreshold()) {
        // A drag begun here skips the hand-over in move(), so a separate press target is not
        // cancelled and still gets its pointerUp.
        st.dragging = true;
        dispatch(*d, "beginDrag", [&](UiInteractive& t) { t.beginDrag(e); });
    }
}

void UiModule::move(int id, PointerState& s, glm::vec2 p) {
    const PointerEvent e{id, p, s.pressPosition, p - s.lastPosition};
    s.lastPosition = p;
    // Once lost, the click is not regained by moving back. With a threshold of 10, a press at
    // (100, 100) that reaches (106, 108) is exactly 10 away and can still click; at (107, 108) it
    // is about 10.6 away and becomes a drag if there is a drag target.
    if (glm::length(p - s.pressPosition) > dragThreshold) s.clickEligible = false;
    UiInteractive* d = s.dragTarget.get();
    if (!s.dragging && d && !s.clickEligible) {
        s.dragging = true;
        UiInteractive* pressed = s.pressTarget.get();
        if (pressed && pressed != d) {
            // Forgetting the press target means it gets pointerCancel in place of pointerUp and
            // pointerClick. An element that is both press and drag target keeps its press.
            s.pressTarget.reset();
            dispatch(*pressed, "pointerCancel", [](UiInteractive& t) { t.pointerCancel(); });
        }
        dispatch(*d, "beginDrag", [&](UiInteractive& t) { t.beginDrag(e); });
    }
    // The move that starts a drag also reports it, so beginDrag is followed at once by a drag with
    // the same event and no distance is lost.
    if (s.dragging && d) dispatch(*d, "drag", [&](UiInteractive& t) { t.drag(e); });
}

void UiModule::release(int id, PointerState& s, glm::vec2 p) {
    const PointerEvent e{id, p, s.pressPosition, p - s.lastPosition};
    s.down = false;
    if (UiInteractive* pressed = s.pressTarget.get()) {
        dispatch(*pressed, "pointerUp", [&](UiInteractive& t) { t.pointerUp(e); });
        // A click needs the pointer to have stayed within the threshold and to be over the same
        // handler now. The hit test runs after pointerUp, so an element that hides itself there
        // gets no click.
        if (s.clickEligible && raycastUi(p).handler == pressed)
            dispatch(*pressed, "pointerClick", [&](UiInteractive& t) { t.pointerClick(e); });
    }
    if (UiInteractive* d = s.dragTarget.get(); d && s.dragging)
        dispatch(*d, "endDrag", [&](UiInteractive& t) { t.endDrag(e); });
}

void UiModule::processPointers() {
    Input& in = world().input();
    const std::vector<Touch> touches = in.touches();  // a copy: handlers may feed input
    consumed_.clear();
    touchHovers_.clear();
    // The primary id outlives its release by one frame, so that code asking about the primary
    // pointer in the release frame still gets the right touch.
    if (primaryReleased_) primaryId_.reset();
    primaryReleased_ = false;
    if (primaryId_ && std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == *primaryId_; }))
        primaryId_.reset();

    for (const Touch& t : touches) {
        const glm::vec2 p = toUiPoint(t.position);
        if (t.pressedThisFrame) {
            if (!primaryId_) primaryId_ = t.id;
            // A new press under an id that is still down first ends the old one at its last known
            // point, so its target isn't left pressed.
            if (auto it = pointers_.find(t.id); it != pointers_.end() && it->second.down)
                release(t.id, it->second, it->second.lastPosition);
            // Pressed where the touch began, not where it is now; the move below covers the rest.
            // A touch that started at (10, 10) and is at (40, 10) by this frame gets a press, then
            // a move with delta (30, 0), and a quick tap can also be released in the same pass.
            press(t.id, toUiPoint(t.startPosition));
        }
        if (auto it = pointers_.find(t.id); it != pointers_.end() && it->second.down) {
            PointerState& s = it->second;
            if (p != s.lastPosition) move(t.id, s, p);
            if (t.phase == Touch::Phase::Ended) release(t.id, s, p);
            // Depends on where the press began: a pointer pressed on the UI stays consumed after
            // sliding off it, and through the frame of its release.
            if (s.onUi) consumed_.insert(t.id);
        }
        if (t.phase == Touch::Phase::Ended && primaryId_ == t.id) primaryReleased_ = true;
        touchHovers_.push_back({t.id, p, std::nullopt});
    }

    // Forget pointers that were released, or that vanished without a release.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == it->first; });
        if (it->second.down && !present) {
            if (UiInteractive* pressed = it->second.pressTarget.get())
                dispatch(*pressed, "pointerCancel", [](UiInteractive& t) { t.pointerCancel(); });
            // The drag target is told separately only when it differs from the press target, so
            // that one element doesn't get two cancels.
            if (UiInteractive* d = it->second.dragTarget.get(); d && it->second.dragging && d != it->second.pressTarget.get())
                dispatch(*d, "pointerCancel", [](UiInteractive& t) { t.pointerCancel(); });
            it->second.down = false;
        }
        it = it->second.down ? std::next(it) : pointers_.erase(it);
    }
    mouseHover_ = {0, toUiPoint(in.pointerPosition()), std::nullopt};
}

// Keyboard and gamepad focus ------------------------------------------------------------------

std::vector<Selectable*> UiModule::focusCandidates() const {
    const std::vector<Canvas*> canvases = rootCanvases();
    const glm::vec2 screen = screenSize();
    // Goes from the top canvas down and stops at the first with anything reachable, so an open
    // panel keeps the focus from the canvases beneath it. A canvas that is not navigable is
    // skipped.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& c = **it;
        if (!c.navigable || !c.isScreenSpace()) continue;
        std::vector<Selectable*> all, reachable;
        collectSelectables(c.object(), all);
        for (Selectable* s : all) {
            const glm::vec2 p = centreOf(*s);
            // The centre must hit the element itself, so one hidden under another element or
            // clipped away is left out.
            if (onScreen(p, screen) && raycastUi(p).handler == s) reachable.push_back(s);
            // A card scrolled out of its view counts while the view can be seen: taking the
            // focus brings it in.
            else if (ScrollSnap* view = scrollViewAround(*s); view && seenOnScreen(*view, c)) reachable.push_back(s);
        }
        if (!reachable.empty()) return reachable;
    }
    return {};
}

bool UiModule::seenOnScreen(const ScrollSnap& view, const Canvas& canvas) const {
    const RectTransform* rt = view.rectTransform();
    if (!rt) return false;
    const auto corners = rt->worldCorners();
    // Corners 0 and 2 are taken as opposite ones, so their average is the middle of the view.
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    if (!onScreen(centre, screenSize())) return false;
    // Covered when what lies on top there belongs to another canvas.
    const Hit hit = raycastUi(centre);
    return !hit.object || hit.object == &canvas.object() || hit.object->isDescendantOf(&canvas.object());
}

void UiModule::navigate() {
    const std::vector<Selectable*> candidates = focusCandidates();
    Selectable* current = focused_.get();
    // A focus that was hidden, disabled or covered since the last frame falls back to the first
    // candidate, or to none.
    if (std::find(candidates.begin(), candidates.end(), current) == candidates.end())
        current = candidates.empty() ? nullptr : candidates.front();
    focused_ = current;
    if (!current) return;

    const Input& in = world().input();
    static constexpr std::pair<Action, glm::ivec2> kMoves[] = {
        {Action::NavigateUp, {0, 1}},
        {Action::NavigateDown, {0, -1}},
        {Action::NavigateLeft, {-1, 0}},
        {Action::NavigateRight, {1, 0}},
    };
    for (const auto& [action, direction] : kMoves) {
        // The four directions are checked in turn, so two pressed in one frame both apply, the
        // second from wherever the first led.
        if (!actionDown(in, action)) continue;
        bool usedItself = false;
        // The element may use the direction itself, in which case the focus stays put. If navigate
        // throws, usedItself is still false and the focus moves on. The cast holds because the
        // target is `*current`, a Selectable.
        dispatch(*current, "navigate", [&](UiInteractive& t) { usedItself = static_cast<Selectable&>(t).navigate(direction); });
        if (usedItself) continue;
        if (Selectable* next = nextInDirection(candidates, *current, glm::vec2(direction))) current = next;
    }
    // A focus that comes to a card out of its scroll view's sight brings the card in, once.
    if (current != shownFocus_.get()) {
        if (ScrollSnap* view = scrollViewAround(*current)) view->scrollIntoView(current->object());
        shownFocus_ = current;
    }
    focused_ = current;
    if (actionDown(in, Action::Confirm)) dispatch(*current, "submit", [](UiInteractive& t) { static_cast<Selectable&>(t).submit(); });
}

// Frame ----------------------------------------------------------------------------------------

void UiModule::preUpdate() {
    layout();
    handled_ = false;
    processPointers();
    // A press may have opened a panel: lay it out before the focus looks for what is on screen,
    // or its elements sit where they were last (or never) laid out.
    if (handled_) layout();
    navigate();
}

void UiModule::lateUpdate() {
    // Laid out again so that changes made since preUpdate are drawn this frame. The lists are
    // marked stale before the headless return, so drawLists() can still build them when asked.
    layout();
    listsCurrent_ = false;
    if (!rendererDraws(world())) return;  // headless: nothing is drawn, so nothing is built
    buildLists();
    for (auto& d : lists_) submitToRenderer(world(), d.list);
}

const std::vector<UiModule::CanvasDrawList>& UiModule::drawLists() const {
    if (!listsCurrent_) buildLists();
    return lists_;
}

void UiModule::buildLists() const {
    // Set before the work, so a call to drawLists() from within a graphic's buildMesh returns the
    // lists as they stand and doesn't start building again.
    listsCurrent_ = true;
    const std::vector<Canvas*> canvases = rootCanvases();
    // Existing entries are kept and refilled, which is why each list has to be cleared before use.
    lists_.resize(canvases.size());
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas& c = *canvases[i];
        CanvasDrawList& d = lists_[i];
        d.canvas = &c;
        d.list.clear();
        d.list.worldSpace = !c.isScreenSpace();
        d.list.sortOrder = c.sortOrder;
        const glm::mat4 canvasToWorld = c.transform().localToWorld();
        d.list.transform = c.isScreenSpace() ? glm::mat4(1.f) : canvasToWorld;
        // Screen canvases are built straight in pixels with an identity transform. For world
        // canvases the inverse takes the canvas's placement out and the list's transform puts it
        // back: with the canvas at x = 5, an element at world x = 7 is listed at 2.
        BuildContext b{world(), d.list, c.isScreenSpace() ? flipY(screenSize().y) : glm::inverse(canvasToWorld),
                       c.isScreenSpace() ? 1.f : c.scaleFactor()};
        buildObject(b, c.object(), 1.f, std::nullopt);
    }
}

// Builds the lists first if they are stale. Gives null for a canvas that isn't an active root,
// since a nested canvas is drawn into its root's list.
const DrawList2D* UiModule::drawListOf(const Canvas& canvas) const {
    for (auto& d : drawLists())
        if (d.canvas.get() == &canvas) return &d.list;
    return nullptr;
}

void UiModule::onSceneUnloading(Scene&) {
    pointers_.clear();
    consumed_.clear();
    touchHovers_.clear();
    mouseHover_ = {};
    selected_.reset();
    focused_.reset();
    shownFocus_.reset();
    lists_.clear();
    // Marking the empty lists as current keeps drawLists() from rebuilding them out of the scene
    // that is going away; the next lateUpdate marks them stale again. Clearing laidOut_ forces the
    // next layout to be a full one.
    listsCurrent_ = true;
    laidOut_.reset();
    partLayouts_.clear();
}

BW_REGISTER_MODULE(UiModule, 50);

}  // namespace eng

/*
 * Lays panels in a row and scrolls them through one number, offset_, the point of the row shown at
 * the content's centre; panel 0 is centred at 0. Drags write it directly, a snap eases it towards
 * target_ in onUpdate(), jumps set it at once, and layoutParts() turns it into panel positions.
 * Adding or removing a panel shifts the indices, so centred_ and target_ are looked up again by
 * object and the view is held steady on a nearby panel. onPanelCentred is raised only when a snap
 * settles.
 */
#include "engine/ui/scroll_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// Also the slack used when testing whether a panel is in view and which panel lies beyond the
// current offset.
constexpr float kSettleDistance = 0.5f;    // canvas units
constexpr float kSettleSpeed = 10.f;       // canvas units per second
constexpr double kStaleDragSeconds = 0.1;  // a finger held still this long before release flicks nothing
constexpr float kOverscroll = 0.35f;       // how far the row follows a drag past its ends

// sizeDelta equals the real width only while the anchors coincide, which centreAnchors() sees to.
// A panel without a RectTransform counts as 0 wide.
float panelWidth(const Object* p) {
    auto* rt = p ? p->getComponent<RectTransform>() : nullptr;
    return rt ? rt->sizeDelta().x : 0.f;
}

// Panels are laid out from the content's centre, whatever anchors they came with.
void centreAnchors(RectTransform& rt) {
    const glm::vec2 centre{0.5f};
    if (rt.anchorMin() == centre && rt.anchorMax() == centre) return;
    // Read before the anchors change, because a stretched size depends on them: sizeDelta -20
    // across a 400-wide parent is 380, and that becomes the new sizeDelta.
    const glm::vec2 size = rt.rect().size;
    rt.setAnchors(centre, centre);
    rt.setSizeDelta(size);
}

}  // namespace

Object& ScrollSnap::contentObject() const {
    Object* c = content.get();
    return c ? *c : object();
}

void ScrollSnap::onCreate() {
    // Panels added while the view sat under an inactive parent are already listed.
    auto listed = [this](const Object* o) {
        for (auto& r : panels_)
            if (r.get() == o) return true;
        return false;
    };
    for (auto& child : contentObject().children())
        if (auto* rt = child->getComponent<RectTransform>(); rt && !listed(child.get())) {
            centreAnchors(*rt);
            panels_.push_back(child.get());
        }
    if (!panels_.empty()) jumpToPanel(startingPanel);
}

std::vector<Object*> ScrollSnap::panels() const {
    std::vector<Object*> out;
    for (auto& r : panels_)
        if (Object* p = r.get(); p && !p->isDestroying()) out.push_back(p);
    return out;
}

int ScrollSnap::panelCount() const { return static_cast<int>(panels().size()); }

// Adds up half widths and gaps from panel 0, so panels may differ in width: widths 200 and 100
// with spacing 20 put panel 1 at 170. Widths are read afresh, so resizing a panel moves those
// after it. An index past the end gives the last centre.
float ScrollSnap::panelCentre(int index) const {
    float x = 0.f;
    for (int k = 0; k < index && k + 1 < static_cast<int>(panels_.size()); ++k)
        x += panelWidth(panels_[k].get()) * 0.5f + spacing + panelWidth(panels_[k + 1].get()) * 0.5f;
    return x;
}

int ScrollSnap::nearestIndex(float position) const {
    int best = -1;
    float bestDistance = 0.f;
    for (int k = 0; k < static_cast<int>(panels_.size()); ++k) {
        const float d = std::fabs(panelCentre(k) - position);
        // The strict comparison gives a tie to the earlier panel; an empty row returns -1.
        if (best < 0 || d < bestDistance) best = k, bestDistance = d;
    }
    return best;
}

// While dragging the answer follows the finger, during a snap it is already the destination, and
// at rest it is the last settled panel.
int ScrollSnap::centredIndex() const {
    if (panels_.empty()) return -1;
    if (dragging_) return nearestIndex(offset_);
    if (snapping_) return target_;
    return std::clamp(centred_, 0, static_cast<int>(panels_.size()) - 1);
}

void ScrollSnap::prune() {
    const size_t before = panels_.size();
    // Drops panels destroyed from outside, so the index loops that follow do not meet them. If any
    // went, the row snaps to a remaining panel.
    std::erase_if(panels_, [](const Ref<Object>& r) { return !r || r->isDestroying(); });
    if (panels_.size() == before) return;
    if (panels_.empty()) {
        centred_ = target_ = -1;
        snapping_ = false;
        return;
    }
    snapTo(std::min(std::max(centred_, 0), static_cast<int>(panels_.size()) - 1));
}

void ScrollSnap::restoreCentred(Object* keep, float displacement) {
    for (int k = 0; k < static_cast<int>(panels_.size()); ++k)
        if (panels_[k].get() == keep) {
            const float before = offset_;
            offset_ = panelCentre(k) + displacement;
            // The drag's starting point shifts by the same amount, so a drag in progress carries
            // on without a jump.
            dragStartOffset_ += offset_ - before;
            return;
        }
}

Object* ScrollSnap::addPanelAtFront(const Object& source) { return insertPanel(0, source); }
Object* ScrollSnap::addPanelAtBack(const Object& source) { return insertPanel(static_cast<int>(panels_.size()), source); }

Object* ScrollSnap::insertPanel(int index, const Object& source) {
    prune();
    index = std::clamp(index, 0, static_cast<int>(panels_.size()));
    Object* centredObj = centred_ >= 0 && centred_ < static_cast<int>(panels_.size()) ? panels_[centred_].get() : nullptr;
    Object* targetObj = snapping_ && target_ >= 0 ? panels_[target_].get() : nullptr;
    const int nearest = nearestIndex(offset_);
    Object* keep = nearest >= 0 ? panels_[nearest].get() : nullptr;
    // Taken before the insert, while the old centres hold. With 200-wide panels and spacing 20,
    // offset 230 is 10 past panel 1; after an insert at the front that panel is centred at 440 and
    // the offset becomes 450.
    const float displacement = keep ? offset_ - panelCentre(nearest) : 0.f;

    Object* panel = scene().instantiate(source, &contentObject());
    if (auto* rt = panel->getComponent<RectTransform>()) centreAnchors(*rt);
    panels_.insert(panels_.begin() + index, Ref<Object>(panel));

    if (panels_.size() == 1) {
        // The first panel has no neighbour to hold the view against, so it is simply centred.
        jumpToPanel(0);
    } else {
        restoreCentred(keep, displacement);
        for (int k = 0; k < static_cast<int>(panels_.size()); ++k) {
            if (panels_[k].get() == centredObj) centred_ = k;
            if (panels_[k].get() == targetObj) target_ = k;
        }
    }
    layoutParts();
    return panel;
}

bool ScrollSnap::removePanelAt(int index) {
    prune();
    if (index < 0 || index >= static_cast<int>(panels_.size())) return false;
    Object* removed = panels_[index].get();
    // Asked before the erase, since it depends on the current indices and on any drag or snap
    // under way.
    const bool wasCentred = centredIndex() == index;
    Object* centredObj = centred_ >= 0 && centred_ < static_cast<int>(panels_.size()) ? panels_[centred_].get() : nullptr;
    Object* targetObj = snapping_ && target_ >= 0 ? panels_[target_].get() : nullptr;
    // The view stays put relative to the nearest panel that remains.
    Object* keep = nullptr;
    float displacement = 0.f, best = 0.f;
    for (int k = 0; k < static_cast<int>(panels_.size()); ++k) {
        if (k == index) continue;
        const float d = offset_ - panelCentre(k);
        if (!keep || std::fabs(d) < best) keep = panels_[k].get(), displacement = d, best = std::fabs(d);
    }

    panels_.erase(panels_.begin() + index);
    removed->setActive(false);
    removed->destroy();

    if (panels_.empty()) {
        centred_ = target_ = -1;
        snapping_ = false;
        offset_ = 0.f;
        return true;
    }
    restoreCentred(keep, displacement);
    if (wasCentred) {
        // The panel that slid into the gap takes over, or the new last one when the end was
        // removed.
        snapTo(std::min(index, static_cast<int>(panels_.size()) - 1));
    } else {
        for (int k = 0; k < static_cast<int>(panels_.size()); ++k) {
            if (panels_[k].get() == centredObj) centred_ = k;
            if (panels_[k].get() == targetObj) target_ = k;
        }
    }
    layoutParts();
    return true;
}

void ScrollSnap::snapTo(int index) {
    if (panels_.empty()) return;
    target_ = std::clamp(index, 0, static_cast<int>(panels_.size()) - 1);
    snapping_ = true;
}

void ScrollSnap::goToPanel(int index) {
    // Pruning can start a snap of its own, so it runs before the requested one replaces it.
    prune();
    velocity_ = 0.f;
    snapTo(index);
}

// Climbs from the object, so a button deep inside a panel finds that panel's index.
int ScrollSnap::panelIndexOf(const Object& o) const {
    for (const Object* up = &o; up; up = up->parent())
        for (int k = 0; k < static_cast<int>(panels_.size()); ++k)
            if (panels_[k].get() == up && !up->isDestroying()) return k;
    return -1;
}

bool ScrollSnap::scrollIntoView(const Object& o) {
    const int k = panelIndexOf(o);
    if (k < 0) return false;
    if (dragging_) return true;  // the finger has the view
    const RectTransform* viewRect = rectTransform();
    const float halfView = viewRect ? viewRect->rect().size.x * 0.5f : 0.f;
    // Measured from where a running snap will end, not from the passing offset.
    const float restsAt = snapping_ && target_ >= 0 ? panelCentre(target_) : offset_;
    // With 200-wide panels, spacing 20 and the view resting at 0, panel 1 reaches 320: a view 600
    // wide scrolls, one 700 wide stays.
    const float farEdge = std::fabs(panelCentre(k) - restsAt) + panelWidth(panels_[k].get()) * 0.5f;
    if (farEdge > halfView + kSettleDistance) goToPanel(k);
    return true;
}

// Moves without a glide and without raising onPanelCentred; the panels themselves follow at the
// next layoutParts().
void ScrollSnap::jumpToPanel(int index) {
    if (panels_.empty()) return;
    centred_ = target_ = std::clamp(index, 0, static_cast<int>(panels_.size()) - 1);
    offset_ = panelCentre(centred_);
    velocity_ = 0.f;
    snapping_ = false;
}

void ScrollSnap::jumpToRowCentre() {
    prune();
    if (panels_.empty()) return;
    // With an even number of equal panels the view rests between two of them, centres 0 and 220
    // giving 110, and stays there because no snap is started.
    offset_ = 0.5f * (panelCentre(0) + panelCentre(static_cast<int>(panels_.size()) - 1));
    centred_ = target_ = nearestIndex(offset_);
    velocity_ = 0.f;
    snapping_ = false;
    layoutParts();
}

void ScrollSnap::onUpdate() {
    prune();
    if (!snapping_ || dragging_) return;
    const float dt = useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    const float goal = panelCentre(target_);
    offset_ = smoothDamp(offset_, goal, velocity_, snapTime, dt);
    // Both tests are needed: a row passing the goal at speed is close to it but has not settled.
    if (std::fabs(offset_ - goal) < kSettleDistance && std::fabs(velocity_) < kSettleSpeed) {
        offset_ = goal;
        velocity_ = 0.f;
        snapping_ = false;
        centred_ = target_;
        // Raised after the snap state is cleared, so a handler that calls goToPanel() starts a new
        // snap that is not undone here.
        onPanelCentred.raise(centred_);
    }
}

void ScrollSnap::beginDrag(const PointerEvent&) {
    prune();
    dragging_ = true;
    // Follows prune(), which may itself have started a snap.
    snapping_ = false;
    dragStartOffset_ = offset_;
    dragVelocity_ = 0.f;
    lastDragTime_ = time().realtime();
}

void ScrollSnap::drag(const PointerEvent& e) {
    if (!dragging_ || panels_.empty()) return;
    // Measured from the press each time, so the overscroll damping below does not build up over
    // successive events. Moving the finger right lowers the offset.
    const float moved = toLocal(e.position).x - toLocal(e.pressPosition).x;
    float next = dragStartOffset_ - moved;
    const float lo = 0.f, hi = panelCentre(static_cast<int>(panels_.size()) - 1);
    // Past an end the row follows at 0.35 of the pull: a raw offset of -100 becomes -35.
    if (next < lo) next = lo - (lo - next) * kOverscroll;
    if (next > hi) next = hi + (next - hi) * kOverscroll;
    const float dt = time().unscaledDeltaTime();
    // Blends the newest speed with the previous estimate to smooth out uneven moves. It needs the
    // old offset_, so it comes before the assignment, and a zero time step is skipped to avoid
    // dividing by it.
    if (dt > 0.f) dragVelocity_ = 0.7f * (next - offset_) / dt + 0.3f * dragVelocity_;
    offset_ = next;
    lastDragTime_ = time().realtime();
}

void ScrollSnap::endDrag(const PointerEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    if (panels_.empty()) {
        onDragEnded.raise();
        return;
    }
    if (time().realtime() - lastDragTime_ > kStaleDragSeconds) dragVelocity_ = 0.f;
    int target = nearestIndex(offset_);
    if (std::fabs(dragVelocity_) > flickSpeed) {
        // Move on to the next panel in the flick's direction, not back to the one just left.
        const int n = static_cast<int>(panels_.size());
        if (dragVelocity_ > 0.f) {
            for (int k = 0; k < n; ++k)
                if (panelCentre(k) > offset_ + kSettleDistance) {
                    target = k;
                    break;
                }
        } else {
            for (int k = n - 1; k >= 0; --k)
                if (panelCentre(k) < offset_ - kSettleDistance) {
                    target = k;
                    break;
                }
        }
    }
    // The flick only chooses the panel; the snap itself starts from rest.
    velocity_ = 0.f;
    snapTo(target);
    onDragEnded.raise();
}

void ScrollSnap::layoutParts() {
    for (int k = 0; k < static_cast<int>(panels_.size()); ++k) {
        Object* p = panels_[k].get();
        auto* rt = p ? p->getComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        centreAnchors(*rt);
        const glm::vec2 size = rt->sizeDelta();
        // The anchored position places the pivot, so an off-centre pivot is compensated: a
        // 200-wide panel with pivot x 0 is put 100 further left to keep its middle on the panel
        // centre.
        const glm::vec2 pos{panelCentre(k) - offset_ + (rt->pivot().x - 0.5f) * size.x, (rt->pivot().y - 0.5f) * size.y};
        if (rt->anchoredPosition() != pos) rt->setAnchoredPosition(pos);
    }
}

BW_REGISTER_COMPONENT(ScrollSnap);

}  // namespace eng

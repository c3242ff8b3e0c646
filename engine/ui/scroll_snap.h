#pragma once
// A horizontal scroll view of panels that snaps to the panel nearest its centre when a drag ends.
// Panels are the children of `content` (the view itself by default), laid out side by side by the
// view in panels() order, centred vertically. A quick flick moves on by one panel.
//
// Snapping runs in real time by default, so the view works while the game is paused or slowed.
// onPanelCentred is raised whenever the view comes to rest on a panel after moving: after every
// drag, after goToPanel, and after the centred panel was removed.
#include <vector>

#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/ui/ui_interactive.h"

namespace eng {

class Object;
class RectTransform;

class ScrollSnap : public UiInteractive {
public:
    template <class F>
    static void declareFields(F& f) {
        UiInteractive::declareFields(f);
        f.field("content", &ScrollSnap::content);
        f.field("spacing", &ScrollSnap::spacing);
        f.field("snapTime", &ScrollSnap::snapTime);
        f.field("useUnscaledTime", &ScrollSnap::useUnscaledTime);
        f.field("flickSpeed", &ScrollSnap::flickSpeed);
        f.field("clipContent", &ScrollSnap::clipContent);
        f.field("startingPanel", &ScrollSnap::startingPanel);
    }

    Ref<Object> content;          // parent of the panels; none: this object
    float spacing = 40.f;         // canvas units between neighbouring panels
    float snapTime = 0.15f;       // seconds to settle (a critically damped spring)
    bool useUnscaledTime = true;
    float flickSpeed = 1500.f;    // canvas units per second at release that move on by one panel
    bool clipContent = true;      // panels are drawn and hit only inside the view's rectangle
    int startingPanel = 0;

    Event<> onDragEnded;
    Event<int> onPanelCentred;

    // A copy of `source` (a live object or a template root) becomes a panel. The panel that was
    // centred stays centred (its index moves up when a panel is added before it).
    Object* addPanelAtFront(const Object& source);
    Object* addPanelAtBack(const Object& source);
    Object* insertPanel(int index, const Object& source);
    // Hides the panel at once and destroys it at the end of the frame; false when out of range.
    // Removing the centred panel snaps to its neighbour.
    bool removePanelAt(int index);

    std::vector<Object*> panels() const;
    int panelCount() const;
    // The panel the view rests on, or is snapping to, or (while dragged) the nearest; -1 when empty.
    int centredIndex() const;
    void goToPanel(int index);
    void jumpToPanel(int index);  // at once, no event
    // At once and with no event, the view rests on the middle of the whole row, so a few panels
    // that fit side by side sit centred as a group. The panel nearest the middle counts as the
    // centred one; a drag snaps to a panel as ever.
    void jumpToRowCentre();

    // The panel holding `o` (the panel itself or anything under it); -1 when none does.
    int panelIndexOf(const Object& o) const;
    // For the keyboard and gamepad focus: when the panel holding `o` is not wholly inside the
    // view (where the view rests or is snapping to), snaps to centre it. False when `o` is in no
    // panel of this view.
    bool scrollIntoView(const Object& o);

    bool isDragging() const { return dragging_; }
    bool isSnapping() const { return snapping_; }
    // The content position at the view's centre, in canvas units along the panel row.
    float scrollPosition() const { return offset_; }
    float panelCentre(int index) const;

    void onCreate() override;
    void onUpdate() override;
    bool acceptsDrag() const override { return true; }
    void beginDrag(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void endDrag(const PointerEvent& e) override;
    void layoutParts() override;

private:
    Object& contentObject() const;
    void prune();
    int nearestIndex(float position) const;
    void snapTo(int index);
    // Keeps the panel `keep` where it is on screen while the row changes under it.
    void restoreCentred(Object* keep, float displacement);

    std::vector<Ref<Object>> panels_;
    float offset_ = 0.f;
    float velocity_ = 0.f;
    int target_ = -1;
    int centred_ = -1;
    bool snapping_ = false;
    bool dragging_ = false;
    float dragStartOffset_ = 0.f;
    float dragVelocity_ = 0.f;
    double lastDragTime_ = 0.0;
};

}  // namespace eng

#pragma once
// The UI's frame: in preUpdate it lays out the canvases and routes this frame's pointer input to
// the element under each pointer (top-most first, respecting canvas groups and scroll-view
// clipping); in lateUpdate it lays out again and, when a renderer draws, builds one draw list per
// root canvas and hands each to it.
//
// Layout walks the canvases only when something moved the rectangles: an element's anchors,
// pivot or size, an element or canvas coming or going, the screen or a canvas's scale
// (uiLayoutRevision, rect_transform.h). Otherwise only the interactive elements place their parts
// (a joystick's knob follows the keys every frame). Headless, no draw list is built unless one is
// asked for (drawLists, drawListOf).
//
// Input routing: a press goes to the nearest interactive element up from the hit graphic; once
// the pointer moves past dragThreshold the press can no longer click, and the nearest element
// that accepts drags (a scroll view) takes over. A release on the pressed element without such a
// move is a click. Everything runs on real time, so the UI works at time scale 0.
//
// Keyboard and gamepad: on the top-most navigable canvas (Canvas::navigable) with anything to
// focus, one button, toggle or slider has the focus (the first one, to begin with). The
// navigation actions (arrows, d-pad, stick) move it to the nearest element that way, Confirm
// (Enter, south button) presses it. Cards of a scroll view count while the view is in sight,
// even scrolled out of it: the focus coming to one scrolls it into view.
//
// Gameplay reads consumedThisFrame() (or isPointerOverUI()) so that a press on UI is never also
// a tap in the world.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/module.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_interactive.h"

namespace eng {

class Button;
class Canvas;
class ScrollSnap;

class UiModule : public Module {
public:
    inline static const glm::vec2 kDefaultScreenSize{1280.f, 720.f};
    static constexpr int kPrimaryPointer = -1;

    float dragThreshold = 10.f;  // screen pixels

    // Every button's click, after the button's own calls (the click sound listens here).
    Event<Button&> onButtonClick;

    // Screen ----------------------------------------------------------------------------------
    // The override, else the renderer's framebuffer, else the window size from input, else 1280x720.
    glm::vec2 screenSize() const;
    void setScreenSize(glm::vec2 size);  // (0, 0): follow the screen again
    // Input's window pixels (origin top-left) to UI space (screen pixels, origin bottom-left, y up).
    glm::vec2 toUiPoint(glm::vec2 screenPixel) const;

    // Pointers ----------------------------------------------------------------------------------
    // Pointer ids as in Input::touches(); kPrimaryPointer is the primary pointer (or the hovering mouse).
    bool isPointerOverUI(int pointerId = kPrimaryPointer) const;
    // The pointer is down (or was released) this frame and its press landed on UI.
    bool consumedThisFrame(int pointerId = kPrimaryPointer) const;
    // The interactive element last pressed; a press elsewhere (UI or not) clears it.
    UiInteractive* selected() const { return selected_.get(); }
    void setSelected(UiInteractive* element) { selected_ = element; }

    struct Hit {
        Object* object = nullptr;           // the top-most element under the point
        UiInteractive* handler = nullptr;   // the interactive element that takes its presses
        Canvas* canvas = nullptr;
    };
    // Screen pixels, origin top-left, as Input reports them.
    Hit raycast(glm::vec2 screenPixel) const;

    // Keyboard and gamepad focus ---------------------------------------------------------------
    Selectable* focused() const { return focused_.get(); }
    // What the focus may go to now, in hierarchy order: the interactive buttons, toggles and
    // sliders of the top-most navigable screen canvas that has any, whose centre is on screen and
    // not covered (a press there would reach them), or that sit in a panel of a scroll view whose
    // centre is on screen and not covered by another canvas.
    std::vector<Selectable*> focusCandidates() const;

    // Layout and drawing -----------------------------------------------------------------------
    void layout();
    struct CanvasDrawList {
        Ref<Canvas> canvas;
        DrawList2D list;
    };
    // In draw order: built in the last lateUpdate when a renderer draws, else built now from
    // the current layout.
    const std::vector<CanvasDrawList>& drawLists() const;
    const DrawList2D* drawListOf(const Canvas& canvas) const;
    // Root canvases in draw order (sortOrder, then creation).
    std::vector<Canvas*> rootCanvases() const;

    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);

    void preUpdate() override;
    void lateUpdate() override;
    void onSceneUnloading(Scene&) override;

private:
    struct PointerState {
        bool down = false;
        bool onUi = false;
        bool dragging = false;
        bool clickEligible = true;
        glm::vec2 pressPosition{0.f};
        glm::vec2 lastPosition{0.f};
        Ref<UiInteractive> pressTarget;
        Ref<UiInteractive> dragTarget;
    };

    Hit raycastUi(glm::vec2 uiPoint) const;
    void rootCanvasesInto(std::vector<Canvas*>& out) const;
    UiInteractive* dragTargetFor(Object* hit) const;
    void processPointers();
    void press(int id, glm::vec2 uiPoint);
    void move(int id, PointerState& s, glm::vec2 uiPoint);
    void release(int id, PointerState& s, glm::vec2 uiPoint);
    template <class F>
    void dispatch(UiInteractive& target, const char* what, F&& f);
    void buildLists() const;
    void navigate();
    bool seenOnScreen(const ScrollSnap& view, const Canvas& canvas) const;
    // What a layout depends on beyond the elements themselves: the canvases and their rectangles.
    struct LayoutKey {
        std::uint64_t revision = 0;
        std::vector<std::pair<const Canvas*, UiRect>> canvases;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    LayoutKey currentLayoutKey() const;
    static LayoutKey layoutKeyOf(const std::vector<Canvas*>& canvases);
    static bool sameLayoutKey(const LayoutKey& key, const std::vector<Canvas*>& canvases);

    std::vector<Ref<Canvas>> canvases_;
    mutable std::vector<Canvas*> hitRoots_;  // raycastUi's roots, kept for their memory
    mutable std::vector<CanvasDrawList> lists_;
    mutable bool listsCurrent_ = false;
    std::optional<LayoutKey> laidOut_;             // what the last full layout saw
    std::vector<Ref<UiInteractive>> partLayouts_;  // the elements that full layout placed parts of
    std::map<int, PointerState> pointers_;
    std::set<int> consumed_;
    // Where each pointer was at this frame's pointer pass. isPointerOverUI() hit-tests one only
    // when asked, and once a frame: gameplay rarely asks, and a hit test walks every screen canvas.
    struct Hover {
        int id = 0;
        glm::vec2 point{0.f};
        mutable std::optional<bool> over;
    };
    std::vector<Hover> touchHovers_;
    Hover mouseHover_;
    bool hovered(const Hover& h) const;
    std::optional<int> primaryId_;
    bool primaryReleased_ = false;
    Ref<UiInteractive> selected_;
    Ref<Selectable> focused_;
    Ref<Selectable> shownFocus_;  // the focus last brought into its scroll view's sight
    glm::vec2 screenOverride_{0.f};
    bool handled_ = false;  // an element was handed a pointer event this frame
};

}  // namespace eng

#pragma once
// The rectangle of a UI element, laid out from its parent's rectangle by anchors, pivot and size.
//
// UI space is y-up. On a screen canvas one unit of world space is one screen pixel, counted from
// the bottom-left corner, so transform().position() of an element is where it sits on screen.
// Anchors (0,0) are the parent's bottom-left corner, (1,1) its top-right.
//
// The transform's local position is the pivot's place in the parent's rectangle:
// anchor reference point + anchoredPosition. Moving the transform (a tween, a script) moves the
// anchored position with it; resizing the parent keeps the anchored position.
#include <array>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace eng {

struct UiRect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 centre() const { return min + size * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class Canvas;

// Moves on whenever an element's rectangle may have changed in a way that moves other elements
// (its anchors, pivot or size, an element coming or going): the UI module lays out again only then.
// One count for the process, so a change in any world only costs a spare layout elsewhere.
std::uint64_t uiLayoutRevision();
void markUiLayoutChanged();

class RectTransform : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("anchorMin", &RectTransform::anchorMin_);
        f.field("anchorMax", &RectTransform::anchorMax_);
        f.field("pivot", &RectTransform::pivot_);
        f.field("sizeDelta", &RectTransform::sizeDelta_);
        f.field("anchoredPosition", &RectTransform::anchoredPosition_);
    }

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 a);
    void setAnchorMax(glm::vec2 a);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setPivot(glm::vec2 p);
    void setSizeDelta(glm::vec2 s);

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);

    // Moves the element so its pivot lands on a world (UI pixel) point, keeping its anchors.
    void setPivotWorldPosition(glm::vec2 worldPoint);

    // Sets the rectangle's size along one axis (0 = x, 1 = y) whatever the anchors are.
    void setSize(int axis, float size);
    void setSize(glm::vec2 size);

    // The rectangle in local space: the pivot is the origin.
    UiRect rect() const;
    // The rectangle this element would have inside a given parent rectangle.
    UiRect rectIn(const UiRect& parent) const;
    // The rectangle this one is laid out in (the parent's, in the parent's local space); empty
    // when this element is a layout root (a canvas, or an element with no UI parent).
    std::optional<UiRect> parentRect() const;

    // World-space corners: bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec3, 4> worldCorners() const;
    // A world (on screen canvases: UI pixel) point in local space.
    glm::vec2 worldToLocal(glm::vec2 worldPoint) const;
    bool containsWorldPoint(glm::vec2 worldPoint) const;

    // The canvas that draws this element (the root canvas above it), or null.
    Canvas* canvas() const;

    // Layout: places the transform for the given parent rectangle. Called top-down by the UI
    // module when the layout changed; setters call it at once so reads stay consistent within a
    // frame.
    void applyLayout(const UiRect& parent);

    void onEnable() override { markUiLayoutChanged(); }
    void onDisable() override { markUiLayoutChanged(); }

private:
    glm::vec2 referencePoint(const UiRect& parent) const;
    // Folds a move of the transform made since the last layout into anchoredPosition.
    void pull() const;
    void push();
    // push(), and a new layout for the elements below when the rectangle's shape changed.
    void pushShape(const UiRect& before);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.f, 100.f};
    mutable glm::vec2 anchoredPosition_{0.f};

    // What the last layout wrote, to tell an outside move from our own.
    mutable bool synced_ = false;
    mutable glm::vec2 written_{0.f};
    glm::vec2 reference_{0.f};
};

}  // namespace eng

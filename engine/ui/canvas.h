#pragma once
// A canvas: the root of a tree of UI elements, drawn as one 2D draw list.
//
// Screen canvases fill the screen. With ScaleWithScreenSize one canvas unit is
// screen / referenceResolution pixels, blending the width and height ratios by `match`
// (0 = follow width, 1 = follow height, geometrically in between). The canvas drives its own
// transform so that world units below it are screen pixels (origin bottom-left, y up).
//
// World canvases sit in the scene like any object: their rectangle is their RectTransform's
// size (or referenceResolution without one) around the pivot, in the canvas's local units, and
// the object's transform places and scales it in the world. They draw from both sides and take
// no pointer input.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/reflect/fields.h"
#include "engine/ui/rect_transform.h"

namespace eng {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
BW_ENUM_NAMES(CanvasRenderMode, "ScreenSpace", "WorldSpace")

// FitToScreen: one canvas unit is the smaller of the two ratios, so the whole reference layout
// stays on the screen whatever its shape (a HUD laid out for landscape on an upright phone).
enum class CanvasScaleMode { ScaleWithScreenSize, ConstantPixelSize, FitToScreen };
BW_ENUM_NAMES(CanvasScaleMode, "ScaleWithScreenSize", "ConstantPixelSize", "FitToScreen")

class Canvas : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("renderMode", &Canvas::renderMode);
        f.field("scaleMode", &Canvas::scaleMode);
        f.field("referenceResolution", &Canvas::referenceResolution);
        f.field("match", &Canvas::match);
        f.field("scaleFactor", &Canvas::constantScaleFactor);
        f.field("sortOrder", &Canvas::sortOrder);
        f.field("pixelsPerUnit", &Canvas::pixelsPerUnit);
        f.field("navigable", &Canvas::navigable);
    }

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.f, 1080.f};
    float match = 0.5f;
    float constantScaleFactor = 1.f;  // ConstantPixelSize: pixels per canvas unit
    int sortOrder = 0;                // screen canvases draw (and take input) in increasing order
    float pixelsPerUnit = 1.f;        // world canvases: texture pixels per canvas unit for text
    // A menu, a panel or cards: the keyboard and the gamepad move a focus between its buttons,
    // toggles and sliders while it is the top-most such canvas with anything to focus.
    bool navigable = false;

    bool isScreenSpace() const { return renderMode == CanvasRenderMode::ScreenSpace; }
    // No enabled canvas above it: it draws its own list. Nested canvases draw within their root's.
    bool isRootCanvas() const;
    Canvas* rootCanvas();

    // Screen: pixels per canvas unit. World: pixelsPerUnit.
    float scaleFactor() const;
    // Screen: the screen size in pixels. World: the canvas size times pixelsPerUnit.
    glm::vec2 pixelSize() const;
    // In canvas units.
    glm::vec2 size() const { return rect().size; }
    // In the canvas's local space (centred on its pivot).
    UiRect rect() const;

    // Screen canvases: moves the transform so world units are screen pixels.
    void placeOnScreen();
    uint64_t creationOrder() const { return creationOrder_; }

    Canvas();
    ~Canvas() override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    glm::vec2 screenSize() const;
    float scaleFactorFor(glm::vec2 screen) const;  // screen: what screenSize() gives now
    uint64_t creationOrder_ = 0;
    // isRootCanvas() is asked many times a frame; the answer holds until a canvas is made,
    // enabled, disabled or destroyed somewhere, or this object or one above it gets a new parent.
    mutable uint64_t rootSeenRevision_ = 0;
    mutable uint32_t rootSeenLineage_ = 0;
    mutable bool root_ = true;
    // The screen scale of the last screen size and fields it was worked out for: the layout and
    // every hit test ask for it, and the logarithms cost more than the comparison.
    struct ScaleSeen {
        glm::vec2 screen{-1.f}, reference{0.f};
        float match = 0.f;
        CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
        float factor = 1.f;
    };
    mutable ScaleSeen scaleSeen_;
    // What placeOnScreen last saw once it had placed the canvas.
    struct PlacementSeen {
        glm::vec2 screen{0.f};
        float scale = 0.f;
        uint32_t stamp = 0;  // the transform's, after placing
        bool operator==(const PlacementSeen&) const = default;
    };
    std::optional<PlacementSeen> placed_;
};

}  // namespace eng

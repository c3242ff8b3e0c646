/*
 * Works out whether a canvas is the root of its hierarchy, how many pixels one of its units
 * covers, and where a screen-space root sits. Root status, scale and placement are each cached
 * beside the inputs they came from and recomputed when those differ. Enabling or disabling a
 * canvas registers it with the UiModule and moves a shared revision on, which makes every canvas
 * check its root status again.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/ui_module.h"

namespace eng {

namespace {
uint64_t nextCanvasOrder = 0;
uint64_t canvasRevision = 1;  // moves on when any canvas is enabled or disabled
}

// Creation and destruction count too, since a canvas appearing or going above another changes
// which one is the root.
Canvas::Canvas() { ++canvasRevision; }
Canvas::~Canvas() { ++canvasRevision; }

bool Canvas::isRootCanvas() const {
    const uint32_t lineage = transform().lineageStamp();
    if (rootSeenRevision_ == canvasRevision && rootSeenLineage_ == lineage) return root_;
    root_ = true;
    for (const Object* o = object().parent(); o && root_; o = o->parent())
        if (auto* c = o->getComponent<Canvas>(); c && c->enabled()) root_ = false;
    rootSeenRevision_ = canvasRevision;
    rootSeenLineage_ = lineage;
    return root_;
}

// Walks all the way up and keeps the last enabled canvas found, so the topmost wins; with none
// above, it returns this one.
Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    for (const Object* o = object().parent(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

glm::vec2 Canvas::screenSize() const {
    if (object().scene())
        if (auto* ui = world().module<UiModule>()) return ui->screenSize();
    return UiModule::kDefaultScreenSize;
}

// Outside screen space the size is not used, so zero will do.
float Canvas::scaleFactor() const { return scaleFactorFor(isScreenSpace() ? screenSize() : glm::vec2(0.f)); }

float Canvas::scaleFactorFor(glm::vec2 screen) const {
    if (!isScreenSpace()) return pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
    ScaleSeen& seen = scaleSeen_;
    if (seen.screen == screen && seen.reference == referenceResolution && seen.match == match && seen.mode == scaleMode)
        return seen.factor;
    // At least 1 on each axis, to keep the divisions below from dividing by zero.
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.f));
    float factor;
    if (scaleMode == CanvasScaleMode::FitToScreen) {
        // The smaller ratio, so the whole reference area fits on both axes.
        factor = std::min(screen.x / ref.x, screen.y / ref.y);
    } else {
        const float logWidth = std::log2(screen.x / ref.x);
        const float logHeight = std::log2(screen.y / ref.y);
        const float m = std::clamp(match, 0.f, 1.f);
        // Blends in log space, so doubling one axis and halving the other cancel out at 0.5. For a
        // 1000x1000 reference on a 2000x8000 screen the logs are 1 and 3; a match of 0.5 gives 2,
        // so the factor is 4.
        factor = std::exp2(logWidth + (logHeight - logWidth) * m);
    }
    seen = {screen, referenceResolution, match, scaleMode, factor};
    return factor;
}

glm::vec2 Canvas::pixelSize() const { return isScreenSpace() && isRootCanvas() ? screenSize() : size() * scaleFactor(); }

UiRect Canvas::rect() const {
    const bool root = isRootCanvas();
    if (root && isScreenSpace()) {
        const glm::vec2 screen = screenSize();
        // In canvas units: 2000x8000 pixels at a factor of 4 is 500x2000, centred on the origin.
        const glm::vec2 size = screen / scaleFactorFor(screen);
        return {-size * 0.5f, size};
    }
    auto* rt = object().getComponent<RectTransform>();
    if (!root && rt) return rt->rect();
    if (rt) return {-rt->pivot() * rt->sizeDelta(), rt->sizeDelta()};
    return {-referenceResolution * 0.5f, referenceResolution};
}

void Canvas::placeOnScreen() {
    if (!isScreenSpace() || !isRootCanvas()) return;
    const glm::vec2 screen = screenSize();
    const float s = scaleFactorFor(screen);
    Transform& t = transform();
    // Placed already for this screen and scale, and the transform has not moved since (its
    // stamp moves on with any edit of it or above it, and with a new parent): the checks below
    // would find everything in place.
    PlacementSeen now{screen, s, t.changeStamp()};
    if (placed_ && *placed_ == now) return;
    const glm::vec3 position{screen.x * 0.5f, screen.y * 0.5f, 0.f};
    if (t.position() != position) t.setPosition(position);
    if (t.rotation() != glm::quat(1.f, 0.f, 0.f, 0.f)) t.setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    glm::vec3 parentScale{1.f};
    // Divided out so the world scale comes to s: under a parent scaled by 2, an s of 4 needs a
    // local scale of 2. The floor avoids dividing by zero.
    if (Object* p = object().parent()) parentScale = glm::max(p->transform().lossyScale(), glm::vec3(1e-6f));
    const glm::vec3 scale = glm::vec3(s, s, 1.f) / parentScale;
    if (t.localScale() != scale) t.setLocalScale(scale);
    // Read again because the setters above move the stamp; keeping the old one would make the next
    // call redo the placement.
    now.stamp = t.changeStamp();
    placed_ = now;
}

void Canvas::onCreate() { creationOrder_ = ++nextCanvasOrder; }

void Canvas::onEnable() {
    ++canvasRevision;
    if (auto* ui = world().module<UiModule>()) ui->addCanvas(this);
}

void Canvas::onDisable() {
    ++canvasRevision;
    if (auto* ui = world().module<UiModule>()) ui->removeCanvas(this);
}

BW_REGISTER_COMPONENT(Canvas);

}  // namespace eng

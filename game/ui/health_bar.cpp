/*
 * Moves a fill image towards the health fraction reported by one IHealthable and, off screen-space
 * canvases, turns the bar to match the camera. The source is set beforehand, found among the
 * parents in onCreate, or changed later by Follow. The subscription to HealthChanged exists only
 * while the bar is active and enabled, a rule that onEnable, onDisable and Follow keep between
 * them. Each report restarts the ChangeFilling sequence, which does the visible movement.
 */
#include "game/ui/health_bar.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/reflect/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(HealthBar);

namespace {

eng::Camera* MainCamera(eng::World& world) {
    eng::Renderer* renderer = world.module<eng::Renderer>();
    return renderer ? renderer->mainCamera() : nullptr;
}

// Starts at the object itself and climbs, so the nearest match wins. Components already being
// destroyed are passed over.
IHealthable* HealthableInParents(const eng::Object& start) {
    for (const eng::Object* o = &start; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* healthable = dynamic_cast<IHealthable*>(c.get()); healthable && !c->isDestroying()) return healthable;
    return nullptr;
}

bool IsOnScreenCanvas(const eng::Object& o) {
    eng::Canvas* canvas = o.getComponentInParent<eng::Canvas>();
    if (!canvas) return false;
    // The root canvas decides, since a nested canvas is drawn as part of it.
    eng::Canvas* root = canvas->rootCanvas();
    return (root ? root : canvas)->isScreenSpace();
}

}  // namespace

void HealthBar::onCreate() {
    _camera = MainCamera(world());
    _canvas = getComponent<eng::Canvas>();
    // A source that is already set is kept; the parents are searched only without one.
    if (!_healthable) _healthable = HealthableInParents(object());
    ShowFor(1.f);
}

// Both ends are hidden: 1 and 0 switch the canvas off, 0.4 switches it on. Only the canvas is
// switched, so the component stays enabled and keeps receiving health reports.
void HealthBar::ShowFor(float fraction) {
    if (!_onlyWhenHurt) return;
    if (eng::Canvas* canvas = _canvas.get()) canvas->setEnabled(fraction > 0.f && fraction < 1.f);
}

void HealthBar::onEnable() {
    if (IHealthable* healthable = _healthable.get()) healthable->HealthChanged.add(this, &HealthBar::OnHealthChanged);
}

void HealthBar::onDisable() {
    if (IHealthable* healthable = _healthable.get()) healthable->HealthChanged.remove(this, &HealthBar::OnHealthChanged);
}

void HealthBar::Follow(IHealthable* healthable) {
    // Following the same source again must not add a second subscription.
    if (_healthable.get() == healthable) return;
    // An inactive bar has already unsubscribed in onDisable, and onEnable will subscribe to
    // whatever source is set by then, so only an active bar changes subscriptions here.
    if (isActiveAndEnabled())
        if (IHealthable* old = _healthable.get()) old->HealthChanged.remove(this, &HealthBar::OnHealthChanged);
    _healthable = healthable;
    if (isActiveAndEnabled() && healthable) healthable->HealthChanged.add(this, &HealthBar::OnHealthChanged);
}

void HealthBar::OnHealthChanged(float fraction) {
    // An earlier sequence still running would pull the fill towards its old fraction against the
    // new one.
    _healthChanged.stop();
    ShowFor(fraction);
    // A lethal hit reports 0 or less, which the fill can never reach.
    _healthChanged = startSequence(ChangeFilling(std::clamp(fraction, 0.f, 1.f)));
}

// At a _fillSpeed of 0.5, going from 1 to 0.4 takes 1.2 s. The exact comparison can end the loop
// because moveTowards stops on the target instead of passing it. The image is tested each frame,
// as it may go away during a wait.
eng::Sequence HealthBar::ChangeFilling(float fraction) {
    eng::Ref<eng::UiImage> filling = &Required(*this, _healthBarFilling, "_healthBarFilling");
    while (filling && filling->fillAmount() != fraction) {
        filling->setFillAmount(eng::moveTowards(filling->fillAmount(), fraction, _fillSpeed * time().deltaTime()));
        co_await eng::wait::nextFrame();
    }
}

void HealthBar::onLateUpdate() {
    if (_onlyWhenHurt && _canvas && !_canvas->enabled()) return;  // hidden: nobody sees which way it faces
    // Looked up again each frame until there is one, for a main camera that appears after the bar.
    if (!_camera) _camera = MainCamera(world());
    eng::Camera* camera = _camera.get();
    if (!camera || IsOnScreenCanvas(object())) return;
    const eng::Transform& view = camera->transform();
    // Takes the camera's orientation instead of aiming at its position, so bars across the view
    // stay parallel to the screen and to each other.
    transform().setRotation(eng::lookRotation(-view.forward(), view.up()));
}

void HealthBar::CheckContent(eng::ContentCheck& check) const {
    if (!_healthBarFilling) check.error("_healthBarFilling is not set");
    if (_fillSpeed <= 0.f) check.error("_fillSpeed must be above 0, or the bar never moves");
}

}  // namespace bw

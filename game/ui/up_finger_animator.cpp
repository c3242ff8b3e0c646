/*
 * Runs two endless tweens on one image, a rise and a swell, restarted together from the rest pose
 * on each enable.
 */
#include "game/ui/up_finger_animator.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_kinds.h"
#include "engine/ui/ui_image.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(UpFingerAnimator);

void UpFingerAnimator::onCreate() {
    if (const eng::UiImage* finger = _fingerImage.get()) {
        _restLocalPosition = finger->transform().localPosition();
        _restLocalScale = finger->transform().localScale();
    }
}

void UpFingerAnimator::onEnable() {
    eng::Object& finger = Required(*this, _fingerImage, "_fingerImage").object();
    // Old tweens go first, or they could overwrite the restored pose.
    if (_rise.isRunning()) _rise.kill();
    if (_swell.isRunning()) _swell.kill();
    finger.transform().setLocalPosition(_restLocalPosition);
    finger.transform().setLocalScale(_restLocalScale);
    // Read after the reset, so the height never builds up: from y 100 with a delta of 40, it is
    // 140 every time.
    const float top = finger.transform().position().y + _yAxisDelta;
    _rise = eng::tween::moveY(finger, top, kDuration).setLoops(-1, eng::LoopType::Restart);
    _swell = eng::tween::scaleTo(finger, glm::vec3(kPeakScale), kDuration).setLoops(-1, eng::LoopType::Restart);
}

}  // namespace bw

#include "game/ui/joystick_settings.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_settings.h"

namespace bw {

BW_REGISTER_COMPONENT(JoystickSettings);

void JoystickSettings::onStart() { Apply(nullptr); }

void JoystickSettings::onEnable() { GameSettings::of(world()).Changed.add(this, &JoystickSettings::Apply); }

void JoystickSettings::onDisable() { GameSettings::of(world()).Changed.remove(this, &JoystickSettings::Apply); }

void JoystickSettings::Apply(const Setting*) {
    eng::Joystick* joystick = getComponent<eng::Joystick>();
    if (!joystick) return;  // reported by the content check
    const GameSettings& settings = GameSettings::of(world());
    joystick->setType(settings.isOn(settings::FloatingJoystick) ? eng::Joystick::Type::Floating : eng::Joystick::Type::Fixed);
    // The ring and its knob grow round the ring's centre; the stick reads its deflection in the
    // ring's own units, so the size changes nothing of the steering.
    if (eng::RectTransform* ring = joystick->background.get())
        ring->transform().setLocalScale(glm::vec3(settings.value(settings::JoystickSize)));
}

void JoystickSettings::CheckContent(eng::ContentCheck& check) const {
    if (!getComponent<eng::Joystick>()) check.error("JoystickSettings needs a Joystick on the same object");
}

}  // namespace bw

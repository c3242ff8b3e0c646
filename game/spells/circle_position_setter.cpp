/*
 * Rearranges the held orbs into an even ring whenever the referenced Throw raises ThrowStarted.
 * The subscription lasts from onEnable to onDisable, so a disabled setter leaves the orbs alone.
 */
#include "game/spells/circle_position_setter.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "game/core/required.h"
#include "game/spells/spell_caster.h"
#include "game/spells/throw.h"

namespace bw {

BW_REGISTER_COMPONENT(CirclePositionSetter);

void CirclePositionSetter::onEnable() {
    Required(*this, _throw, "_throw").ThrowStarted.add(this, &CirclePositionSetter::RecalculatePositions);
}

void CirclePositionSetter::onDisable() {
    // The Throw may be gone before this object, in which case there is nothing left to unsubscribe
    // from.
    if (Throw* relay = _throw.get()) relay->ThrowStarted.remove(this, &CirclePositionSetter::RecalculatePositions);
}

void CirclePositionSetter::RecalculatePositions() {
    std::vector<eng::Object*> orbs;
    for (const auto& child : object().children())
        if (child->activeInHierarchy() && !child->isDestroying() && child->getComponent<SpellCaster>())
            orbs.push_back(child.get());
    // Also keeps the division below from dividing by zero.
    if (orbs.empty()) return;

    const glm::vec3 centre = transform().position();
    const glm::vec3 axis = transform().forward();
    // Three orbs give a step of 120, so they stand at 0, 120 and 240 degrees.
    const float step = 360.f / static_cast<float>(orbs.size());
    for (size_t i = 0; i < orbs.size(); ++i) {
        eng::Transform& orb = orbs[i]->transform();
        const glm::quat turn = glm::angleAxis(glm::radians(step * static_cast<float>(i)), axis);
        // Turned about the centre like the orbit itself turns them, so each orb's facing follows.
        orb.setPositionAndRotation(centre + turn * (eng::kUp * _radius), turn * orb.rotation());
    }
}

}  // namespace bw

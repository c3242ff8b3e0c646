#pragma once
// Put on an enemy a black hole has caught: pulls its body towards the hole while the hole lasts
// and hands the body back to game code when the hole lets go. Very heavy bodies (over 1000) stay
// where they are.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Rigidbody;
}

namespace bw {

class BlackHoleCaughter : public eng::Component {
public:
    template <class F>
    static void declareFields(F&) {}

    static constexpr float kMaxPulledMass = 1000.f;

    void onCreate() override;

    // One frame of pull: the body turns dynamic and, unless it is already within minDistance
    // (horizontally) of position, gains (frame time * intensity) of speed towards position.
    void Caught(glm::vec3 position, float intensity, float minDistance);
    // Switches the caughter off and makes the body kinematic again.
    void Release();

private:
    eng::Ref<eng::Rigidbody> _rigidbody;
};

}  // namespace bw

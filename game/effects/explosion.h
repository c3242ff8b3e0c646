#pragma once
// A die effect that breaks an object into loose physics parts: the intact renderers are switched
// off, the hidden `_parts` (each with a rigid body) are detached, shown and thrown, a blood burst
// appears 0.8 units above the object and the object is deactivated. The parts are removed 3 s
// later. Only the first activation counts.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "game/effects/ieffect.h"

namespace eng {
class MeshRenderer;
class Rigidbody;
}  // namespace eng

namespace bw {

class Explosion : public eng::Component, public IEffect {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_explosionPower", &Explosion::_explosionPower);
        f.field("_parts", &Explosion::_parts);
        f.field("_meshRenderers", &Explosion::_meshRenderers);
        f.field("_bloodEffect", &Explosion::_bloodEffect);
    }

    static constexpr float kBloodHeight = 0.8f;     // units above the object
    static constexpr float kPartsLifetime = 3.f;    // seconds the loose parts stay
    // The impulses of a blow push away from a point just behind the object.
    static constexpr glm::vec3 kBlowOrigin{0.f, 0.f, -0.5f};

    // Collects the parts' bodies and hides the parts.
    void onCreate() override;

    // The attack position is not used: every part gets an impulse of _explosionPower away from
    // the object's position + kBlowOrigin.
    void Activate(glm::vec3 attackPosition) override;
    // Every part gets the explosion force.
    void Activate(glm::vec3 position, float force, float radius) override;

    bool IsExploded() const { return _isExploded; }

private:
    void BreakApart();
    void Finish();

    float _explosionPower = 5.f;  // newton-seconds per part
    eng::Ref<eng::Object> _parts;
    std::vector<eng::Ref<eng::MeshRenderer>> _meshRenderers;
    eng::TemplateRef _bloodEffect;
    bool _isExploded = false;
    std::vector<eng::Ref<eng::Rigidbody>> _rigidbodies;
};

}  // namespace bw

/*
 * Swaps the sword's mesh and squeezes it in three steps: to the min scale, to the max scale, then
 * to the scale recorded at creation. The sequence in Switch() does no scaling itself; it times the
 * calls to Scale(), which starts separate tweens. With the default times the steps start at 0, 0.4
 * and 0.6 s and the last ends at 0.8 s.
 */
#include "game/cosmetics/swords_switcher.h"

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_kinds.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(SwordsSwitcher);

void SwordsSwitcher::onCreate() {
    _meshFilter = getComponent<eng::MeshRenderer>();
    // Recorded once here and not in Switch(), since a replay in mid-squeeze would take a distorted
    // scale as the one to return to.
    const glm::vec3 start = transform().localScale();
    _startValueX = start.x;
    _startValueY = start.y;
    _startValueZ = start.z;
}

void SwordsSwitcher::Switch() {
    Required(*this, _meshFilter, "_meshFilter").setMesh(_targetSwordMesh);
    Required(*this, _particleSystem, "_particleSystem").play();
    Scale(_minValueX, _minValueY, _minValueZ, _durationOfScalingToMinValue);
    eng::tween::sequence(world())
        .appendInterval(_durationFirstInterval)
        .appendCallback([this] { Scale(_maxValueX, _maxValueY, _maxValueZ, _durationOfScalingToMaxValue); })
        .appendInterval(_durationSecondInterval)
        .appendCallback([this] { Scale(_startValueX, _startValueY, _startValueZ, _durationOfScalingToStartValue); })
        .appendInterval(_durationThirdInterval)
        .setTarget(this);
}

void SwordsSwitcher::Scale(float valueX, float valueY, float valueZ, float duration) {
    eng::tween::scaleX(object(), valueX, duration);
    eng::tween::scaleY(object(), valueY, duration);
    eng::tween::scaleZ(object(), valueZ, duration);
}

void SwordsSwitcher::CheckContent(eng::ContentCheck& check) const {
    if (!eng::meshes::find(_targetSwordMesh)) check.error("_targetSwordMesh \"" + _targetSwordMesh + "\" names no mesh");
    if (!_particleSystem) check.error("_particleSystem is not set");
    // Looks the renderer up on the object, because _meshFilter is not a declared field and is
    // filled in onCreate.
    if (!object().getComponent<eng::MeshRenderer>()) check.error("SwordsSwitcher needs a MeshRenderer on its object");
}

}  // namespace bw

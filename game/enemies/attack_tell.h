#pragma once
// An enemy's attack, seen coming: from the start of a sword swing to its blow, or from the bow's
// aim to the arrow let go, the tell object is shown (a red glow where the blade will land, a
// glint at the bow), and for a bow the aim line runs from the tell to the point the arrow will
// fly at. A tell never outlasts _longest seconds of game time, so a wind-up cut short (a stun, a
// spell's capture, death) does not leave it hanging; it goes with the enemy's death at once.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class LineRenderer;
}

namespace bw {

class BowShooter;
class Enemy;
class EnemySwordHitter;

class AttackTell : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_swordHitter", &AttackTell::_swordHitter);
        f.field("_bow", &AttackTell::_bow);
        f.field("_tell", &AttackTell::_tell);
        f.field("_aimLine", &AttackTell::_aimLine);
        f.field("_longest", &AttackTell::_longest, eng::atLeast(0));
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    bool IsShowing() const { return _shownFor >= 0.f; }

private:
    void Show();
    void ShowAim(glm::vec3 aimPoint);
    void Hide();

    eng::Ref<EnemySwordHitter> _swordHitter;
    eng::Ref<BowShooter> _bow;
    eng::Ref<eng::Object> _tell;  // inactive at rest
    eng::Ref<eng::LineRenderer> _aimLine;
    float _longest = 1.5f;  // seconds of game time
    eng::Ref<Enemy> _enemy;
    float _shownFor = -1.f;  // seconds; below 0 while hidden
    bool _aiming = false;
    glm::vec3 _aimPoint{0.f};
};

}  // namespace bw

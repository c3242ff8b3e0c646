/*
 * Shows and hides an enemy's attack warning by listening to the sword hitter, the bow and the
 * enemy's death. Show and ShowAim start a clock in _shownFor, which onLateUpdate advances while it
 * also redraws the aim line; the closing events, the time limit and disabling all end in Hide.
 * Subscriptions made in onEnable are mirrored in onDisable, so a listener added to one must be
 * removed in the other.
 */
#include "game/enemies/attack_tell.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "game/enemies/bow_shooter.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_sword_hitter.h"

namespace bw {

BW_REGISTER_COMPONENT(AttackTell);

void AttackTell::onCreate() {
    _enemy = getComponentInParent<Enemy>();
    Hide();
}

void AttackTell::onEnable() {
    if (EnemySwordHitter* hitter = _swordHitter.get()) {
        hitter->SwingStarted.add(this, &AttackTell::Show);
        hitter->BlowDealt.add(this, &AttackTell::Hide);
        hitter->HitEnded.add(this, &AttackTell::Hide);
    }
    if (BowShooter* bow = _bow.get()) {
        bow->AimTaken.add(this, &AttackTell::ShowAim);
        bow->ArrowLoosed.add(this, &AttackTell::Hide);
        bow->SootEnded.add(this, &AttackTell::Hide);
    }
    if (Enemy* enemy = _enemy.get()) enemy->Died.add(this, &AttackTell::Hide);
}

void AttackTell::onDisable() {
    if (EnemySwordHitter* hitter = _swordHitter.get()) {
        hitter->SwingStarted.remove(this, &AttackTell::Show);
        hitter->BlowDealt.remove(this, &AttackTell::Hide);
        hitter->HitEnded.remove(this, &AttackTell::Hide);
    }
    if (BowShooter* bow = _bow.get()) {
        bow->AimTaken.remove(this, &AttackTell::ShowAim);
        bow->ArrowLoosed.remove(this, &AttackTell::Hide);
        bow->SootEnded.remove(this, &AttackTell::Hide);
    }
    if (Enemy* enemy = _enemy.get()) enemy->Died.remove(this, &AttackTell::Hide);
    // The closing events are no longer heard from here on, so a tell still showing must be put out
    // now.
    Hide();
}

void AttackTell::Show() {
    _shownFor = 0.f;
    if (eng::Object* tell = _tell.get()) tell->setActive(true);
}

void AttackTell::ShowAim(glm::vec3 aimPoint) {
    // Show restarts the clock, so a new aim gets the full time limit even when a tell is already
    // up.
    Show();
    _aiming = true;
    _aimPoint = aimPoint;
    if (eng::LineRenderer* line = _aimLine.get()) line->object().setActive(true);
}

void AttackTell::Hide() {
    _shownFor = -1.f;
    _aiming = false;
    if (eng::Object* tell = _tell.get()) tell->setActive(false);
    if (eng::LineRenderer* line = _aimLine.get()) {
        // Emptying the points keeps the next aim from starting with the old line, since ShowAim
        // activates the line before onLateUpdate gives it new points.
        line->setPoints({});
        line->object().setActive(false);
    }
}

void AttackTell::onLateUpdate() {
    if (!IsShowing()) return;
    _shownFor += time().deltaTime();
    // With the default limit of 1.5 and frames of 0.5 s, the tell stays at 1.5 and goes at 2.0.
    if (_shownFor > _longest) {
        Hide();
        return;
    }
    eng::LineRenderer* line = _aimLine.get();
    eng::Object* tell = _tell.get();
    if (!_aiming || !line || !tell) return;
    // The arrow flies at the aim point; the line shows the way from the bow, a little above the
    // ground so the floor does not swallow it.
    const glm::vec3 from = tell->transform().position();
    glm::vec3 to = _aimPoint;
    // Levels the line at the tell's height: from y 1.2 to an aim point at y 0, both ends lie at
    // 1.2.
    to.y = from.y;
    line->useWorldSpace = true;
    line->setPoints(std::vector<glm::vec3>{from, to});
}

}  // namespace bw

/*
 * Puts the hero's arrival between the stage's StartSpawn and the base class's Spawn. StartSpawn
 * only shows the trigger; its Activated event leads to OnActivated, which sets off the explosion,
 * hides the trigger, spawns the enemies and starts the boss music. The base's spawned flag guards
 * both entry points.
 */
#include "game/waves/boss_enemy_group.h"

#include "engine/core/object.h"
#include "engine/reflect/type_info.h"
#include "game/audio/play_sound.h"
#include "game/audio/sound_names.h"
#include "game/core/required.h"
#include "game/effects/explosion.h"
#include "game/waves/activating_trigger.h"

namespace bw {

BW_REGISTER_COMPONENT(BossEnemyGroup);

void BossEnemyGroup::onEnable() {
    // The base call keeps the enemies' Died listeners in step with this group; without it, deaths
    // would go uncounted after the group is hidden and shown again.
    EnemiesGroup::onEnable();
    if (ActivatingTrigger* trigger = _activatingTrigger.get()) trigger->Activated.add(this, &BossEnemyGroup::OnActivated);
}

void BossEnemyGroup::onDisable() {
    EnemiesGroup::onDisable();
    if (ActivatingTrigger* trigger = _activatingTrigger.get())
        trigger->Activated.remove(this, &BossEnemyGroup::OnActivated);
}

void BossEnemyGroup::StartSpawn() {
    if (IsSpawned()) return;
    Required(*this, _activatingTrigger, "_activatingTrigger").object().setActive(true);
}

void BossEnemyGroup::OnActivated() {
    // Released once: a second arrival (or a second collider of the hero) must not show and count
    // the enemies again.
    if (IsSpawned()) return;
    if (Explosion* explosion = _explosion.get()) explosion->Activate(explosion->transform().position());
    if (ActivatingTrigger* trigger = _activatingTrigger.get()) trigger->object().setActive(false);
    // Calls the base Spawn directly, which skips the delay and the emergence effect. It also sets
    // the flag that IsSpawned reads.
    Spawn();
    PlayMusic(world(), sounds::MusicBoss);
}

void BossEnemyGroup::CheckContent(eng::ContentCheck& check) const {
    EnemiesGroup::CheckContent(check);
    const ActivatingTrigger* trigger = _activatingTrigger.get();
    if (!trigger) {
        check.error("boss group has no activating trigger (_activatingTrigger): its enemies would never come");
    } else if (trigger->object().activeSelf()) {
        // OnActivated does not ask whether StartSpawn has run, so a visible trigger is enough to
        // release the boss.
        check.warning("boss group's activating trigger is shown from the start: the hero could release the boss "
                      "before its stage comes (place it inactive)");
    }
    if (const Explosion* explosion = _explosion.get(); explosion && object().isDescendantOf(&explosion->object()))
        check.error("boss group's explosion sits on the group or above it: going off, it would hide the group "
                    "and its enemies");
}

}  // namespace bw

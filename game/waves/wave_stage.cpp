/*
 * Passes each order on to the collected groups and counts their AllEnemiesDied events until the
 * stage as a whole is destroyed. Init has to come first, as it fills the list that the other
 * methods walk. Subscriptions follow the enabled state afterwards.
 */
#include "game/waves/wave_stage.h"

#include "engine/core/object.h"
#include "engine/reflect/type_info.h"
#include "game/waves/enemies_group.h"

namespace bw {

BW_REGISTER_COMPONENT(WaveStage);

void WaveStage::Init(Player* target) {
    // Done before the list is cleared, while the old groups can still be reached through it.
    UnsubscribeFromGroups();
    _enemiesGroups.clear();
    for (EnemiesGroup* group : object().getComponentsInChildren<EnemiesGroup>(true)) {
        _enemiesGroups.emplace_back(group);
        group->Init(target);
    }
    _isInited = true;
    SubscribeToGroups();
}

void WaveStage::Generete() {
    for (const auto& ref : _enemiesGroups)
        if (EnemiesGroup* group = ref.get()) group->StartSpawn();
}

void WaveStage::ActivateGroups() {
    for (const auto& ref : _enemiesGroups)
        if (EnemiesGroup* group = ref.get()) group->ActivateEnemys();
}

void WaveStage::OnAllEnemiesDied() {
    _destroyedGroupdCount += 1;
    // With 3 groups the first two reports return here and the third raises StageDestroyed. The
    // flag, set before the event, keeps further reports from raising it again.
    if (_isAllGroupDestroyed || _destroyedGroupdCount < GroupCount()) return;
    _isAllGroupDestroyed = true;
    StageDestroyed.raise(this);
}

// Init subscribes (a stage may be placed inactive); a stage disabled and enabled again follows its
// groups again.
void WaveStage::onEnable() {
    if (_isInited) SubscribeToGroups();
}

void WaveStage::onDisable() { UnsubscribeFromGroups(); }

void WaveStage::SubscribeToGroups() {
    for (const auto& ref : _enemiesGroups)
        if (EnemiesGroup* group = ref.get()) {
            // Init and onEnable may both subscribe; removing first keeps a single handler, so no
            // group's report counts twice.
            group->AllEnemiesDied.remove(this, &WaveStage::OnAllEnemiesDied);
            group->AllEnemiesDied.add(this, &WaveStage::OnAllEnemiesDied);
        }
}

void WaveStage::UnsubscribeFromGroups() {
    for (const auto& ref : _enemiesGroups)
        if (EnemiesGroup* group = ref.get()) group->AllEnemiesDied.remove(this, &WaveStage::OnAllEnemiesDied);
}

void WaveStage::CheckContent(eng::ContentCheck& check) const {
    // Searches the tree instead of reading _enemiesGroups, which stays empty until Init.
    if (object().getComponentsInChildren<EnemiesGroup>(true).empty())
        check.error("stage has no enemy groups: it would never end, nor would its wave");
}

}  // namespace bw

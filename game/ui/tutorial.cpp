/*
 * Steps through the lessons with one state variable, _tutorialState. onUpdate polls the conditions
 * that end Move and BaseAttack and drives the two area hints, while AvtoAttack and Throw end when
 * an enemy group reports its enemies dead. Every change of lesson goes through SetLesson, which
 * also publishes it as a game fact. onCreate must come first: it decides whether the tutorial is
 * skipped and gives both groups the hero before either spawns.
 */
#include "game/ui/tutorial.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/settings/settings_store.h"
#include "game/arena/stay_trigger.h"
#include "game/camera/camera_selector.h"
#include "game/core/finish_state.h"
#include "game/core/game_facts.h"
#include "game/core/game_scene_manager.h"
#include "game/core/required.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/player/player_mover.h"
#include "game/ui/speel_chooser_display.h"
#include "game/waves/enemies_group.h"
#include "game/waves/simple_enemy_spawner.h"
#include "game/waves/spell_group_spawner.h"

namespace bw {

BW_REGISTER_COMPONENT(Tutorial);

const char* Tutorial::LessonName(TutorialState lesson) {
    switch (lesson) {
        case TutorialState::Move: return "Move";
        case TutorialState::AvtoAttack: return "AvtoAttack";
        case TutorialState::BaseAttack: return "BaseAttack";
        case TutorialState::Throw: return "Throw";
        case TutorialState::Win: return "Win";
    }
    // Reached only by a value outside the enum, since the switch names all five lessons.
    return "Move";
}

// An unset hint is passed over, so a scene may leave hints out. The comparison lets onUpdate call
// this every frame without switching the object each time.
void Tutorial::SetShown(const eng::Ref<eng::Object>& hint, bool shown) {
    eng::Object* object = hint.get();
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

void Tutorial::onCreate() {
    _isTutorialComlited = world().settings().getInt(kCompletedKey, 0);
    if (_isTutorialComlited == 1) {
        // Remembered because onStart and onUpdate are still guarded by it after this early return,
        // which leaves the groups and the camera selector without their Init.
        _isSkipped = true;
        Required(*this, _sceneManager, "_sceneManager").LoadNextScene();
        return;
    }
    SetShown(_movingIdicator, true);
    // The other hints wait for their lessons, however the scene placed them.
    SetShown(_movingAttackIdicator, false);
    SetShown(_upFingerIdicator, false);
    SetShown(_throwIdicator, false);
    Player& hero = Required(*this, _player, "_player");
    Required(*this, _startEnemyGroup, "_startEnemyGroup").Init(&hero);
    Required(*this, _finishedEnemiesGroup, "_finishedEnemiesGroup").Init(&hero);
    Required(*this, _cameraSelector, "_cameraSelector").Init();
}

void Tutorial::onStart() {
    if (_isSkipped) {
        GameFact skipped;
        skipped.kind = FactKind::LevelSkipped;
        FactsOf(world()).Publish(skipped);
        return;
    }
    // The state already starts as Move; the call is needed to publish the first lesson.
    SetLesson(TutorialState::Move);
    Required(*this, _cameraSelector, "_cameraSelector").SetPlayerTrackerCamera();
}

void Tutorial::SetLesson(TutorialState lesson) {
    _tutorialState = lesson;
    GameFact reached;
    reached.kind = FactKind::LessonReached;
    reached.name = LessonName(lesson);
    FactsOf(world()).Publish(reached);
}

void Tutorial::onUpdate() {
    if (_isSkipped) return;
    switch (_tutorialState) {
        case TutorialState::Move:
            if (Required(*this, _playerMover, "_playerMover").Direction() != glm::vec3(0.f))
                startSequence(WaitActivatinfAvtoAttackState());
            break;
        case TutorialState::BaseAttack:
            // Counts from the total noted when the lesson began: with 3 noted, a total of 4 gives
            // 1 and the lesson goes on, while 5 gives 2 and ends it.
            if (Required(*this, _playerAttacker, "_playerAttacker").ForcedAttackCount() - _attacksBeforeBaseAttack > 1)
                BeginThrowLesson();
            else SetShown(_upFingerIdicator, Required(*this, _strongAttackTrigger, "_strongAttackTrigger").IsStayed());
            break;
        case TutorialState::Throw:
            SetShown(_throwIdicator,
                     !_isSpeelDisplayOpened && Required(*this, _throwTrigger, "_throwTrigger").IsStayed());
            break;
        // Nothing to poll here: AvtoAttack ends in OnFirstGroupKilled, and Win is the last lesson.
        case TutorialState::AvtoAttack:
        case TutorialState::Win: break;
    }
}

eng::Sequence Tutorial::WaitActivatinfAvtoAttackState() {
    // The lesson changes ahead of the wait, so during that second onUpdate is out of its Move case
    // and further joystick movement does not start another sequence.
    SetLesson(TutorialState::AvtoAttack);
    Required(*this, _playerAttacker, "_playerAttacker").DeactivateForcedAttack();
    SetShown(_movingIdicator, false);
    SetShown(_movingAttackIdicator, true);
    co_await eng::wait::seconds(kFirstGroupDelay);
    EnemiesGroup& group = Required(*this, _startEnemyGroup, "_startEnemyGroup");
    group.StartSpawn();
    group.AllEnemiesDied.add(this, &Tutorial::OnFirstGroupKilled);
}

void Tutorial::OnFirstGroupKilled() {
    // Dropping the subscription keeps a later report from this group from bringing the base-attack
    // lesson back.
    if (EnemiesGroup* group = _startEnemyGroup.get()) group->AllEnemiesDied.remove(this, &Tutorial::OnFirstGroupKilled);
    PlayerAttacker& attacker = Required(*this, _playerAttacker, "_playerAttacker");
    attacker.ActivateForcedAttack();
    // Without this fresh starting count, onUpdate would measure from 0 and earlier strikes could
    // end the lesson at once.
    _attacksBeforeBaseAttack = attacker.ForcedAttackCount();
    SetLesson(TutorialState::BaseAttack);
    Required(*this, _enemySpawner, "_enemySpawner").StartSpawn();
    SetShown(_movingAttackIdicator, false);
}

// Called from onUpdate once the strikes are done. It leaves BaseAttack, so it runs once, and it
// hides the finger itself because onUpdate no longer touches that hint in the Throw lesson.
void Tutorial::BeginThrowLesson() {
    SetShown(_upFingerIdicator, false);
    Required(*this, _enemySpawner, "_enemySpawner").StopSpawn();
    SetLesson(TutorialState::Throw);
    Required(*this, _spellGroupSpawner, "_spellGroupSpawner").StartSpawNextSpellGroup();
    EnemiesGroup& group = Required(*this, _finishedEnemiesGroup, "_finishedEnemiesGroup");
    group.StartSpawn();
    group.AllEnemiesDied.add(this, &Tutorial::OnAllFinichedGroupKilled);
    SpeelChooserDisplay& chooser = Required(*this, _speelChooserDisplay, "_speelChooserDisplay");
    // The two handlers keep _isSpeelDisplayOpened in step with the panel; onUpdate reads it to
    // hide the throw hint while the panel is open. OnAllFinichedGroupKilled removes both again.
    chooser.Opened.add(this, &Tutorial::OnSpellDisplayOpened);
    chooser.Closed.add(this, &Tutorial::OnSpellDisplayClosed);
}

void Tutorial::OnSpellDisplayOpened() { _isSpeelDisplayOpened = true; }

void Tutorial::OnSpellDisplayClosed() { _isSpeelDisplayOpened = false; }

void Tutorial::OnAllFinichedGroupKilled() {
    // Moving to Win first takes onUpdate out of its Throw case, so the throw hint hidden below is
    // not shown again on the next frame.
    SetLesson(TutorialState::Win);
    Required(*this, _spellGroupSpawner, "_spellGroupSpawner").StopSpawn();
    if (EnemiesGroup* group = _finishedEnemiesGroup.get())
        group->AllEnemiesDied.remove(this, &Tutorial::OnAllFinichedGroupKilled);
    if (SpeelChooserDisplay* chooser = _speelChooserDisplay.get()) {
        chooser->Opened.remove(this, &Tutorial::OnSpellDisplayOpened);
        chooser->Closed.remove(this, &Tutorial::OnSpellDisplayClosed);
    }
    SetShown(_throwIdicator, false);
    Required(*this, _finishState, "_finishState").EnterState();
    _isTutorialComlited = 1;
    // Written last, once the finish state has been entered; onCreate reads this same key and skips
    // the tutorial when it finds 1.
    world().settings().setInt(kCompletedKey, 1);
}

// Pairs each reference's field name with whether it is set, then reports every gap in one pass
// instead of stopping at the first. The four hints are not listed, because SetShown accepts an
// unset one.
void Tutorial::CheckContent(eng::ContentCheck& check) const {
    const struct {
        const char* field;
        bool set;
    } required[] = {
        {"_playerMover", static_cast<bool>(_playerMover)},
        {"_playerAttacker", static_cast<bool>(_playerAttacker)},
        {"_player", static_cast<bool>(_player)},
        {"_cameraSelector", static_cast<bool>(_cameraSelector)},
        {"_startEnemyGroup", static_cast<bool>(_startEnemyGroup)},
        {"_finishedEnemiesGroup", static_cast<bool>(_finishedEnemiesGroup)},
        {"_enemySpawner", static_cast<bool>(_enemySpawner)},
        {"_spellGroupSpawner", static_cast<bool>(_spellGroupSpawner)},
        {"_strongAttackTrigger", static_cast<bool>(_strongAttackTrigger)},
        {"_throwTrigger", static_cast<bool>(_throwTrigger)},
        {"_speelChooserDisplay", static_cast<bool>(_speelChooserDisplay)},
        {"_finishState", static_cast<bool>(_finishState)},
        {"_sceneManager", static_cast<bool>(_sceneManager)},
    };
    for (const auto& r : required)
        if (!r.set) check.error(std::string(r.field) + " is not set: the lessons cannot run without it");
}

}  // namespace bw

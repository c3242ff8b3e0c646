#pragma once
// The tutorial scene's guide, in place of the wave flow: four lessons in order, each with its
// hint, each ending on a condition it checks every frame or hears as an event.
//
//   Move        the move hint shows until the joystick first moves the hero;
//   AvtoAttack  taps start no attacks; a second later the first group comes, and the automatic
//               strikes fight it (its hint shows meanwhile);
//   BaseAttack  taps are back; a spawner keeps one enemy alive, and the finger hint shows while
//               the hero stands in its area, until two base or rage attacks have finished
//               in this lesson;
//   Throw       spell pick-ups come and the final group; the throw hint shows while the hero
//               stands in its area, never while the spell chooser's panel is open;
//   Win         the final group is dead: the level's finish (its panel leads on) and the stored
//               completion flag.
//
// A completed tutorial (the flag stored as 1) passes on to the next level as soon as its scene is
// made, which counts the level as completed. The hero's fall is the scene's flow's business.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"

namespace eng {
class ContentCheck;
class Object;
}  // namespace eng

namespace bw {

class CameraSelector;
class EnemiesGroup;
class FinishState;
class GameSceneManager;
class Player;
class PlayerAttacker;
class PlayerMover;
class SimpleEnemySpawner;
class SpeelChooserDisplay;
class SpellGroupSpawner;
class StayTrigger;

class Tutorial : public eng::Component {
public:
    enum class TutorialState : std::int32_t { Move, AvtoAttack, BaseAttack, Throw, Win };

    // The settings key of the completion flag: 1 once the tutorial is done.
    static constexpr const char* kCompletedKey = "TutorialComlited";
    static constexpr float kFirstGroupDelay = 1.f;  // seconds from the first move to the first group

    template <class F>
    static void declareFields(F& f) {
        f.field("_movingIdicator", &Tutorial::_movingIdicator);
        f.field("_movingAttackIdicator", &Tutorial::_movingAttackIdicator);
        f.field("_upFingerIdicator", &Tutorial::_upFingerIdicator);
        f.field("_throwIdicator", &Tutorial::_throwIdicator);
        f.field("_playerMover", &Tutorial::_playerMover);
        f.field("_playerAttacker", &Tutorial::_playerAttacker);
        f.field("_player", &Tutorial::_player);
        f.field("_cameraSelector", &Tutorial::_cameraSelector);
        f.field("_startEnemyGroup", &Tutorial::_startEnemyGroup);
        f.field("_finishedEnemiesGroup", &Tutorial::_finishedEnemiesGroup);
        f.field("_enemySpawner", &Tutorial::_enemySpawner);
        f.field("_spellGroupSpawner", &Tutorial::_spellGroupSpawner);
        f.field("_strongAttackTrigger", &Tutorial::_strongAttackTrigger);
        f.field("_throwTrigger", &Tutorial::_throwTrigger);
        f.field("_speelChooserDisplay", &Tutorial::_speelChooserDisplay);
        f.field("_finishState", &Tutorial::_finishState);
        f.field("_sceneManager", &Tutorial::_sceneManager);
        f.check(&Tutorial::CheckContent);
    }

    // Reads the flag: a completed tutorial loads the next level and does nothing more; otherwise
    // the move hint shows, the other hints hide and the two groups get the hero.
    void onCreate() override;
    // The camera follows the hero; the lesson is published (a skipped tutorial publishes that).
    void onStart() override;
    void onUpdate() override;

    TutorialState CurrentLesson() const { return _tutorialState; }
    bool IsSkipped() const { return _isSkipped; }
    // The lesson's name as reports print it ("Move" ... "Win").
    static const char* LessonName(TutorialState lesson);

    // Errors: a reference the lessons cannot do without is not set.
    void CheckContent(eng::ContentCheck& check) const;

private:
    eng::Sequence WaitActivatinfAvtoAttackState();
    void OnFirstGroupKilled();
    void OnAllFinichedGroupKilled();
    void OnSpellDisplayOpened();
    void OnSpellDisplayClosed();
    void BeginThrowLesson();
    void SetLesson(TutorialState lesson);
    // Shows or hides a hint, touching it only when its visibility differs.
    static void SetShown(const eng::Ref<eng::Object>& hint, bool shown);

    eng::Ref<eng::Object> _movingIdicator;
    eng::Ref<eng::Object> _movingAttackIdicator;
    eng::Ref<eng::Object> _upFingerIdicator;
    eng::Ref<eng::Object> _throwIdicator;
    eng::Ref<PlayerMover> _playerMover;
    eng::Ref<PlayerAttacker> _playerAttacker;
    eng::Ref<Player> _player;
    eng::Ref<CameraSelector> _cameraSelector;
    eng::Ref<EnemiesGroup> _startEnemyGroup;
    eng::Ref<EnemiesGroup> _finishedEnemiesGroup;
    eng::Ref<SimpleEnemySpawner> _enemySpawner;
    eng::Ref<SpellGroupSpawner> _spellGroupSpawner;
    eng::Ref<StayTrigger> _strongAttackTrigger;
    eng::Ref<StayTrigger> _throwTrigger;
    eng::Ref<SpeelChooserDisplay> _speelChooserDisplay;
    eng::Ref<FinishState> _finishState;
    eng::Ref<GameSceneManager> _sceneManager;

    TutorialState _tutorialState = TutorialState::Move;
    bool _isSpeelDisplayOpened = false;
    int _isTutorialComlited = 0;  // the stored flag as read at creation; 1 after completion
    bool _isSkipped = false;
    // Strikes finished before the base-attack lesson: the automatic scheme strikes in passing too,
    // and those must not end the lesson before it began.
    int _attacksBeforeBaseAttack = 0;
};

}  // namespace bw

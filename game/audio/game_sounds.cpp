/*
 * Turns game events into sound and music calls. It listens at three levels: to the world's facts
 * and the UI's buttons once for the module's life, to ability choosers and wave generators at each
 * scene load, and to the hero's own components once he is known. A Spawned fact supplies the hero,
 * and FollowHero, called then and before each update, subscribes to his parts as they turn up. At
 * and AtHero place a cue at a body and fall back to a centred sound when there is none.
 */
#include "game/audio/game_sounds.h"

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/ui_module.h"
#include "game/abilities/ability_chooser.h"
#include "game/arena/sandbox_starter.h"
#include "game/audio/play_sound.h"
#include "game/audio/sound_names.h"
#include "game/core/game_facts.h"
#include "game/core/game_scene_manager.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/player/player_sword_hitter.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"
#include "game/waves/waves_generator.h"

namespace bw {

BW_REGISTER_MODULE(GameSounds, 95);

namespace {

template <class T>
bool SceneHas(const eng::Scene& scene) {
    for (auto& root : scene.roots())
        if (root->getComponentInChildren<T>(true)) return true;
    return false;
}

}  // namespace

// Forgets the last scene's hero and his parts, so that the next Spawned fact can bring in a new
// one and FollowHero subscribes afresh.
void GameSounds::onSceneLoading(eng::Scene&) {
    _hero = nullptr;
    _attacker = nullptr;
    _hitter = nullptr;
    _holder = nullptr;
    _thrower = nullptr;
    // The facts and the UI module belong to the world, not to a scene. Adding these handlers at
    // every load would play each cue once more per scene visited.
    if (_subscribed) return;
    _subscribed = true;
    FactsOf(world()).Published.add([this](const GameFact& fact) { OnFact(fact); });
    if (auto* ui = world().module<eng::UiModule>()) ui->onButtonClick.add([this](eng::Button&) { PlaySound(world(), sounds::Button); });
}

void GameSounds::onSceneLoaded(eng::Scene& scene) {
    for (auto& root : scene.roots())
        for (AbilityChooser* chooser : root->getComponentsInChildren<AbilityChooser>(true))
            chooser->PickStarted.add([this] { PlaySound(world(), sounds::CardFlyIn); }, chooser);
    for (auto& root : scene.roots())
        for (WavesGenerator* waves : root->getComponentsInChildren<WavesGenerator>(true))
            waves->WaveActivated.add(
                [this] {
                    PlaySound(world(), sounds::WaveStart);
                    PlayMusic(world(), sounds::MusicLevel);
                },
                waves);
    // A scene with a GameSceneManager but no SandboxStarter matches neither branch: its music is
    // left as it is until a wave starts.
    if (SceneHas<SandboxStarter>(scene)) PlayMusic(world(), sounds::MusicLevel);
    else if (!SceneHas<GameSceneManager>(scene)) StopMusic();
}

void GameSounds::preUpdate() { FollowHero(); }

void GameSounds::StopMusic() {
    if (auto* audio = world().module<eng::Audio>()) audio->stopMusic();
}

// The subject may be gone by the time its fact is heard; the cue then still plays, only without a
// place.
void GameSounds::At(const char* cue, eng::HandleId subject) {
    if (auto* body = static_cast<eng::Object*>(eng::objectPool().get(subject))) PlaySoundAt(world(), cue, body->transform().position());
    else PlaySound(world(), cue);
}

void GameSounds::AtHero(const char* cue) {
    if (Player* hero = _hero.get()) PlaySoundAt(world(), cue, hero->transform().position());
    else PlaySound(world(), cue);
}

void GameSounds::OnFact(const GameFact& fact) {
    switch (fact.kind) {
        case FactKind::Spawned:
            // The first hero is kept: a later hero's Spawned fact is ignored while the reference
            // still holds.
            if (fact.hero && !_hero)
                if (auto* body = static_cast<eng::Object*>(eng::objectPool().get(fact.subject))) {
                    _hero = body->getComponent<Player>();
                    FollowHero();
                }
            break;
        case FactKind::Damaged:
            // An enemy's hit sounds whatever the amount, but the hero's only when he really lost
            // something, so a blow of 0 on him is silent.
            if (!fact.hero) At(sounds::EnemyHit, fact.subject);
            else if (fact.amount > 0.f) At(sounds::HeroHurt, fact.subject);
            break;
        case FactKind::Died:
            // The hero's death makes no sound here; the failed level has its own cue.
            if (!fact.hero) At(sounds::EnemyDeath, fact.subject);
            break;
        case FactKind::WaveDestroyed:
            // The index counts from 0: of 5 waves, index 3 gives 4 < 5 and plays, while index 4
            // gives 5 < 5 and stays silent.
            if (fact.index + 1 < fact.count) PlaySound(world(), sounds::WaveCleared);  // the last one has the finish
            break;
        case FactKind::LevelFinished:
            PlaySound(world(), sounds::Finish);
            StopMusic();
            break;
        case FactKind::LevelFailed:
            PlaySound(world(), sounds::GameOver);
            StopMusic();
            break;
        case FactKind::AbilityPicked:
            PlaySound(world(), sounds::CardPick);
            break;
        default: break;
    }
}

// The hero's parts may come after his first enable (a test builds him piece by piece), so each
// frame looks again until all are followed.
void GameSounds::FollowHero() {
    Player* hero = _hero.get();
    // Leaves early once all four parts are found, which keeps the call in every frame cheap. Each
    // reference also marks its part as subscribed, so a handler is added once and not again each
    // frame.
    if (!hero || (_attacker && _hitter && _holder && _thrower)) return;
    eng::Object& body = hero->object();
    if (!_attacker)
        if (auto* attacker = body.getComponent<PlayerAttacker>()) {
            _attacker = attacker;
            attacker->AttackBegan.add(
                [this](PlayerAttackState state) {
                    // A throw has its own sound from SpellThrown, so it must not swing the sword
                    // as well.
                    if (state != PlayerAttackState::SpellThrow) AtHero(sounds::SwordSwing);
                },
                attacker);
        }
    if (!_hitter)
        if (auto* hitter = body.getComponentInChildren<PlayerSwordHitter>(true)) {
            // The blade's own report of each enemy struck, whoever set the strike going.
            _hitter = hitter;
            hitter->TargetHited.add(
                [this] {
                    // Looked up at the moment of the strike, because the blade's event carries no
                    // attack state. Without an attacker the ordinary hit is played.
                    const PlayerAttacker* attacker = _attacker.get();
                    const bool rage = attacker && attacker->CurrentAttackState() == PlayerAttackState::RageAttack;
                    AtHero(rage ? sounds::SwordHitHeavy : sounds::SwordHit);
                },
                hitter);
        }
    if (!_holder)
        if (auto* holder = body.getComponent<SpellHolder>()) {
            _holder = holder;
            holder->SpellsCountChanged.add([this] { AtHero(sounds::PickUp); }, holder);  // raised by a pick-up only
        }
    if (!_thrower)
        if (auto* thrower = body.getComponent<SpellThrower>()) {
            _thrower = thrower;
            thrower->SpellThrown.add([this](SpellCaster*) { AtHero(sounds::Throw); }, thrower);
        }
}

}  // namespace bw

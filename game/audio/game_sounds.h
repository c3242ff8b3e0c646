#pragma once
// The game's sounds, heard from the events the game already raises: the World's facts (hits,
// deaths, cleared waves, finish, game over, picks), the wave generators (a wave's start), the
// hero's attack controller (swings) and sword hitter (each enemy the blade strikes, heavier for
// the rage strike), his spell holder and thrower (pick-ups, throws), the ability offers (the
// cards flying in) and the UI's buttons. Effects with a place in the arena are panned by where
// it is on screen.
//
// Music: a level plays its loop from its first wave's start, when the fight begins (the opening
// flight round the arena and the first cards are left to the effects); the sandbox plays it from
// the start; a boss group's release switches to the boss loop (game/waves/boss_enemy_group.cpp);
// the finish and the game over fade it out; any other scene stops it.
#include "engine/core/handle.h"
#include "engine/core/module.h"
#include "engine/core/ref.h"

#include <glm/vec3.hpp>

namespace bw {

struct GameFact;
class Player;
class PlayerAttacker;
class PlayerSwordHitter;
class SpellHolder;
class SpellThrower;

class GameSounds : public eng::Module {
public:
    void onSceneLoading(eng::Scene& scene) override;
    void onSceneLoaded(eng::Scene& scene) override;
    void preUpdate() override;

private:
    void OnFact(const GameFact& fact);
    void FollowHero();
    void At(const char* cue, eng::HandleId subject);
    void AtHero(const char* cue);
    void StopMusic();

    bool _subscribed = false;
    eng::Ref<Player> _hero;
    eng::Ref<PlayerAttacker> _attacker;
    eng::Ref<PlayerSwordHitter> _hitter;
    eng::Ref<SpellHolder> _holder;
    eng::Ref<SpellThrower> _thrower;
};

}  // namespace bw

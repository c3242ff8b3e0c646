/*
 * Gives each cue a constant, so that a misspelt name in game code fails to compile instead of
 * asking the bank for a sound it does not have. The constants are plain strings, handed to
 * PlaySound, PlaySoundAt or PlayMusic.
 */
#pragma once
// The names of the game's sounds in the sound bank (content/data/audio/sounds.json).
namespace bw::sounds {

inline constexpr const char* SwordSwing = "sword_swing";
// GameSounds picks between this and the heavy one by the attack state at the moment of the strike.
inline constexpr const char* SwordHit = "sword_hit";
inline constexpr const char* SwordHitHeavy = "sword_hit_heavy";  // the rage strike's
inline constexpr const char* EnemyHit = "enemy_hit";
inline constexpr const char* EnemyDeath = "enemy_death";
inline constexpr const char* HeroHurt = "hero_hurt";
inline constexpr const char* ArrowShot = "arrow_shot";
inline constexpr const char* PickUp = "pick_up";
inline constexpr const char* Throw = "throw";
// The Detonate cues are chosen by DetonationSoundOf; a new kind needs a test there as well as a
// name here.
inline constexpr const char* DetonateExplosion = "detonate_explosion";
inline constexpr const char* DetonateBlackHole = "detonate_black_hole";
inline constexpr const char* DetonateTornado = "detonate_tornado";
inline constexpr const char* DetonateLightning = "detonate_lightning";
inline constexpr const char* DetonateIce = "detonate_ice";
inline constexpr const char* DetonateNova = "detonate_nova";
inline constexpr const char* CardFlyIn = "card_fly_in";
inline constexpr const char* CardPick = "card_pick";
inline constexpr const char* AbilityFire = "ability_fire";
inline constexpr const char* WaveStart = "wave_start";
inline constexpr const char* WaveCleared = "wave_cleared";
inline constexpr const char* Finish = "finish";
inline constexpr const char* GameOver = "game_over";
inline constexpr const char* Button = "button";
// The music names go to PlayMusic, not to the effect calls.
inline constexpr const char* MusicLevel = "music_level";
inline constexpr const char* MusicBoss = "music_boss";

}  // namespace bw::sounds

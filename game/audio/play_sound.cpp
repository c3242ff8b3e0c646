/*
 * Passes cues to the world's audio module, looked up anew at each call. Detonations take one step
 * more: the spell's run-time type picks the cue, which is then played at the given position.
 */
#include "game/audio/play_sound.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/audio/sound_names.h"
#include "game/spells/black_hole_spell.h"
#include "game/spells/electric_spell.h"
#include "game/spells/explode_spell.h"
#include "game/spells/ice_blast_spell.h"
#include "game/spells/nova_bomb_spell.h"
#include "game/spells/tornado_spell.h"

namespace bw {

void PlaySound(eng::World& world, const char* cue) {
    if (auto* audio = world.module<eng::Audio>()) audio->play(cue);
}

void PlaySoundAt(eng::World& world, const char* cue, glm::vec3 position) {
    if (auto* audio = world.module<eng::Audio>()) audio->playAt(cue, position);
}

void PlayMusic(eng::World& world, const char* cue) {
    if (auto* audio = world.module<eng::Audio>()) audio->playMusic(cue);
}

// A null pointer fails each cast and so ends at nullptr. The casts also accept derived classes,
// and the first match wins: if one listed spell came to derive from another, the derived one would
// have to be tested first.
const char* DetonationSoundOf(const ActiveSpell* d) {
    if (dynamic_cast<const BlackHoleSpell*>(d)) return sounds::DetonateBlackHole;
    if (dynamic_cast<const TornadoSpell*>(d)) return sounds::DetonateTornado;
    if (dynamic_cast<const ElectricSpell*>(d)) return sounds::DetonateLightning;
    if (dynamic_cast<const IceBlastSpell*>(d)) return sounds::DetonateIce;
    if (dynamic_cast<const NovaBombSpell*>(d)) return sounds::DetonateNova;
    if (dynamic_cast<const ExplodeSpell*>(d)) return sounds::DetonateExplosion;
    return nullptr;
}

void PlayDetonationSound(eng::World& world, const ActiveSpell* detonation, glm::vec3 position) {
    // An unlisted kind gives no cue, and nothing is played.
    if (const char* cue = DetonationSoundOf(detonation)) PlaySoundAt(world, cue, position);
}

}  // namespace bw

#pragma once
// One-line calls for game code at the moments that have no event to listen to. Each does
// nothing in a World without the audio module.
#include <glm/vec3.hpp>

namespace eng {
class World;
}

namespace bw {

class ActiveSpell;

// A sound of the bank (game/audio/sound_names.h), centred.
void PlaySound(eng::World& world, const char* cue);
// The same, panned by where `position` is on screen.
void PlaySoundAt(eng::World& world, const char* cue, glm::vec3 position);
// Cross-fades to the named music loop.
void PlayMusic(eng::World& world, const char* cue);
// The detonation sound of the orb's kind, at the orb; nothing for an unknown kind.
void PlayDetonationSound(eng::World& world, const ActiveSpell* detonation, glm::vec3 position);
// The cue of a detonation's kind; nullptr for none or an unknown kind.
const char* DetonationSoundOf(const ActiveSpell* detonation);

}  // namespace bw

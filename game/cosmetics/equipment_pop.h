#pragma once
// The pops the equipment pieces share, as tweens on the piece's own local scale.
#include <glm/vec3.hpp>

namespace eng {
class Component;
class Object;
class ParticleSystem;
}  // namespace eng

namespace bw {

// Uniform scale to `up` over upDuration, then to `down` over downDuration.
void PopUniformly(eng::Object& piece, float up, float upDuration, float down, float downDuration);
// Plays `particles` `delay` seconds of scaled time from now, unless it or `owner` is gone by then.
void PlayDelayed(const eng::Component& owner, eng::ParticleSystem& particles, float delay);

}  // namespace bw

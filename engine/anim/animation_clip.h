#pragma once
// An animation clip: keyframed local position, rotation and scale of named parts (child objects
// given by their path below the animated object, "Body/RightArm"; "." is the object itself), a
// length, whether it loops, and events that call an operation by name at given times.
//
// File form (times in seconds, rotations as Euler degrees; keys are [time, x, y, z]):
//   {
//     "length": 0.6, "loop": false,
//     "tracks": {
//       "Body/RightArm": {
//         "rotation": [[0, 0, 0, 0], [0.3, -90, 0, 0], [0.6, 0, 0, 0]],
//         "position": [[0, 0.4, 1.2, 0]],
//         "scale":    [[0, 1, 1, 1], [0.3, 1.2, 1.2, 1.2]]
//       }
//     },
//     "events": [{"time": 0.3, "function": "ActivateSword", "argument": ""}]
//   }
// Positions and scales are interpolated linearly, rotations by slerp (the short way between two
// keys, so keys more than 180 degrees apart need a key between them). Before the first key a
// channel holds the first key's value, after the last the last's.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

namespace eng {

template <class V>
struct Keyframe {
    float time = 0;
    V value{};
};

struct PartTrack {
    std::string path;
    std::vector<Keyframe<glm::vec3>> position, scale;
    std::vector<Keyframe<glm::quat>> rotation;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string argument;
};

struct AnimationClip {
    std::string path;  // the content file it came from
    float length = 1;
    bool loop = false;
    std::vector<PartTrack> tracks;
    std::vector<AnimationEvent> events;  // in order of time, then of the file
};

// Throws ContentError naming `file` and the JSON pointer of the bad value.
std::shared_ptr<AnimationClip> parseAnimationClip(const std::string& file, const nlohmann::json& doc);

glm::vec3 sampleTrack(const std::vector<Keyframe<glm::vec3>>& keys, float time);
glm::quat sampleTrack(const std::vector<Keyframe<glm::quat>>& keys, float time);

}  // namespace eng

/*
 * Turns a clip's JSON document into keyframe tracks and ordered events, and samples those tracks
 * at a given time. Parsing checks what sampling later takes for granted: each channel present has
 * at least one key, and key times rise strictly and stay within the clip's length. The samplers
 * deal with times outside the keys themselves and leave only times strictly between the first and
 * last key to the bracket search. Rotations are converted to quaternions once, at load, so
 * sampling does no Euler conversion.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/anim/json_node.h"
#include "engine/math/math.h"

namespace eng {

using anim::JsonNode;

namespace {

// Splits a key such as [0.3, -90, 0, 0] into the time 0.3, handed back through `time`, and the
// vector (-90, 0, 0).
glm::vec3 readVec3Key(const JsonNode& key, float& time, float length) {
    const auto parts = key.elements();
    if (parts.size() != 4) key.fail("expected a key [time, x, y, z], found a list of " + std::to_string(parts.size()));
    time = parts[0].nonNegative();
    if (time > length) parts[0].fail("key time " + parts[0].raw().dump() + " is past the clip's length");
    return {parts[1].number(), parts[2].number(), parts[3].number()};
}

// `convert` turns the three numbers into the stored type: unchanged for positions and scales,
// Euler angles to a quaternion for rotations.
template <class V, class Convert>
std::vector<Keyframe<V>> readKeys(const JsonNode& list, float length, Convert convert) {
    std::vector<Keyframe<V>> keys;
    const auto elements = list.elements();
    if (elements.empty()) list.fail("a track channel needs at least one key");
    for (auto& e : elements) {
        Keyframe<V> k;
        const glm::vec3 v = readVec3Key(e, k.time, length);
        // Equal times are refused too, since two keys at one time would make bracket() divide by
        // zero.
        if (!keys.empty() && k.time <= keys.back().time) e.fail("key times must increase");
        k.value = convert(v);
        keys.push_back(k);
    }
    return keys;
}

// The pair of keys around `time` and how far between them it is.
template <class V>
size_t bracket(const std::vector<Keyframe<V>>& keys, float time, float& t) {
    // Needs a time at or after the first key and before the last, or one of the two indices falls
    // outside the list. With keys at 0, 0.3 and 0.6, time 0.45 finds the key at 0.6, so i is 2 and
    // t is 0.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float x, const Keyframe<V>& k) { return x < k.time; });
    const size_t i = static_cast<size_t>(it - keys.begin());  // keys[i-1].time <= time < keys[i].time
    t = (time - keys[i - 1].time) / (keys[i].time - keys[i - 1].time);
    return i;
}

}  // namespace

std::shared_ptr<AnimationClip> parseAnimationClip(const std::string& file, const nlohmann::json& doc) {
    JsonNode root(file, doc);
    root.expectObject("an animation clip");
    root.allowOnly({"length", "loop", "tracks", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->path = file;
    clip->length = root["length"].number();
    // Written as a negation so that NaN fails as well. Playback divides by the length, so zero
    // must not get through.
    if (!(clip->length > 0.f)) root["length"].fail("a clip's length must be more than 0");
    clip->loop = root.booleanOr("loop", false);

    if (root.has("tracks")) {
        for (auto& [path, node] : root["tracks"].members()) {
            node.expectObject("a track (position, rotation and scale keys)");
            node.allowOnly({"position", "rotation", "scale"});
            if (path.empty()) node.fail("a track needs the path of a part (\".\" is the animated object)");
            PartTrack track;
            track.path = path;
            auto same = [](glm::vec3 v) { return v; };
            if (node.has("position")) track.position = readKeys<glm::vec3>(node["position"], clip->length, same);
            if (node.has("scale")) track.scale = readKeys<glm::vec3>(node["scale"], clip->length, same);
            // A channel missing from the file stays an empty list, which the animator reads as
            // "use the rest value".
            if (node.has("rotation"))
                track.rotation = readKeys<glm::quat>(node["rotation"], clip->length, [](glm::vec3 e) { return fromEuler(e); });
            clip->tracks.push_back(std::move(track));
        }
    }

    if (root.has("events")) {
        for (auto& e : root["events"].elements()) {
            e.expectObject("an event");
            e.allowOnly({"time", "function", "argument"});
            AnimationEvent ev;
            ev.time = e["time"].nonNegative();
            if (ev.time > clip->length) e["time"].fail("event time " + e["time"].raw().dump() + " is past the clip's length");
            ev.function = e["function"].nonEmptyText();
            if (e.has("argument")) {
                // Operations take text, numbers or booleans; numbers may be written bare.
                const JsonNode arg = e["argument"];
                // dump() gives the JSON spelling, so a bare 5 becomes "5" and true becomes "true".
                if (arg.raw().is_number() || arg.raw().is_boolean()) ev.argument = arg.raw().dump();
                else ev.argument = arg.text();
            }
            clip->events.push_back(std::move(ev));
        }
        // Stable, so events with the same time keep their file order; playback fires them in list
        // order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// `keys` must not be empty. The two early returns also cover a channel with a single key, which
// holds its value at any time.
glm::vec3 sampleTrack(const std::vector<Keyframe<glm::vec3>>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    float t = 0;
    const size_t i = bracket(keys, time, t);
    return glm::mix(keys[i - 1].value, keys[i].value, t);
}

glm::quat sampleTrack(const std::vector<Keyframe<glm::quat>>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    float t = 0;
    const size_t i = bracket(keys, time, t);
    return slerp(keys[i - 1].value, keys[i].value, t);
}

}  // namespace eng

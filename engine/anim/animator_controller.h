#pragma once
// An animator controller: named parameters, states that play clips, and the transitions
// between them. One layer.
//
// File form:
//   {
//     "parameters": [
//       {"name": "Speed", "type": "float", "default": 0},
//       {"name": "AttackNumber", "type": "int"},
//       {"name": "Died", "type": "bool"},
//       {"name": "Attack", "type": "trigger"}
//     ],
//     "defaultState": "Idle",                       // the first state when left out
//     "states": [
//       {"name": "Idle", "clip": "anim/hero_idle.clip.json"},
//       {"name": "Run", "clip": "anim/hero_run.clip.json", "speed": 1.2},
//       {"name": "Strike1", "clip": "anim/hero_strike1.clip.json", "loop": false}
//     ],
//     "transitions": [
//       {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 0.1}], "duration": 0.15},
//       {"from": "Any", "to": "Strike1", "duration": 0.05,
//        "conditions": [{"parameter": "Attack"}, {"parameter": "AttackNumber", "equals": 1}]},
//       {"from": "Strike1", "to": "Idle", "hasExitTime": true, "exitTime": 0.9, "duration": 0.1}
//     ]
//   }
//
// Conditions: a trigger is named alone; a bool takes "is": true|false; an int takes "equals",
// "notEquals", "greater" or "less"; a float "greater" or "less".
// Transitions: "from" a state or "Any"; "hasExitTime" (default false) with "exitTime", the
// current state's normalised time (1 = one play of its clip; a non-looping state at its end
// counts as past any exit time); "duration" of the blend in seconds (default 0); triggers
// that the conditions name are consumed when it fires unless "consumesTriggers" is false; a
// transition from "Any" to the state already playing fires only with "toSelf": true.
// A state's "speed" (default 1) scales its clip; "loop" overrides the clip's own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animation_clip.h"

namespace eng {

namespace anim {
class JsonNode;
}

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
const char* describe(AnimatorParameterType type);  // "a float", "a trigger" ...

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Test { Trigger, IsTrue, IsFalse, Equals, NotEquals, Greater, Less };
    int parameter = 0;
    Test test = Test::Trigger;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool consumesTriggers = true;
    bool toSelf = false;
};

// Which channels of a part some clip of the controller animates.
enum PartChannel : uint8_t { kChannelPosition = 1, kChannelRotation = 2, kChannelScale = 4 };

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    bool loop = false;
    std::vector<int> partOfTrack;  // the controller's part index of each track of the clip
};

struct AnimatorController {
    std::string path;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyTransitions;
    std::vector<std::vector<AnimatorTransition>> transitionsFrom;  // by state
    int defaultState = 0;
    // Every part some clip animates, and which of its channels.
    std::vector<std::string> partPaths;
    std::vector<uint8_t> partChannels;

    int findParameter(const std::string& name) const;  // -1 when missing
    int findState(const std::string& name) const;

private:
    friend std::shared_ptr<AnimatorController> parseAnimatorController(
        const std::string&, const nlohmann::json&,
        const std::function<std::shared_ptr<const AnimationClip>(const std::string&, const anim::JsonNode&)>&);
    std::unordered_map<std::string, int> parameterIndex_, stateIndex_;
};

// loadClip(path, where) loads a clip that the controller names at `where`. Throws ContentError
// naming `file` (or the clip's file, for errors inside a clip) and the JSON pointer.
std::shared_ptr<AnimatorController> parseAnimatorController(
    const std::string& file, const nlohmann::json& doc,
    const std::function<std::shared_ptr<const AnimationClip>(const std::string&, const anim::JsonNode&)>& loadClip);

}  // namespace eng

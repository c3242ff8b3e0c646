/*
 * Turns the JSON of an animator controller into flat lists that refer to one another by index. The
 * order of the steps matters: parameters come first because conditions look them up, and states
 * come before the default state and the transitions, which name them. The two name maps filled on
 * the way refuse duplicates during the parse and serve lookups by name afterwards. Any mistake in
 * the document ends the parse through JsonNode's fail, so no half-built controller is returned.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/json_node.h"

namespace eng {

using anim::JsonNode;
using Test = AnimatorCondition::Test;
using Type = AnimatorParameterType;

namespace {

// Names match exactly, so "Float" is refused. The function has no return after the last line
// because fail does not come back.
Type readType(const JsonNode& n) {
    const std::string t = n.text();
    if (t == "float") return Type::Float;
    if (t == "int") return Type::Int;
    if (t == "bool") return Type::Bool;
    if (t == "trigger") return Type::Trigger;
    n.fail("unknown parameter type \"" + t + "\" (expected \"float\", \"int\", \"bool\" or \"trigger\")");
}

// Resolves the parameter's name to its index, then lets the parameter's type decide which tests
// are legal. The parameters of c must therefore be complete before the first condition is read.
AnimatorCondition readCondition(const JsonNode& n, const AnimatorController& c) {
    n.expectObject("a condition");
    n.allowOnly({"parameter", "is", "equals", "notEquals", "greater", "less"});
    const JsonNode name = n["parameter"];
    AnimatorCondition cond;
    cond.parameter = c.findParameter(name.text());
    if (cond.parameter < 0) name.fail("no parameter \"" + name.text() + "\"");
    const Type type = c.parameters[static_cast<size_t>(cond.parameter)].type;

    // Finds the one test key present and stays null when there is none. Going through all five
    // keys is what catches a second one: {"greater": 1, "less": 5} is refused instead of silently
    // losing its "less".
    const char* testKey = nullptr;
    for (const char* k : {"is", "equals", "notEquals", "greater", "less"}) {
        if (!n.has(k)) continue;
        if (testKey) n.fail(std::string("a condition has one test, found \"") + testKey + "\" and \"" + k + "\"");
        testKey = k;
    }
    const std::string test = testKey ? testKey : "";
    // Ends in fail, so the cases below may use testKey after a refusal check without testing it
    // for null again.
    auto refuse = [&](const char* expected) {
        n.fail("\"" + name.text() + "\" is " + describe(type) + ": " + expected);
    };
    switch (type) {
        case Type::Trigger:
            if (testKey) refuse("name it alone, with no test");
            cond.test = Test::Trigger;
            break;
        case Type::Bool:
            if (test != "is") refuse("its condition needs \"is\": true or false");
            cond.test = n["is"].boolean() ? Test::IsTrue : Test::IsFalse;
            break;
        case Type::Int:
            if (test.empty() || test == "is") refuse("its condition needs \"equals\", \"notEquals\", \"greater\" or \"less\"");
            cond.test = test == "equals" ? Test::Equals : test == "notEquals" ? Test::NotEquals : test == "greater" ? Test::Greater : Test::Less;
            // The value must be a whole number although it is stored as a float: ints and floats
            // share one threshold field, so "equals": 1 becomes 1.0 and "equals": 1.5 is an error.
            cond.threshold = static_cast<float>(n[testKey].integer());
            break;
        case Type::Float:
            if (test != "greater" && test != "less") refuse("its condition needs \"greater\" or \"less\"");
            cond.test = test == "greater" ? Test::Greater : Test::Less;
            cond.threshold = n[testKey].number();
            break;
    }
    return cond;
}

}  // namespace

const char* describe(AnimatorParameterType t) {
    switch (t) {
        case Type::Float: return "a float";
        case Type::Int: return "an int";
        case Type::Bool: return "a bool";
        case Type::Trigger: return "a trigger";
    }
    // Reached only by a value outside the enum; the switch covers the four named ones.
    return "a parameter";
}

// The map stores positions in the parameters vector, so reordering or erasing entries there would
// make it point at the wrong ones. The same holds for states in findState.
int AnimatorController::findParameter(const std::string& name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::findState(const std::string& name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

// The caller supplies loadClip, so the parser does no file access itself. It is called once for
// each state, even when two states name the same clip.
std::shared_ptr<AnimatorController> parseAnimatorController(
    const std::string& file, const nlohmann::json& doc,
    const std::function<std::shared_ptr<const AnimationClip>(const std::string&, const anim::JsonNode&)>& loadClip) {
    JsonNode root(file, doc);
    root.expectObject("an animator controller");
    root.allowOnly({"parameters", "defaultState", "states", "transitions"});
    auto c = std::make_shared<AnimatorController>();
    c->path = file;

    if (root.has("parameters")) {
        for (auto& n : root["parameters"].elements()) {
            n.expectObject("a parameter");
            n.allowOnly({"name", "type", "default"});
            AnimatorParameter p;
            p.name = n["name"].nonEmptyText();
            if (c->parameterIndex_.count(p.name)) n["name"].fail("a second parameter named \"" + p.name + "\"");
            p.type = readType(n["type"]);
            if (n.has("default")) {
                const JsonNode d = n["default"];
                switch (p.type) {
                    case Type::Float: p.defaultFloat = d.number(); break;
                    case Type::Int: p.defaultInt = d.integer(); break;
                    case Type::Bool: p.defaultBool = d.boolean(); break;
                    case Type::Trigger: d.fail("a trigger has no default"); break;
                }
            }
            // The index is taken before the push, when the size still equals the position the new
            // entry will get, and the name is read before p is moved from.
            c->parameterIndex_[p.name] = static_cast<int>(c->parameters.size());
            c->parameters.push_back(std::move(p));
        }
    }

    const JsonNode states = root["states"];
    if (states.elements().empty()) states.fail("a controller needs at least one state");
    // Maps a part's path to its index across the clips of all states. It is needed only while
    // building and is dropped at the end.
    std::unordered_map<std::string, int> partIndex;
    for (auto& n : states.elements()) {
        n.expectObject("a state");
        n.allowOnly({"name", "clip", "speed", "loop"});
        AnimatorState s;
        s.name = n["name"].nonEmptyText();
        // A transition's "from" reads "Any" as the wildcard, so a state of that name could not be
        // told apart from it.
        if (s.name == "Any") n["name"].fail("\"Any\" stands for every state and cannot name one");
        if (c->stateIndex_.count(s.name)) n["name"].fail("a second state named \"" + s.name + "\"");
        const JsonNode clipNode = n["clip"];
        // Passing the node along lets a loading error point at the place that names the clip, such
        // as /states/2/clip. The result is dereferenced just below, so loadClip must return a clip
        // or throw.
        s.clip = loadClip(clipNode.nonEmptyText(), clipNode);
        s.speed = n.nonNegativeOr("speed", 1.f);
        s.loop = n.booleanOr("loop", s.clip->loop);
        for (auto& track : s.clip->tracks) {
            // A new path takes the next free index and a known one keeps its own. If the first
            // clip has tracks Hips and Arm (0 and 1) and the second Arm and Leg, the second
            // state's partOfTrack is {1, 2}.
            auto [it, added] = partIndex.try_emplace(track.path, static_cast<int>(c->partPaths.size()));
            if (added) {
                c->partPaths.push_back(track.path);
                c->partChannels.push_back(0);
            }
            // Channels add up over all clips: a part moved by one clip (1) and rotated by another
            // (2) ends with 3.
            uint8_t& channels = c->partChannels[static_cast<size_t>(it->second)];
            if (!track.position.empty()) channels |= kChannelPosition;
            if (!track.rotation.empty()) channels |= kChannelRotation;
            if (!track.scale.empty()) channels |= kChannelScale;
            s.partOfTrack.push_back(it->second);
        }
        c->stateIndex_[s.name] = static_cast<int>(c->states.size());
        c->states.push_back(std::move(s));
    }
    // Gives every state a list, even an empty one, so a state's index can be used here directly.
    c->transitionsFrom.resize(c->states.size());

    if (root.has("defaultState")) {
        const JsonNode d = root["defaultState"];
        c->defaultState = c->findState(d.text());
        if (c->defaultState < 0) d.fail("no state \"" + d.text() + "\"");
    }

    if (root.has("transitions")) {
        for (auto& n : root["transitions"].elements()) {
            n.expectObject("a transition");
            n.allowOnly({"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "consumesTriggers", "toSelf"});
            AnimatorTransition t;
            const JsonNode from = n["from"], to = n["to"];
            // Both "Any" and an unknown name give -1, so the text is compared again on the next
            // line to separate the wildcard from a typo.
            t.from = from.text() == "Any" ? -1 : c->findState(from.text());
            if (from.text() != "Any" && t.from < 0) from.fail("no state \"" + from.text() + "\"");
            t.to = c->findState(to.text());
            if (t.to < 0) to.fail("no state \"" + to.text() + "\"");
            if (n.has("conditions"))
                for (auto& cn : n["conditions"].elements()) t.conditions.push_back(readCondition(cn, *c));
            t.hasExitTime = n.booleanOr("hasExitTime", false);
            // Refused instead of ignored, since an exit time without the flag would have no
            // effect.
            if (n.has("exitTime") && !t.hasExitTime) n["exitTime"].fail("an exit time needs \"hasExitTime\": true");
            t.exitTime = n.nonNegativeOr("exitTime", 1.f);
            t.duration = n.nonNegativeOr("duration", 0.f);
            t.consumesTriggers = n.booleanOr("consumesTriggers", true);
            t.toSelf = n.booleanOr("toSelf", false);
            // Checks that the key is present, not its value, so even "toSelf": false is an error
            // on a transition from a named state.
            if (n.has("toSelf") && t.from >= 0) n["toSelf"].fail("\"toSelf\" is for transitions from \"Any\"");
            if (t.conditions.empty() && !t.hasExitTime)
                n.fail("a transition needs conditions or an exit time (it would fire every frame)");
            // File order is kept within each list, but not between the "Any" transitions and those
            // of a state.
            if (t.from < 0) c->anyTransitions.push_back(std::move(t));
            else c->transitionsFrom[static_cast<size_t>(t.from)].push_back(std::move(t));
        }
    }
    return c;
}

}  // namespace eng

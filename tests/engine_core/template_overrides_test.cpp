// Placements that tune the parts of their template instance ("overrides"), field limits, and the
// source locations every loaded object and component keeps.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/reflect/fields.h"
#include "probe.h"
#include "tests/support/test_world.h"

using core_test::Probe;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace overrides_test {

// A component with one limited number. The guard template puts two of them on one object, which is
// what lets the tests tell "Tally" from "Tally#1".
struct Tally : eng::Component {
    template <class F>
    static void declareFields(F& f) {
        // The limit is inclusive: 0 loads, while -5 is refused with "must be at least 0, found
        // -5". It applies to a component's own declaration and to an override alike.
        f.field("_count", &Tally::_count, eng::atLeast(0));
    }
    int _count = 0;
};
BW_REGISTER_COMPONENT(Tally);

}  // namespace overrides_test

namespace {

using overrides_test::Tally;

// A guard: two tallies on the root, a sword two levels down whose probe points at itself, and two
// children both named Spawn.
constexpr const char* kGuard = R"({"root": {"name": "Guard",
    "components": [{"type": "Probe", "label": "guard", "self": "."}, {"type": "Tally", "_count": 1}, {"type": "Tally", "_count": 2}],
    "children": [
        {"name": "Body", "children": [{"name": "Sword", "components": [{"type": "Probe", "label": "sword", "peer": "Body/Sword"}]}]},
        {"name": "Spawn", "components": [{"type": "Probe", "label": "spawn0"}]},
        {"name": "Spawn", "components": [{"type": "Probe", "label": "spawn1"}]}]}})";

// A squad places a guard and tunes it; its references are relative to the squad's root.
constexpr const char* kSquad = R"({"root": {"name": "Squad", "children": [
    {"template": "templates/guard.json", "name": "Leader",
     "overrides": {"": {"Tally": {"_count": 3}}, "Body/Sword": {"Probe": {"other": "Flag"}}}},
    {"name": "Flag"}]}})";

// Gives each test its own project folder holding the two templates. A test writes
// scenes/arena.json first and only then builds a TestWorld on the folder and loads the scene,
// since the files must be there when they are read.
struct Overrides : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        // The journal is shared by all probes and outlives a test, so lines from an earlier one
        // are dropped here.
        core_test::journal().clear();
        dir.write("project.json", R"({"scenes": ["scenes/arena.json"]})");
        dir.write("templates/guard.json", kGuard);
        dir.write("templates/squad.json", kSquad);
    }
    // Passes a null object through as a null probe, so the result of a lookup can be handed in
    // directly.
    static Probe* probe(const eng::Object* o) { return o ? o->getComponent<Probe>() : nullptr; }
    // Collects the counts in component order, so a plain guard gives {1, 2} and a changed entry
    // shows which of the two was tuned.
    static std::vector<int> tallies(eng::Object* o) {
        std::vector<int> counts;
        for (auto* t : o->getComponents<Tally>()) counts.push_back(t->_count);
        return counts;
    }
};

// Overrides fields, a component's enabled flag, an object's active flag and references on one
// guard, and places a second guard without overrides to show that the changes stay with the first.
TEST_F(Overrides, SetFieldsFlagsAndReferencesOfTheInstanceParts) {
    // An override key is a path from the instance's root, with "" for the root itself. A "#n"
    // suffix counts from zero among equals, so "Tally#1" is the second Tally and "Spawn#1" the
    // second child named Spawn.
    dir.write("scenes/arena.json", R"({"objects": [
        {"name": "Target"},
        {"template": "templates/guard.json", "name": "G", "overrides": {
            "": {"Probe": {"label": "boss", "peer": "G/Body/Sword"}, "Tally#1": {"_count": 7}},
            "Body/Sword": {"Probe": {"other": "Target", "enabled": false}},
            "Spawn#1": {"active": false}}},
        {"template": "templates/guard.json", "name": "Plain"}
    ]})");
    TestWorld tw(1, dir.path());
    eng::Scene& s = tw->loadSceneNow("arena");
    eng::Object* g = s.find("G");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(probe(g)->label, "boss");
    EXPECT_EQ(tallies(g), (std::vector<int>{1, 7})) << "#1 picks the second Tally only";
    eng::Object* sword = g->find("Body/Sword");
    EXPECT_EQ(probe(g)->peer.get(), probe(sword)) << "a reference in an override resolves by scene path, into this instance";
    // Target is a sibling of the instance, outside the guard, so an override can point at things
    // the template knows nothing about.
    EXPECT_EQ(probe(sword)->other.get(), s.find("Target"));
    EXPECT_FALSE(probe(sword)->enabled());
    EXPECT_EQ(probe(sword)->peer.get(), probe(sword)) << "the template's own references still point inside the instance";
    // The guard's "." means the template's own root, which after placement is this instance.
    EXPECT_EQ(probe(g)->self.get(), g);
    // The children are Body, Spawn and Spawn; the checks below index up to 2, so a wrong count
    // must end the test.
    ASSERT_EQ(g->childCount(), 3u);
    // Taken by index, because a name alone can't tell the two Spawns apart.
    EXPECT_TRUE(g->child(1)->activeSelf());
    EXPECT_FALSE(g->child(2)->activeSelf());
    EXPECT_EQ(probe(g->child(2))->label, "spawn1");

    // Neither another instance nor the cached template is touched.
    eng::Object* plain = s.find("Plain");
    EXPECT_EQ(probe(plain)->label, "guard");
    EXPECT_EQ(tallies(plain), (std::vector<int>{1, 2}));
    EXPECT_TRUE(plain->child(2)->activeSelf());
    // Asks for the template after the scene was loaded from it, so a label written into the shared
    // copy instead of the instance would show up as "boss".
    const eng::Object& cached = *tw->content().loadTemplate("templates/guard.json")->root;
    EXPECT_EQ(probe(&cached)->label, "guard");
}

// Covers overrides at several depths: a template that places and tunes another template, a scene
// that tunes that result again, and a placement that adds a child of its own and then reaches into
// it.
TEST_F(Overrides, NestedTemplatesAndAPlacementsOwnChildren) {
    dir.write("scenes/arena.json", R"({"objects": [
        {"template": "templates/squad.json", "name": "A", "overrides": {"Leader": {"Tally": {"_count": 9}}}},
        {"template": "templates/squad.json", "name": "B"},
        {"template": "templates/guard.json", "name": "C",
         "children": [{"template": "templates/guard.json", "name": "Pup", "overrides": {"": {"Probe": {"label": "pup"}}}}],
         "overrides": {"Pup/Body/Sword": {"Probe": {"label": "pup's sword"}}}}
    ]})");
    TestWorld tw(1, dir.path());
    eng::Scene& s = tw->loadSceneNow("arena");
    // The first Tally's count goes from 1 in the guard to 3 in the squad to 9 in the scene. The
    // key has no number, so it means the first Tally, and the second keeps its 2.
    EXPECT_EQ(tallies(s.find("A/Leader")), (std::vector<int>{9, 2})) << "the outer placement has the last word";
    EXPECT_EQ(tallies(s.find("B/Leader")), (std::vector<int>{3, 2})) << "the squad's own override";
    // The squad writes just "Flag", relative to its own root. Both squads have a Flag, so each
    // sword must find the one in its own instance and not the first in the scene.
    EXPECT_EQ(probe(s.find("A/Leader/Body/Sword"))->other.get(), s.find("A/Flag"));
    EXPECT_EQ(probe(s.find("B/Leader/Body/Sword"))->other.get(), s.find("B/Flag"));
    EXPECT_EQ(probe(s.find("C/Pup"))->label, "pup");
    // Pup is no part of the guard template; it is a child added by C's placement. C's override can
    // name it only because the placement's children exist by the time its overrides are applied.
    EXPECT_EQ(probe(s.find("C/Pup/Body/Sword"))->label, "pup's sword");
    // C has a sword at the same inner path as Pup's, and it must keep the template's label.
    EXPECT_EQ(probe(s.find("C/Body/Sword"))->label, "sword");
}

// Loads one broken scene per case and compares the whole error text: the file, the path to the
// offending value, and what was expected there.
TEST_F(Overrides, BadOverridesAndValuesOutsideTheirLimitsNameTheFileAndThePath) {
    struct Case {
        const char* object;  // the scene's one object
        const char* expected;
    };
    // The paths are written as JSON Pointers, where a slash inside a key becomes ~1, so
    // "Body/Swrd" appears as Body~1Swrd. The root's empty key leaves an empty step, hence the
    // double slash in "overrides//Tally". Numbers count from zero, so with two Tallies or two
    // Spawns "#2" is already one too far.
    const Case cases[] = {
        {R"({"name": "X", "components": [{"type": "Tally", "_count": -5}]})",
         "scenes/arena.json: /objects/0/components/0/_count: must be at least 0, found -5"},
        {R"({"template": "templates/guard.json", "overrides": {"": {"Tally": {"_count": -5}}}})",
         "scenes/arena.json: /objects/0/overrides//Tally/_count: must be at least 0, found -5"},
        {R"({"template": "templates/guard.json", "overrides": {"Body/Swrd": {"active": false}}})",
         "scenes/arena.json: /objects/0/overrides/Body~1Swrd: no object at \"Body/Swrd\" in this instance of \"templates/guard.json\""},
        {R"({"template": "templates/guard.json", "overrides": {"Spawn#2": {"active": false}}})",
         "scenes/arena.json: /objects/0/overrides/Spawn#2: no object at \"Spawn#2\" in this instance of \"templates/guard.json\""},
        {R"({"template": "templates/guard.json", "overrides": {"Body/Sword": {"Prob": {}}}})",
         "scenes/arena.json: /objects/0/overrides/Body~1Sword/Prob: unknown component type \"Prob\" (an object takes \"active\" or component types)"},
        {R"({"template": "templates/guard.json", "overrides": {"Body": {"Probe": {"label": "x"}}}})",
         "scenes/arena.json: /objects/0/overrides/Body/Probe: object \"Body\" has no component of type Probe"},
        {R"({"template": "templates/guard.json", "overrides": {"": {"Tally#2": {"_count": 1}}}})",
         "scenes/arena.json: /objects/0/overrides//Tally#2: the instance's root has no component #2 of type Tally (it has 2)"},
        {R"({"template": "templates/guard.json", "overrides": {"": {"Probe": {"lable": "x"}}}})",
         "scenes/arena.json: /objects/0/overrides//Probe/lable: unknown field \"lable\" of Probe"},
        {R"({"template": "templates/guard.json", "overrides": {"": {"Probe": {"label": 3}}}})",
         "scenes/arena.json: /objects/0/overrides//Probe/label: expected text, found an integer"},
        {R"({"template": "templates/guard.json", "overrides": {"Body": {"active": "no"}}})",
         "scenes/arena.json: /objects/0/overrides/Body/active: expected a boolean, found text \"no\""},
        {R"({"template": "templates/guard.json", "overrides": {"Body/Sword": {"Probe": {"other": "Nowhere"}}}})",
         "scenes/arena.json: /objects/0/overrides/Body~1Sword/Probe/other: missing reference: no object at \"Nowhere\""},
        {R"({"name": "X", "overrides": {}})",
         "scenes/arena.json: /objects/0/overrides: \"overrides\" set parts of a template instance; this object has no \"template\""},
        // A bad override inside a template is that template's error.
        {R"({"template": "templates/bad_squad.json"})",
         "templates/bad_squad.json: /root/children/0/overrides//Tally/_count: expected an integer, found a list"},
    };
    // Used by the last case alone. The scene that places it is well formed, so the error must name
    // the template's file and not the scene's.
    dir.write("templates/bad_squad.json",
          R"({"root": {"name": "Squad", "children": [{"template": "templates/guard.json", "overrides": {"": {"Tally": {"_count": []}}}}]}})");
    for (const Case& c : cases) {
        dir.write("scenes/arena.json", std::string(R"({"objects": [)") + c.object + "]}");
        // A new world for each case, built after the scene file is rewritten, so nothing loaded
        // for the previous case is reused.
        TestWorld tw(1, dir.path());
        try {
            tw->loadSceneNow("arena");
            // Reached only when nothing was thrown; without it a broken scene that loads would
            // pass unnoticed.
            ADD_FAILURE() << "loaded: " << c.object;
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

// Follows the source location through plain objects, instances, nested instances, run-time clones
// and objects made in code.
TEST_F(Overrides, EveryLoadedPartKnowsWhereItWasDeclared) {
    dir.write("scenes/arena.json", R"({"objects": [
        {"name": "X", "components": [{"type": "Tally"}]},
        {"template": "templates/guard.json", "name": "G", "components": [{"type": "Tally"}]},
        {"template": "templates/squad.json", "name": "S"}
    ]})");
    TestWorld tw(1, dir.path());
    eng::Scene& s = tw->loadSceneNow("arena");
    auto at = [](const eng::SourceLocation& l) { return l.text(); };
    eng::Object* x = s.find("X");
    EXPECT_EQ(at(x->source()), "scenes/arena.json: /objects/0");
    EXPECT_EQ(at(x->components()[0]->source()), "scenes/arena.json: /objects/0/components/0");

    eng::Object* g = s.find("G");
    EXPECT_EQ(at(g->source()), "scenes/arena.json: /objects/1") << "an instance is declared by its placement";
    // A part that came from a template names its place in the template first, then the placement
    // that brought it into the scene.
    EXPECT_EQ(at(g->components()[0]->source()), "templates/guard.json: /root/components/0 (placed at scenes/arena.json: /objects/1)");
    // The template brings three components, at 0 to 2, so the one added by the placement comes
    // after them at index 3.
    EXPECT_EQ(at(g->components()[3]->source()), "scenes/arena.json: /objects/1/components/0") << "added by the placement";
    EXPECT_EQ(at(g->find("Body/Sword")->source()), "templates/guard.json: /root/children/0/children/0 (placed at scenes/arena.json: /objects/1)");

    // Leader is itself a placement, so its location is its entry in the squad's file, not the
    // guard's root.
    EXPECT_EQ(at(s.find("S/Leader")->source()), "templates/squad.json: /root/children/0 (placed at scenes/arena.json: /objects/2)");
    // With two templates in between, the placements are listed from the inside out: the guard
    // within the squad, then the squad within the scene.
    EXPECT_EQ(at(s.find("S/Leader/Body/Sword")->components()[0]->source()),
              "templates/guard.json: /root/children/0/children/0/components/0 "
              "(placed at templates/squad.json: /root/children/0, placed at scenes/arena.json: /objects/2)");

    // The cached template keeps its own locations; a clone made at run time carries them.
    auto guard = tw->content().loadTemplate("templates/guard.json");
    // Read from the cached template itself, so there is no "placed at" part, although the scene
    // has placed this template by now.
    EXPECT_EQ(at(guard->root->components()[0]->source()), "templates/guard.json: /root/components/0");
    eng::Object* spawned = s.instantiate(*guard->root);
    EXPECT_EQ(at(spawned->find("Body/Sword")->source()), "templates/guard.json: /root/children/0/children/0");
    // An object made in code was declared in no file, and its location is empty.
    EXPECT_TRUE(s.createObject("Made")->source().empty());
}

}  // namespace

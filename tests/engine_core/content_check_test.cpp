// The content checker: component checks run on a scene loaded without hooks, problems carry where
// the component was declared, and a whole-content pass goes on past broken files.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/content_check.h"
#include "engine/core/scene.h"
#include "engine/reflect/fields.h"
#include "probe.h"
#include "tests/support/test_world.h"

using testing_support::TempDir;
using testing_support::TestWorld;

namespace content_check_test {

// A post keeps a range and watches a target, and wants an "Arena" among the scene's roots. Its
// check also runs on inactive objects and disabled components: they may be switched on later.
struct Post : eng::Component {
    template <class F>
    static void declareFields(F& f) {
        // The strings are the keys a content file uses for these members. A key that is not
        // declared makes the load fail, as "_mni" in the broken template below shows.
        f.field("_min", &Post::_min);
        f.field("_max", &Post::_max);
        f.field("_target", &Post::_target);
        f.field("_followTarget", &Post::_followTarget);
        // Hands the check over together with the fields, so the checker can call it on a loaded
        // component without running a hook.
        f.check(&Post::CheckContent);
    }
    void CheckContent(eng::ContentCheck& check) const {
        if (_min > _max) check.error("_min is above _max");
        if (!_target) check.warning("no _target: the post watches nothing");
        // The throw leaves the check at once, so the Arena test below is not reached for such a
        // post. What was reported before it stays.
        if (_followTarget) (void)_target->name();  // a missing target throws
        bool arena = false;
        // Only roots count: an "Arena" that is a child of another object does not satisfy the
        // check.
        for (auto& root : scene().roots()) arena |= root->name() == "Arena";
        if (!arena) check.error("no Arena in the scene");
    }
    // The defaults form a valid range, 0 to 10, so a file that sets only one end is measured
    // against the other default: "_min": 11 alone is already an error.
    float _min = 0, _max = 10;
    eng::ObjectRef _target;
    bool _followTarget = false;
};
BW_REGISTER_COMPONENT(Post);

struct Level : eng::Asset {
    template <class F>
    static void declareFields(F& f) {
        f.field("waves", &Level::waves);
        f.check(&Level::CheckContent);
    }
    void CheckContent(eng::ContentCheck& check) const {
        // An empty list is a well-formed value, so the load accepts it and only this check can
        // object.
        if (waves.empty()) check.error("a level needs at least one wave");
    }
    std::vector<int> waves;
};
BW_REGISTER_ASSET(Level);

}  // namespace content_check_test

namespace {

struct ContentCheckFiles : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        // The journal is shared between tests. Without clearing it, entries from an earlier test
        // would look like hooks run here.
        core_test::journal().clear();
        // Names scenes in two ways, as a list and by name. A whole-content pass visits both kinds,
        // so a test that writes no lonely.json gets an error for it.
        dir.write("project.json", R"({"scenes": ["scenes/arena.json"], "namedScenes": {"lonely": "scenes/lonely.json"}})");
        // The Guard's Post has no _target, so placing this template gives a warning unless the
        // scene overrides that field.
        dir.write("templates/watch.json", R"({"root": {"name": "Watch", "children": [{"name": "Guard", "components": [{"type": "Post"}]}]}})");
    }
    // Keeps the order in which the problems were reported, so the comparisons below also pin that
    // order.
    static std::vector<std::string> lines(const eng::ContentChecker& checker) {
        std::vector<std::string> out;
        for (auto& p : checker.problems()) out.push_back(p.text());
        return out;
    }
};

TEST_F(ContentCheckFiles, ChecksRunWithoutHooksAndNameWhereTheComponentWasDeclared) {
    // Object 1 breaks the range with 5 > 1. Object 2 overrides only _min, and 11 exceeds the
    // default _max of 10. Object 3 is inactive and its component disabled, yet 3 > 2 must still be
    // found. The Probe writes to the journal if a hook runs.
    dir.write("scenes/arena.json", R"({"objects": [
        {"name": "Arena"},
        {"name": "A", "components": [{"type": "Probe", "label": "a"}, {"type": "Post", "_min": 5, "_max": 1, "_target": "Arena"}]},
        {"template": "templates/watch.json", "name": "W", "overrides": {"Guard": {"Post": {"_min": 11}}}},
        {"name": "Off", "active": false, "components": [{"type": "Post", "_min": 3, "_max": 2, "_target": "Arena", "enabled": false}]}
    ]})");
    TestWorld tw(1, dir.path());
    eng::ContentChecker checker(*tw);
    checker.checkScene("scenes/arena.json");
    // The bad _min of the Guard comes from the scene's override, but the problem is located in the
    // template, where the component is declared. The placing scene follows in brackets.
    EXPECT_EQ(lines(checker), (std::vector<std::string>{
                                  "scenes/arena.json: /objects/1/components/1: _min is above _max",
                                  "templates/watch.json: /root/children/0/components/0: _min is above _max (placed at scenes/arena.json: /objects/2)",
                                  "warning: templates/watch.json: /root/children/0/components/0: no _target: the post watches nothing "
                                  "(placed at scenes/arena.json: /objects/2)",
                                  "scenes/arena.json: /objects/3/components/0: _min is above _max",
                              }));
    // Stops the test here on a wrong count, because the next line indexes into the list.
    ASSERT_EQ(checker.problems().size(), 4u);
    const eng::ContentProblem& inTemplate = checker.problems()[1];
    EXPECT_EQ(inTemplate.file, "templates/watch.json");
    EXPECT_EQ(inTemplate.pointer, "/root/children/0/components/0");
    ASSERT_NE(inTemplate.placedBy, nullptr);
    EXPECT_EQ(inTemplate.placedBy->text(), "scenes/arena.json: /objects/2");
    EXPECT_EQ(checker.errors(), 3);
    EXPECT_EQ(checker.warnings(), 1);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty journal.
    EXPECT_TRUE(core_test::journal().empty()) << "no hook ran: " << core_test::journal().front();
    EXPECT_EQ(tw->activeScene(), nullptr) << "the checked scene is not the World's";
}

TEST_F(ContentCheckFiles, AChecksViewOfTheSceneAndACheckThatThrows) {
    // The first Post follows a target it does not have. The second targets its own object, so it
    // gets as far as the Arena test.
    dir.write("scenes/lonely.json", R"({"objects": [
        {"name": "Post", "components": [{"type": "Post", "_followTarget": true}, {"type": "Post", "_target": "Post"}]}
    ]})");
    TestWorld tw(1, dir.path());
    eng::ContentChecker checker(*tw);
    checker.checkScene("scenes/lonely.json");
    // The exception becomes a problem at the component's place, next to the warning given before
    // it, and component 1 is still checked.
    EXPECT_EQ(lines(checker), (std::vector<std::string>{
                                  "warning: scenes/lonely.json: /objects/0/components/0: no _target: the post watches nothing",
                                  "scenes/lonely.json: /objects/0/components/0: the check of Post failed: reference is missing or destroyed",
                                  "scenes/lonely.json: /objects/0/components/1: no Arena in the scene",
                              }));
}

TEST_F(ContentCheckFiles, TheWholeContentGoesOnPastBrokenFilesAndReportsEachOnce) {
    dir.write("scenes/arena.json", R"({"objects": [{"name": "Arena"}, {"template": "templates/broken.json"}]})");
    // scenes/lonely.json is named by the project but missing.
    dir.write("templates/broken.json", R"({"root": {"name": "Broken", "components": [{"type": "Post", "_mni": 1}]}})");
    // It lies under templates/ but has a "type" and no "root", so it counts as an asset and not as
    // a template.
    dir.write("templates/curve.json", R"({"type": "Level", "waves": [1]})");  // an asset next to its template
    dir.write("data/level.json", R"({"type": "Level", "waves": []})");
    dir.write("data/bad.json", R"({"type": "Level", "waves": "many"})");
    // Without a "type" it is not taken for an asset and gives no problem.
    dir.write("data/notes.json", R"({"author": "not an asset"})");
    // The text is 9 characters long, so the parser runs out of input at column 10.
    dir.write("data/garbled.json", R"({"type": )");
    TestWorld tw(1, dir.path());
    eng::ContentChecker checker(*tw);
    checker.checkAll();
    // broken.json is reached by the arena scene too, yet is listed once. The Guard of watch.json
    // gives no warning, since no scene places it here. The data files come in name order, not in
    // the order written above.
    EXPECT_EQ(lines(checker), (std::vector<std::string>{
                                  "templates/broken.json: /root/components/0/_mni: unknown field \"_mni\" of Post",
                                  "scenes/lonely.json: cannot open " + (dir.path() / "scenes/lonely.json").string(),
                                  "data/bad.json: /waves: expected a list of integer, found text \"many\"",
                                  "data/garbled.json: line 1, column 10: syntax error while parsing value - unexpected end of input; "
                                  "expected '[', '{', or a literal (at /type)",
                                  "data/level.json: a level needs at least one wave",
                              }));
    // Both scenes count, although neither of them loads.
    EXPECT_EQ(checker.scenesChecked(), 2);
    EXPECT_EQ(checker.templatesChecked(), 2);
    EXPECT_EQ(checker.assetsChecked(), 3);
    EXPECT_EQ(checker.errors(), 5);
}

TEST_F(ContentCheckFiles, CleanContentSumsUpWhatWasChecked) {
    // Replaces the fixture's project file, so that the missing lonely scene is no longer part of
    // the content.
    dir.write("project.json", R"({"scenes": ["scenes/arena.json"]})");
    // The override supplies the _target that the template lacks, and the Arena root satisfies the
    // last check.
    dir.write("scenes/arena.json", R"({"objects": [{"name": "Arena"}, {"template": "templates/watch.json", "overrides": {"Guard": {"Post": {"_target": "Arena"}}}}]})");
    dir.write("data/level.json", R"({"type": "Level", "waves": [1, 2]})");
    TestWorld tw(1, dir.path());
    eng::ContentChecker checker(*tw);
    checker.checkAll();
    EXPECT_TRUE(checker.problems().empty()) << checker.problems().front().text();
    EXPECT_EQ(checker.summary(), "content ok: 1 scene, 1 template, 1 data asset, 0 warnings");
}

}  // namespace

// Scene, template and asset files: what loads, and the errors a designer sees.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/reflect/fields.h"
#include "probe.h"
#include "tests/support/test_world.h"

using core_test::journal;
using core_test::Probe;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace content_test {

enum class Mood { Calm, Angry };
// The names stand in the order of the enumerators and are the texts a file may use. Another text,
// such as "Sleepy", is an error.
BW_ENUM_NAMES(Mood, "Calm", "Angry")

struct Tuning : eng::Asset {
    template <class F>
    static void declareFields(F& f) {
        f.field("health", &Tuning::health);
        f.field("speeds", &Tuning::speeds);
    }
    int health = 0;
    std::vector<float> speeds;
};
BW_REGISTER_ASSET(Tuning);

// Brings together the field kinds that need more than a plain number or text: an asset, a
// template, an enum, a list of component references and a colour.
struct Spawner : eng::Component {
    template <class F>
    static void declareFields(F& f) {
        f.field("_tuning", &Spawner::_tuning);
        f.field("_prefab", &Spawner::_prefab);
        f.field("_mood", &Spawner::_mood);
        f.field("_targets", &Spawner::_targets);
        f.field("_tint", &Spawner::_tint);
    }
    eng::AssetRef<Tuning> _tuning;
    // source() gives the object to clone and file() the loaded template that owns it.
    eng::TemplateRef _prefab;
    Mood _mood = Mood::Calm;
    // Each entry is a path to an object and stands for a Probe on it. An object without a Probe is
    // an error, not a null entry.
    std::vector<eng::Ref<Probe>> _targets;
    glm::vec4 _tint{1.f};
};
BW_REGISTER_COMPONENT(Spawner);

}  // namespace content_test

namespace {

using content_test::Spawner;

// The files are written before a world exists, so a test can replace any of them first and then
// build its TestWorld on the folder.
struct ContentFiles : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        journal().clear();
        // The position in the list is the scene's index: boot is 0 and arena is 1. The layer table
        // makes the name "Enemy" stand for layer 9.
        dir.write("project.json", R"({"scenes": ["scenes/boot.json", "scenes/arena.json"], "layers": {"9": "Enemy"}})");
        dir.write("data/tuning.json", R"({"type": "Tuning", "health": 30, "speeds": [1, 2.5]})");
        // Body's peer is "Body" itself: paths inside a template start at the template's root, not
        // at the object that holds the component.
        dir.write("templates/enemy.json", R"({"root": {"name": "Enemy", "layer": "Enemy", "components": [{"type": "Probe", "label": "enemy", "self": "."}],
                 "children": [{"name": "Body", "components": [{"type": "Probe", "label": "body", "peer": "Body"}]}]}})");
        dir.write("scenes/boot.json", R"({"objects": []})");
    }
};

TEST_F(ContentFiles, SceneWithTemplatesAssetsEnumsAndReferencesLoads) {
    // The Spawner comes first but refers to objects declared after it, so references can only be
    // resolved once the objects exist. "Group/A" means the first Probe on A, "Group/A#1" the
    // second, and "Placed/Body" reaches into a placed template.
    dir.write("scenes/arena.json", R"({"objects": [
        {"name": "Spawner", "position": [1, 0, 2], "rotation": [0, 90, 0],
         "components": [{"type": "Spawner", "_tuning": "data/tuning.json", "_prefab": "templates/enemy.json",
                         "_mood": "Angry", "_targets": ["Group/A", "Group/A#1", "Placed/Body"], "_tint": "#FF000080"}]},
        {"name": "Group", "children": [{"name": "A", "components": [{"type": "Probe", "label": "a0"}, {"type": "Probe", "label": "a1", "enabled": false}]}]},
        {"template": "templates/enemy.json", "name": "Placed", "position": [3, 0, 0]}
    ]})");
    TestWorld tw(1, dir.path());
    eng::Scene& s = tw->loadSceneNow("arena");
    EXPECT_EQ(s.buildIndex(), 1);
    // Counts the scenes the project lists, not the loaded ones; boot has not been loaded here.
    EXPECT_EQ(tw->sceneCount(), 2);
    auto* sp = s.find("Spawner")->getComponent<Spawner>();
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->_tuning->health, 30);
    EXPECT_EQ(sp->_tuning->speeds, (std::vector<float>{1.f, 2.5f}));
    EXPECT_EQ(sp->_mood, content_test::Mood::Angry);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(sp->_tint.a, 128.f / 255.f, 1e-6f);
    ASSERT_EQ(sp->_targets.size(), 3u);
    EXPECT_EQ(sp->_targets[0]->label, "a0");
    EXPECT_EQ(sp->_targets[1]->label, "a1");
    // A disabled component can still be the target of a reference, and "#1" counts it.
    EXPECT_FALSE(sp->_targets[1]->enabled());
    EXPECT_EQ(sp->_targets[2]->label, "body");
    auto* placed = s.find("Placed");
    EXPECT_EQ(placed->layer(), 9);
    EXPECT_EQ(placed->getComponent<Probe>()->self.get(), placed) << "template-internal reference points at the instance";
    EXPECT_EQ(placed->find("Body")->getComponent<Probe>()->peer.get(), placed->find("Body")->getComponent<Probe>());

    // The template is cached and clones stay separate.
    eng::Object* spawned = s.instantiate(*sp->_prefab.source(), {0, 0, 9}, glm::quat(1, 0, 0, 0));
    // The clone's own reference must point at the clone, not at the template's root or at the
    // object placed by the scene.
    EXPECT_EQ(spawned->getComponent<Probe>()->self.get(), spawned);
    // Compares addresses: loading the path again gives the very template the field already holds,
    // not an equal copy.
    EXPECT_EQ(tw->content().loadTemplate("templates/enemy.json").get(), sp->_prefab.file().get());

    // Scene file order, depth first.
    std::vector<std::string> creates;
    // The journal holds lines of other hooks as well, so only the creations are kept.
    for (auto& line : journal())
        if (line.ends_with(":create")) creates.push_back(line);
    // Only the first four are compared, because the clone made above can add creations of its own.
    // The disabled a1 is created like the others.
    EXPECT_EQ((std::vector<std::string>(creates.begin(), creates.begin() + 4)),
              (std::vector<std::string>{"a0:create", "a1:create", "enemy:create", "body:create"}));
}

TEST_F(ContentFiles, ErrorsNameTheFileThePlaceAndTheProblem) {
    struct Case {
        const char* scene;
        const char* expected;
    };
    // Each expected text gives the file, then the JSON pointer to the faulty value, then the
    // problem. Where the text does not even parse there is no pointer but a position: in the last
    // case the stray "]" is character 27.
    const Case cases[] = {
        {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
         "scenes/arena.json: /objects/0/components/0: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe", "lable": "typo"}]}]})",
         "scenes/arena.json: /objects/0/components/0/lable: unknown field \"lable\" of Probe"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe", "label": 3}]}]})",
         "scenes/arena.json: /objects/0/components/0/label: expected text, found an integer"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe", "peer": "Missing"}]}]})",
         "scenes/arena.json: /objects/0/components/0/peer: missing reference: no object at \"Missing\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Probe", "peer": "Y"}]}, {"name": "Y"}]})",
         "scenes/arena.json: /objects/0/components/0/peer: missing reference: object \"Y\" has no component of type Probe"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Spawner", "_mood": "Sleepy"}]}]})",
         "scenes/arena.json: /objects/0/components/0/_mood: unknown value \"Sleepy\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Spawner", "_tuning": "data/none.json"}]}]})",
         "scenes/arena.json: /objects/0/components/0/_tuning: missing file \"data/none.json\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Spawner", "_prefab": "../../etc/passwd"}]}]})",
         "scenes/arena.json: /objects/0/components/0/_prefab: content path \"../../etc/passwd\" may not leave the content folder"},
        {R"({"objects": [{"name": "X", "layer": "Nowhere"}]})", "scenes/arena.json: /objects/0/layer: unknown layer \"Nowhere\""},
        {R"({"objects": [{"name": "X", "positon": [0, 0, 0]}]})", "scenes/arena.json: /objects/0/positon: unknown object setting"},
        {R"({"objects": [{"name": "X", "position": [0, 0]}]})", "scenes/arena.json: /objects/0/position: expected list of 3 numbers"},
        {R"({"objects": [{"name": "X",]})", "scenes/arena.json: line 1, column 27: syntax error"},
    };
    // Each case gets a world of its own, so nothing loaded or cached for the case before can
    // affect it.
    for (const Case& c : cases) {
        dir.write("scenes/arena.json", c.scene);
        TestWorld tw(1, dir.path());
        // Puts a working scene in place first, so that the check after the failed load has
        // something to find.
        tw->loadSceneNow("boot");
        try {
            tw->loadSceneNow("arena");
            // Unlike FAIL, this does not return from the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.scene;
        } catch (const eng::ContentError& e) {
            // Looks for a part of the message, because the parser adds details of its own after
            // "syntax error".
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        EXPECT_EQ(tw->activeScene()->name(), "boot") << "a scene that fails to load leaves the old one running";
    }
}

// Values a careless or hostile file can hold; none may crash, hang or slip through.
TEST_F(ContentFiles, HostileValuesAreErrorsNamingTheFileAndThePath) {
    // Builds nested objects as text: 2 levels give A, in it another A, and in that the Leaf. Each
    // level adds two JSON levels, the object and its children list.
    const auto deepChildren = [](int levels) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += R"({"name": "A", "children": [)";
        s += R"({"name": "Leaf"})";
        for (int i = 0; i < levels; ++i) s += "]}";
        return s;
    };
    // The file name is 305 characters long, more than the 255 that common file systems allow, so
    // opening it fails with the system's own message.
    const std::string longPath = "templates/" + std::string(300, 'x') + ".json";
    // The numbers fail at different stages: 1e400 exceeds a double and stops the parser, 1e39
    // exceeds a float, and -1e30 fits a float but not the allowed range. 18446744073709551615 is
    // 2^64 - 1, which cut to 32 bits would become -1. In the first case the indentation inside the
    // raw string counts: column 30 is the last digit of 1e400, so moving that line changes the
    // expected text.
    const struct {
        const char* name;
        // An empty asset leaves data/tuning.json as it is.
        std::string scene, asset;
        std::string expected;
    } cases[] = {
        {"number beyond a double", R"({"objects": [{"name": "X",
            "position": [1e400, 0, 0]}]})", "", "scenes/arena.json: line 2, column 30: number overflow parsing '1e400' (at /objects/0/position/0)"},
        {"position beyond a float", R"({"objects": [{"name": "X", "position": [1e39, 0, 0]}]})", "",
         "scenes/arena.json: /objects/0/position/0: number out of range (beyond +-3.4e38), found 1e+39"},
        {"position far outside any arena", R"({"objects": [{"name": "X", "position": [0, 0, -1e30]}]})", "",
         "scenes/arena.json: /objects/0/position/2: must be between -100000 and 100000, found -1e+30"},
        {"integer beyond 32 bits", R"({"objects": [{"name": "X", "layer": 1e10}]})", "",
         "scenes/arena.json: /objects/0/layer: integer out of range (-2147483648..2147483647), found 10000000000.0"},
        {"integer beyond 64 bits", R"({"objects": [{"name": "X", "components": [{"type": "Spawner", "_tuning": "data/tuning.json"}]}]})",
         R"({"type": "Tuning", "health": 18446744073709551615})",
         "data/tuning.json: /health: integer out of range (-2147483648..2147483647), found 18446744073709551615"},
        {"repeated key", R"({"objects": [{"name": "X", "components": [{"type": "Spawner", "_mood": "Calm", "_mood": "Angry"}]}]})", "",
         "scenes/arena.json: /objects/0/components/0/_mood: the key \"_mood\" appears twice in one object"},
        {"second children list", R"({"objects": [{"name": "X", "children": [{"name": "A"}], "children": [{"name": "B"}]}]})", "",
         "scenes/arena.json: /objects/0/children: the key \"children\" appears twice in one object"},
        {"json nested too deep", R"({"objects": [)" + deepChildren(50000) + "]}", "", "nested deeper than 128 levels"},
        {"content path too long", R"({"objects": [{"name": "X", "components": [{"type": "Spawner", "_prefab": ")" + longPath + R"("}]}]})", "",
         "scenes/arena.json: /objects/0/components/0/_prefab: missing file \"" + longPath + "\" (File name too long)"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure reported in this round of the loop.
        SCOPED_TRACE(c.name);
        dir.write("scenes/arena.json", c.scene);
        // The folder is shared by the whole loop, so the replaced file stays for the cases that
        // follow. Those must not rely on the fixture's tuning values.
        if (!c.asset.empty()) dir.write("data/tuning.json", c.asset);
        TestWorld tw(1, dir.path());
        tw->loadSceneNow("boot");
        try {
            tw->loadSceneNow("arena");
            ADD_FAILURE() << "loaded";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        EXPECT_EQ(tw->activeScene()->name(), "boot");
    }
}

TEST_F(ContentFiles, ObjectsNestedTooDeepAcrossTemplatesAreAnErrorNotAStackOverflow) {
    // Each file is shallow enough on its own; placed one in the other they nest 3 x 30 deep.
    const auto chain = [](int levels, const std::string& leaf) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += R"({"name": "A", "children": [)";
        s += leaf;
        for (int i = 0; i < levels; ++i) s += "]}";
        return s;
    };
    // Each file has about 60 JSON levels, below the parser's limit of 128, so only the count of
    // objects can stop the load. Middle with inner in it makes 61 objects, still within 64. Under
    // the scene's 30 it would be 91, and the limit is passed inside inner.json.
    dir.write("templates/inner.json", R"({"root": )" + chain(30, R"({"name": "Leaf"})") + "}");
    dir.write("templates/middle.json", R"({"root": )" + chain(30, R"({"template": "templates/inner.json"})") + "}");
    dir.write("scenes/arena.json", R"({"objects": [)" + chain(30, R"({"template": "templates/middle.json"})") + "]}");
    TestWorld tw(1, dir.path());
    try {
        tw->loadSceneNow("arena");
        FAIL() << "loaded";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("objects nest deeper than 64 levels"), std::string::npos) << e.what();
        EXPECT_EQ(e.file(), "templates/inner.json") << "the file where the limit was reached";
    }
}

TEST_F(ContentFiles, TemplateThatIncludesItselfIsAnErrorNotARecursion) {
    // The loop runs through a component's field, not through nested objects: reading a template
    // reference loads the file it names, which here is the one still being loaded.
    dir.write("templates/loop.json", R"({"root": {"name": "Loop", "components": [{"type": "Spawner", "_prefab": "templates/loop.json"}]}})");
    dir.write("scenes/arena.json", R"({"objects": [{"template": "templates/loop.json"}]})");
    TestWorld tw(1, dir.path());
    try {
        tw->loadSceneNow("arena");
        FAIL();
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("template \"templates/loop.json\" includes itself"), std::string::npos) << e.what();
    }
}

TEST_F(ContentFiles, BadAssetNamesItsOwnFile) {
    // Only the asset is wrong; the scene that refers to it is correct.
    dir.write("data/tuning.json", R"({"type": "Tuning", "health": "lots"})");
    dir.write("scenes/arena.json", R"({"objects": [{"name": "X", "components": [{"type": "Spawner", "_tuning": "data/tuning.json"}]}]})");
    TestWorld tw(1, dir.path());
    try {
        tw->loadSceneNow("arena");
        FAIL();
    } catch (const eng::ContentError& e) {
        // Compares the whole message, so it also shows that the referring scene is not mentioned.
        EXPECT_EQ(std::string(e.what()), "data/tuning.json: /health: expected an integer, found text \"lots\"");
    }
}

TEST_F(ContentFiles, UnknownSceneAndDeferredLoadAtFrameEnd) {
    dir.write("scenes/arena.json", R"({"objects": [{"name": "Only"}]})");
    TestWorld tw(1, dir.path());
    EXPECT_THROW(tw->loadSceneNow("nowhere"), eng::ContentError);
    // The project lists two scenes, so 1 is the highest valid index.
    EXPECT_THROW(tw->loadSceneNow(7), eng::ContentError);
    // Starts from scene 0, so that the index tells whether the deferred load has happened yet.
    tw->loadSceneNow(0);
    tw->loadScene(1);
    EXPECT_EQ(tw->activeSceneIndex(), 0) << "a scene load waits for the end of the frame";
    tw.frames(1);
    EXPECT_EQ(tw->activeSceneIndex(), 1);
    EXPECT_NE(tw->activeScene()->find("Only"), nullptr);
}

// Saves the template's root without placing it in a scene and compares the result with what
// enemy.json says.
TEST_F(ContentFiles, SavedObjectReadsBackTheSameFields) {
    TestWorld tw(1, dir.path());
    auto tmpl = tw->content().loadTemplate("templates/enemy.json");
    auto saved = tw->content().saveObject(*tmpl->root);
    EXPECT_EQ(saved["components"][0]["label"], "enemy");
    // References are written back as paths from the saved root, "." for the root itself, and not
    // as the objects they were resolved to.
    EXPECT_EQ(saved["components"][0]["self"], ".");
    EXPECT_EQ(saved["children"][0]["components"][0]["peer"], "Body");
}

}  // namespace

/*
 * Builds a temporary content folder and a small chooser scene, and gives the tests shortcuts to
 * drive and read it. The constructor puts templates, spell files and the project file in place and
 * opens the world last; load then writes the scene, loads it, refreshes the component pointers and
 * hooks the journal to the new objects. hold hands stock orbs to the holder, and openWith adds the
 * throw that brings up the panel. Panel parts and cards are looked up again on every call, so they
 * follow a reload and the coming and going of cards.
 */
#include "tests/game_spell_chooser/chooser_fixture.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "game/spells/slow_mo.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_holder.h"
#include "game/spells/spell_thrower.h"
#include "game/ui/speel_chooser_display.h"
#include "game/ui/spell_view.h"
#include "tests/game_support/screen_canvas.h"
#include "tests/game_support/spell_kinds.h"

namespace chooser_test {

namespace fs = std::filesystem;

namespace {

// Each kind listed here gets an orb under Stock, where hold looks it up by path, so a kind must be
// listed before a test can hold it.
constexpr const char* kStock[] = {"black_hole", "ice_blast", "tornado", "test_mystery", "test_lit"};

// The mover path points back at the orb itself: "tornado" gives data/spells/tornado.json and
// Stock/tornado. The entry therefore only resolves as a direct child of Stock.
std::string orbEntry(const std::string& kind) {
    return R"({"name": ")" + kind + R"(", "components": [
        {"type": "CircleMoverEffect", "_angularSpeed": 90},
        {"type": "SpellCaster", "_spellData": "data/spells/)" + kind + R"(.json", "_mover": "Stock/)" + kind + R"("}]})";
}

}  // namespace

ChooserTest::ChooserTest() {
    content.copy("fonts");
    content.copy("data/spells");
    content.copy("templates/ui");
    // copy_file does not create directories, so the icons folder has to exist first.
    fs::create_directories(content.path() / "icons");
    fs::copy_file(fs::path(BW_CONTENT_DIR) / "showcase/textures/circle.png", content.path() / "icons/circle.png");
    content.write("data/spells/test_mystery.json", R"({"type": "SpellData", "_icon": "icons/missing.png", "_label": "Mystery"})");
    content.write("data/spells/test_lit.json", R"({"type": "SpellData", "_icon": "icons/circle.png", "_label": "Lit"})");
    content.write("project.json", R"({"scenes": ["scenes/chooser.json"], "layers": {"0": "Default"}})");
    openWorld(1);
}

void ChooserTest::load(const SceneOptions& options) {
    std::string stock;
    // The comma goes before every entry but the first, which finds the string still empty, so the
    // joined list stays valid JSON.
    for (const char* kind : kStock) stock += (stock.empty() ? "" : ",\n") + orbEntry(kind);
    // The thrower names Hero for its animator, holder and throw because all of them sit on that
    // one object. Without a thrower the chooser gets a JSON null instead of a path. A time scale
    // of 0.2 is written as 0.200000, a plain JSON number.
    content.write("scenes/chooser.json", R"({"objects": [
        {"name": "Enemy", "position": [0, 0, 8]},
        {"name": "Hero", "components": [
            {"type": "Animator"},
            {"type": "Throw"},
            {"type": "SpellHolder", "_container": "Hero/Orbit"},
            {"type": "SpellThrower", "_animator": "Hero", "_spellHolder": "Hero", "_handPosition": "Hero/Hand", "_throw": "Hero"}],
         "children": [{"name": "Orbit", "position": [0, 1, 0]}, {"name": "Hand", "position": [0.4, 1.2, 0.2]}]},
        {"name": "Stock", "active": false, "children": [)" + stock + R"(]},
        {"template": "templates/ui/spell_chooser.json", "name": "SpellChooser", "components": [
            {"type": "SlowMo", "_targetTimeScale": )" + std::to_string(options.slowMoTimeScale) + R"(},
            {"type": "SpeelChooserDisplay",
             "_spellViewTemplete": "templates/ui/spell_view.json",
             "_spellThrower": )" + (options.withThrower ? R"("Hero")" : "null") + R"(,
             "_scrollSnap": "SpellChooser/Display/Cards",
             "_closedButton": "SpellChooser/Display/CloseButton",
             "_backGround": "SpellChooser/Display/BackGround",
             "_slowMo": "SpellChooser",
             "_displayConteiner": "SpellChooser/Display",
             "_spellViewsConteiner": "SpellChooser/Display/Cards"}]}
    ]})");
    // A second load in the same test must start from an empty record; the listeners are added
    // again below because they belong to the components of the scene just loaded.
    journal.clear();
    scene = &tw->world->loadSceneNow("chooser");
    eng::Object* root = scene->find("SpellChooser");
    ASSERT_NE(root, nullptr);
    chooser = root->getComponent<bw::SpeelChooserDisplay>();
    slowMo = root->getComponent<bw::SlowMo>();
    thrower = scene->find("Hero")->getComponent<bw::SpellThrower>();
    holder = scene->find("Hero")->getComponent<bw::SpellHolder>();
    enemy = scene->find("Enemy");
    ASSERT_NE(chooser, nullptr);
    chooser->Opened.add([this] { journal.push_back("Opened"); });
    chooser->Closed.add([this] { journal.push_back("Closed"); });
    thrower->ThrowCanceled.add([this] { journal.push_back("ThrowCanceled"); });
    playFrames();
}

// The order of the names is the order in which the holder receives the orbs. A name may come
// twice, since the path is looked up afresh for each entry.
void ChooserTest::hold(std::initializer_list<const char*> kinds) {
    for (const char* k : kinds) {
        eng::Object* orb = scene->find(std::string("Stock/") + k);
        ASSERT_NE(orb, nullptr) << k << " is not in the stock";
        holder->ReturnSpell(*orb->getComponent<bw::SpellCaster>());
    }
}

const bw::SpellData* ChooserTest::kind(const std::string& name) { return game_testing::spellKind(**tw, name); }

void ChooserTest::openWith(std::initializer_list<const char*> kinds) {
    // A freshly loaded chooser throws by itself and shows no panel, so this has to be switched off
    // before TryThrow.
    ASSERT_TRUE(chooser->invokeOperation("SetAutoThrow", "false"));
    hold(kinds);
    thrower->TryThrow(enemy);
}

void ChooserTest::runReal(double seconds) {
    // Whole frames are played, so the run may end a little late. The 1e-9 absorbs rounding in the
    // summed time: at 2.9999999999 of 3 seconds the loop stops instead of playing one more frame.
    const double until = realNow() + seconds;
    while (realNow() + 1e-9 < until) playFrames();
}

double ChooserTest::realNow() const { return tw->world->time().realtime(); }
float ChooserTest::timeScale() const { return tw->world->time().timeScale(); }

glm::vec2 ChooserTest::screenPointOf(const eng::Object& element) const {
    return game_testing::screenPointOf(**tw, element);
}

eng::Object& ChooserTest::display() const { return *scene->find("SpellChooser/Display"); }

eng::UiImage& ChooserTest::backGround() const {
    return *scene->find("SpellChooser/Display/BackGround")->getComponent<eng::UiImage>();
}

eng::ScrollSnap& ChooserTest::cards() const {
    return *scene->find("SpellChooser/Display/Cards")->getComponent<eng::ScrollSnap>();
}

eng::Button& ChooserTest::closeButton() const {
    return *scene->find("SpellChooser/Display/CloseButton")->getComponent<eng::Button>();
}

// Panels without a SpellView are left out, so the result can be shorter than panelCount. The
// pointers are good only while the cards exist, and a choice or a close removes them.
std::vector<bw::SpellView*> ChooserTest::shownCards() const {
    std::vector<bw::SpellView*> out;
    for (eng::Object* panel : cards().panels())
        if (auto* view = panel->getComponent<bw::SpellView>()) out.push_back(view);
    return out;
}

// Kinds are compared by address, not by name. The result is null when no card shows the kind, as
// after the panel has dropped its cards.
bw::SpellView* ChooserTest::cardOf(const bw::SpellData* k) const {
    for (bw::SpellView* view : shownCards())
        if (view->SpellData() == k) return view;
    return nullptr;
}

const bw::SpellData* ChooserTest::kindInHand() const {
    const bw::SpellCaster* orb = thrower->CurrentSpell();
    return orb ? orb->SpeelData().get() : nullptr;
}

std::vector<const bw::SpellData*> ChooserTest::heldKinds() const { return holder->SpellsDatas(); }

}  // namespace chooser_test

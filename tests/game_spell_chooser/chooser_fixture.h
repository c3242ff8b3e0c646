#pragma once
// The spell chooser as a level places it, loaded from a scene file in a temporary content folder
// that holds the game's own chooser and card templates, spell kinds and fonts: a hero with a
// thrower, an inventory and a throw relay; a stock of one orb per kind to fill the inventory
// from; the chooser panel with its slow motion. Pointer input is played frame by frame as a
// platform would, at the headless frame time.
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/journal.h"

namespace eng {
class Button;
class ScrollSnap;
class UiImage;
}  // namespace eng

namespace bw {
class SlowMo;
class SpeelChooserDisplay;
class SpellData;
class SpellHolder;
class SpellThrower;
class SpellView;
}  // namespace bw

namespace chooser_test {

using game_testing::Journal;

struct SceneOptions {
    bool withThrower = true;
    float slowMoTimeScale = 0.2f;  // the chooser's slow motion
};

class ChooserTest : public game_testing::GameTest {
protected:
    ChooserTest();
    void SetUp() override { load(); }

    // Writes the scene and loads it (again, for a fresh one).
    void load(const SceneOptions& options = {});
    // Held orbs, oldest first, of the kinds data/spells/<name>.json; the names are those of the
    // stock: black_hole, ice_blast, tornado, test_mystery (a picture file that is missing),
    // test_lit (a picture that exists).
    void hold(std::initializer_list<const char*> kinds);
    const bw::SpellData* kind(const std::string& name);
    // The chooser switched to choosing (as its toggle does), the kinds held, and the throw begun.
    void openWith(std::initializer_list<const char*> kinds);

    // Played frames (see GameTest::playFrames) until `seconds` of real time have passed.
    void runReal(double seconds);
    // Real time, which the chooser's fades and waits run on.
    double realNow() const;
    float timeScale() const;

    // The centre of a UI element on screen, clamped into the screen.
    glm::vec2 screenPointOf(const eng::Object& element) const;

    // Parts of the loaded scene.
    eng::Object& display() const;
    eng::UiImage& backGround() const;
    eng::ScrollSnap& cards() const;
    eng::Button& closeButton() const;
    // The cards in the scroll view's order.
    std::vector<bw::SpellView*> shownCards() const;
    bw::SpellView* cardOf(const bw::SpellData* kind) const;
    // The kind of the orb now in the hero's hand, or null.
    const bw::SpellData* kindInHand() const;
    std::vector<const bw::SpellData*> heldKinds() const;

    bw::SpeelChooserDisplay* chooser = nullptr;
    bw::SpellThrower* thrower = nullptr;
    bw::SpellHolder* holder = nullptr;
    bw::SlowMo* slowMo = nullptr;
    eng::Object* enemy = nullptr;
    // "Opened", "Closed" and "ThrowCanceled", in the order they were raised.
    Journal journal;
};

}  // namespace chooser_test

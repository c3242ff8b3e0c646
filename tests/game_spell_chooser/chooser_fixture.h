#pragma once
// The spell chooser as a level places it, loaded from a scene file in a temporary content folder
// that holds the game's own chooser and card templates, spell kinds and fonts: a hero with a
// thrower, an inventory and a throw relay; a stock of one orb per kind to fill the inventory
// from; the chooser panel with its slow motion. Pointer input is fed frame by frame as a
// platform would, at the headless frame time.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "tests/support/test_world.h"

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

inline constexpr float kFrame = 1.f / 60.f;

struct SceneOptions {
    bool withThrower = true;
    float slowMoTimeScale = 0.2f;  // the chooser's slow motion
};

class ChooserTest : public ::testing::Test {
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

    // Input and time. Points are window pixels, origin top-left.
    void down(glm::vec2 p) { queue(eng::InputEvent::Type::PointerDown, p); }
    void moveTo(glm::vec2 p) { queue(eng::InputEvent::Type::PointerMove, p); }
    void up(glm::vec2 p) { queue(eng::InputEvent::Type::PointerUp, p); }
    void frame();
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void tap(glm::vec2 p);
    // Frames until `seconds` of real time have passed.
    void runReal(double seconds);
    double now() const;
    float timeScale() const;
    int errors() const;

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

    testing_support::TempDir content;
    std::unique_ptr<testing_support::TestWorld> tw;
    eng::Scene* scene = nullptr;
    bw::SpeelChooserDisplay* chooser = nullptr;
    bw::SpellThrower* thrower = nullptr;
    bw::SpellHolder* holder = nullptr;
    bw::SlowMo* slowMo = nullptr;
    eng::Object* enemy = nullptr;
    // "Opened", "Closed" and "ThrowCanceled", in the order they were raised.
    std::vector<std::string> journal;

private:
    void queue(eng::InputEvent::Type type, glm::vec2 p);
    void write(const std::string& relative, const std::string& text) const;

    std::vector<eng::InputEvent> pending_;
};

}  // namespace chooser_test

// The keyboard trigger of the upgrade screens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/player/expirience_holder.h"
#include "tests/support/test_world.h"

namespace {

using eng::Key;

// Feeds raw input events to one world, frame by frame, and compares what the holder raised in each
// frame.
TEST(ExpirienceHolder, SpaceRaisesLevelUpAndSRaisesStatsUpOnTheFrameTheyGoDown) {
    testing_support::TestWorld tw;
    auto* holder = tw.scene().createObject("Keys")->addComponent<bw::ExpirienceHolder>();
    std::vector<std::string> raised;
    holder->LevelUp.add([&] { raised.push_back("LevelUp"); });
    holder->StatsUp.add([&] { raised.push_back("StatsUp"); });

    // types and keys are parallel lists: entry i of both makes one input event.
    struct Row {
        const char* name;
        std::vector<eng::InputEvent::Type> types;
        std::vector<Key> keys;
        std::vector<std::string> expected;
    };
    using T = eng::InputEvent::Type;
    // The rows depend on their order, since key state carries over: "Space still held" needs the
    // press before it. In the last row S goes down first, yet LevelUp is expected first, so the
    // holder looks at Space before S.
    const Row rows[] = {
        {"Space", {T::KeyDown}, {Key::Space}, {"LevelUp"}},
        {"Space still held", {}, {}, {}},
        {"Space up", {T::KeyUp}, {Key::Space}, {}},
        {"S", {T::KeyDown}, {Key::S}, {"StatsUp"}},
        {"S up, other keys", {T::KeyUp, T::KeyDown, T::KeyDown}, {Key::S, Key::A, Key::Enter}, {}},
        {"both, S first", {T::KeyDown, T::KeyDown}, {Key::S, Key::Space}, {"LevelUp", "StatsUp"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        raised.clear();
        // Starts a new input frame before the events go in, so presses of the previous row no
        // longer count as fresh.
        tw->input().beginFrame();
        for (size_t i = 0; i < r.keys.size(); ++i) {
            eng::InputEvent e;
            e.type = r.types[i];
            e.key = r.keys[i];
            tw->input().handle(e);
        }
        tw.frames(1);
        EXPECT_EQ(raised, r.expected);
    }
}

}  // namespace

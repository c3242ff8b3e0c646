// The layer trees' trigger pairs, whether a tree walk or a scan of the leaf bounds finds them, are
// every pair of leaves whose bounds overlap, through moves, removals and insertions.
#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/simulation.h"

namespace {

using eng::physics_detail::ColliderEntry;
using eng::physics_detail::LayerTrees;

constexpr int kSenses = 1, kPlayers = 2, kOthers = 3, kApart = 4;

struct Case {
    const char* name;
    int triggers, solids;  // leaves in the sense layer's trigger tree and the player layer's solid tree
    float spread, size;    // boxes of `size` placed at random within a cube of side `spread`
};

class LayerTreesTest : public ::testing::TestWithParam<Case> {
protected:
    ColliderEntry& add(int layer, bool trigger) {
        auto e = std::make_unique<ColliderEntry>();
        e->layer = layer;
        e->triggerFlag = trigger;
        place(*e);
        trees.insert(*e);
        entries.push_back(std::move(e));
        return *entries.back();
    }
    void place(ColliderEntry& e) {
        std::uniform_real_distribution<float> at(0.f, GetParam().spread), size(0.2f, GetParam().size);
        const btVector3 lo(at(random), at(random), at(random));
        e.lo = lo;
        e.hi = lo + btVector3(size(random), size(random), size(random));
    }
    void remove(ColliderEntry& e) {
        trees.remove(e);
        e.dead = true;
    }
    // Leaf pairs whose bounds overlap, the sense trigger first: the senses meet the players and the
    // others, triggers and solids alike.
    std::set<std::pair<const ColliderEntry*, const ColliderEntry*>> expected() const {
        std::set<std::pair<const ColliderEntry*, const ColliderEntry*>> out;
        for (const auto& x : entries)
            for (const auto& y : entries) {
                if (x->dead || y->dead || x->layer != kSenses || !x->triggerFlag) continue;
                const bool meets = y->layer == kPlayers || y->layer == kOthers;
                if (meets && Intersect(x->leaf->volume, y->leaf->volume)) out.insert({x.get(), y.get()});
            }
        return out;
    }
    std::set<std::pair<const ColliderEntry*, const ColliderEntry*>> found() {
        eng::LayerMask masks[32] = {};
        masks[kSenses] = eng::layerBit(kPlayers) | eng::layerBit(kOthers);
        masks[kPlayers] = masks[kOthers] = eng::layerBit(kSenses);
        masks[kApart] = 0;
        std::vector<LayerTrees::Pair> pairs;
        trees.triggerPairs(masks, pairs);
        std::set<std::pair<const ColliderEntry*, const ColliderEntry*>> out;
        for (auto [x, y] : pairs) {
            const bool xFirst = x->layer == kSenses && x->triggerFlag;
            EXPECT_TRUE(out.insert(xFirst ? std::pair{x, y} : std::pair{y, x}).second) << "a pair found twice";
        }
        return out;
    }

    std::mt19937 random{7};
    std::vector<std::unique_ptr<ColliderEntry>> entries;
    LayerTrees trees;  // after the entries: its leaves go first
};

TEST_P(LayerTreesTest, TriggerPairsAreEveryOverlapOfLayersThatMeet) {
    const Case& c = GetParam();
    for (int i = 0; i < c.triggers; ++i) add(kSenses, true);
    for (int i = 0; i < c.solids; ++i) add(kPlayers, false);
    add(kOthers, true);
    add(kOthers, false);
    add(kPlayers, true);
    for (int i = 0; i < 20; ++i) add(kApart, i % 2 == 0);  // a layer nobody meets
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const auto want = expected();
        ASSERT_EQ(found(), want);
        if (round == 0) {
            ASSERT_FALSE(want.empty());
        }
        // Some leaves move, some go (another leaf takes their place in the lists), some come.
        for (size_t i = round % 3; i < entries.size(); i += 3) {
            if (entries[i]->dead) continue;
            place(*entries[i]);
            trees.update(*entries[i]);
        }
        for (size_t i = round; i < entries.size(); i += 7)
            if (!entries[i]->dead) remove(*entries[i]);
        for (int i = 0; i < 3; ++i) add(i == 0 ? kPlayers : kSenses, i != 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayerTreesTest,
                         ::testing::Values(Case{"ManySensesAroundAFewPlayers", 400, 3, 2.f, 8.f},
                                           Case{"ManySmallSensesFarApart", 400, 30, 40.f, 2.f},
                                           Case{"TwoCrowds", 300, 300, 20.f, 3.f}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace

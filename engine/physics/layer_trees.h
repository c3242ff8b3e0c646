#pragma once
// Internal to engine/physics: every placed collider's bounds, in one tree per layer and kind
// (triggers, solids). Trigger pairs are searched only between the trees of layers that meet, so a
// crowd of large sense volumes whose layer meets one other layer costs a search of that layer's few
// leaves, never a visit to a pair the layer rules reject. Each tree's leaf bounds are also kept in
// one array: where a few leaves overlap most of a large tree (the hero inside every enemy's sight),
// a scan of that array finds the same pairs for less than a walk through the tree's scattered nodes.
#include <cstdint>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/physics_types.h"

namespace eng::physics_detail {

struct ColliderEntry;

class LayerTrees {
public:
    using Pair = std::pair<ColliderEntry*, ColliderEntry*>;

    // The entry's layer, trigger flag and bounds (lo, hi) decide its tree and leaf.
    void insert(ColliderEntry& e);
    void update(ColliderEntry& e);  // after its bounds changed
    void remove(ColliderEntry& e);

    // Leaf pairs whose bounds overlap: the triggers of each layer against the triggers and solids of
    // every layer that meets it (`masks[l]`: the layers meeting layer l). Each pair once.
    void triggerPairs(const LayerMask (&masks)[32], std::vector<Pair>& out);
    // Leaves of the layers in `mask` whose bounds overlap the box.
    void query(const btVector3& lo, const btVector3& hi, LayerMask mask, bool triggers, bool solids,
               std::vector<ColliderEntry*>& out) const;
    // Leaves of the layers in `mask` whose bounds the segment crosses.
    void ray(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers,
             std::vector<ColliderEntry*>& out) const;
    // A little rebalancing of the trees that changed, once a step.
    void optimize();

private:
    enum { kTriggers = 0, kSolids = 1 };
    struct Leaf {
        float lo[3], hi[3];  // the leaf's bounds in the tree
        ColliderEntry* entry;
        void set(const btDbvtVolume& v);
    };
    // The pairs between the trees (a, kindA) and (b, kindB), from a scan or the trees.
    void pairsOf(int a, int kindA, int b, int kindB, std::vector<Pair>& out);

    btDbvt trees_[32][2];
    std::vector<Leaf> leaves_[32][2];  // a tree's leaves in no order; an entry's `leafSlot` is its place
    LayerMask occupied_[2] = {0, 0};  // bit l: that tree has leaves
    uint32_t lastPairs_[32][32][2] = {};  // pairs found last step: the triggers of a against (b, kind)
};

}  // namespace eng::physics_detail

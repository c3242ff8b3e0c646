/*
 * Keeps the bounds of colliders in one Bullet bounding-volume tree per layer and kind (trigger or
 * solid), with a flat array of the same bounds beside each tree. Insert, update and remove change
 * tree and array together, and an entry remembers its leaf, slot, layer and kind so that both can
 * be found again. Pair search scans the arrays or walks the trees, whichever looks cheaper; box
 * and ray queries walk the trees. Results are candidates by enlarged bounds, appended to the
 * caller's list without clearing it.
 */
#include "engine/physics/layer_trees.h"

#include <algorithm>

#include "engine/physics/simulation.h"

namespace eng::physics_detail {

namespace {

// Leaves are kept a little larger than their collider, so a slowly moving collider updates its
// leaf only every few steps; exact bounds are compared before any pair test.
btDbvtVolume fatBounds(const ColliderEntry& e) {
    const btVector3 half = (e.hi - e.lo) * 0.5f;
    // Grows with the longest half extent: a 2 x 1 x 1 box gets 0.1 + 0.05 * 1 = 0.15 on every
    // side, so its leaf is 2.3 x 1.3 x 1.3.
    const btScalar margin = 0.1f + 0.05f * std::max({half.x(), half.y(), half.z()});
    return btDbvtVolume::FromMM(e.lo - btVector3(margin, margin, margin), e.hi + btVector3(margin, margin, margin));
}

ColliderEntry* entryOf(const btDbvtNode* n) { return static_cast<ColliderEntry*>(n->data); }

struct PairCollector : btDbvt::ICollide {
    std::vector<LayerTrees::Pair>* out;
    explicit PairCollector(std::vector<LayerTrees::Pair>& o) : out(&o) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override { out->emplace_back(entryOf(a), entryOf(b)); }
};

struct LeafCollector : btDbvt::ICollide {
    std::vector<ColliderEntry*>* out;
    explicit LeafCollector(std::vector<ColliderEntry*>& o) : out(&o) {}
    void Process(const btDbvtNode* n) override { out->push_back(entryOf(n)); }
};

// Whether two leaves' bounds overlap (as btDbvt's Intersect), without a branch to mispredict.
inline bool overlap(const float (&alo)[3], const float (&ahi)[3], const float (&blo)[3], const float (&bhi)[3]) {
    // Plain & evaluates all six comparisons; bounds that just touch count as overlapping.
    return (alo[0] <= bhi[0]) & (ahi[0] >= blo[0]) & (alo[1] <= bhi[1]) & (ahi[1] >= blo[1]) & (alo[2] <= bhi[2]) &
           (ahi[2] >= blo[2]);
}

// Calls f with each set bit's index, lowest first: 0b1010 gives 1, then 3. The loop test keeps
// zero from __builtin_ctz, whose result is undefined there.
template <class F> void forEachLayer(LayerMask mask, F f) {
    while (mask) {
        const int l = __builtin_ctz(mask);
        mask &= mask - 1;
        f(l);
    }
}

}  // namespace

void LayerTrees::Leaf::set(const btDbvtVolume& v) {
    for (int i = 0; i < 3; ++i) {
        lo[i] = v.Mins()[i];
        hi[i] = v.Maxs()[i];
    }
}

void LayerTrees::insert(ColliderEntry& e) {
    const int kind = e.triggerFlag ? kTriggers : kSolids;
    // Update and remove go by these copies, so they still find the right tree after the entry's
    // layer or trigger flag has changed.
    e.leafLayer = e.layer;
    e.leafTrigger = e.triggerFlag;
    e.leaf = trees_[e.layer][kind].insert(fatBounds(e), &e);
    std::vector<Leaf>& leaves = leaves_[e.layer][kind];
    e.leafSlot = static_cast<uint32_t>(leaves.size());
    leaves.push_back({{}, {}, &e});
    leaves.back().set(e.leaf->volume);
    occupied_[kind] |= layerBit(e.layer);
}

void LayerTrees::update(ColliderEntry& e) {
    if (!e.leaf) return;
    const int kind = e.leafTrigger ? kTriggers : kSolids;
    btDbvt& tree = trees_[e.leafLayer][kind];
    // While the exact box stays inside the enlarged one, neither tree nor array needs touching.
    if (tree.m_root && e.leaf->volume.Contain(btDbvtVolume::FromMM(e.lo, e.hi))) return;
    btDbvtVolume v = fatBounds(e);
    tree.update(e.leaf, v);
    leaves_[e.leafLayer][kind][e.leafSlot].set(e.leaf->volume);
}

void LayerTrees::remove(ColliderEntry& e) {
    if (!e.leaf) return;
    const int kind = e.leafTrigger ? kTriggers : kSolids;
    btDbvt& tree = trees_[e.leafLayer][kind];
    tree.remove(e.leaf);
    e.leaf = nullptr;
    std::vector<Leaf>& leaves = leaves_[e.leafLayer][kind];
    // The last leaf fills the gap: removing slot 1 of 5 moves slot 4 there, and its entry must
    // learn the new slot before the pop. Removing the last leaf just copies it onto itself.
    leaves[e.leafSlot] = leaves.back();
    leaves[e.leafSlot].entry->leafSlot = e.leafSlot;
    leaves.pop_back();
    if (tree.empty()) occupied_[kind] &= ~layerBit(e.leafLayer);
}

void LayerTrees::pairsOf(int a, int kindA, int b, int kindB, std::vector<Pair>& out) {
    const std::vector<Leaf>& as = leaves_[a][kindA];
    const std::vector<Leaf>& bs = leaves_[b][kindB];
    const size_t before = out.size();
    const size_t few = std::min(as.size(), bs.size()), many = std::max(as.size(), bs.size());
    // A tree walk costs about as much per pair found and per level as a scan costs for four leaf
    // pairs: scan when last step's pairs say a good part of the leaf pairs overlap. Both find the
    // same pairs.
    constexpr size_t kScanPerFound = 4, kLevels = 8;
    // The index leaves out kindA: triggerPairs passes kTriggers for it in both calls, and another
    // kind would share this count.
    uint32_t& last = lastPairs_[a][b][kindB];
    // With 10 leaves against 100, the 1000 leaf pairs are scanned once the last count reaches 170,
    // as 4 * (170 + 8 * 10) = 1000. With a count of 0, it scans up to 32 leaves on the larger
    // side.
    if (few * many <= kScanPerFound * (last + kLevels * few)) {
        // Each of the few against the many: every index is written, and kept when they overlap.
        const bool aFew = as.size() <= bs.size();
        const std::vector<Leaf>& fewLeaves = aFew ? as : bs;
        const std::vector<Leaf>& manyLeaves = aFew ? bs : as;
        constexpr size_t kChunk = 256;
        uint32_t hits[kChunk];
        for (const Leaf& f : fewLeaves)
            for (size_t from = 0; from < manyLeaves.size(); from += kChunk) {
                const size_t to = std::min(manyLeaves.size(), from + kChunk);
                size_t found = 0;
                for (size_t i = from; i < to; ++i) {
                    const Leaf& m = manyLeaves[i];
                    // An index without overlap is overwritten by the next one: if leaves 1 and 3
                    // of four overlap, hits ends as 1, 3. Since found never exceeds i - from,
                    // writes stay within the chunk.
                    hits[found] = static_cast<uint32_t>(i);
                    found += overlap(f.lo, f.hi, m.lo, m.hi);
                }
                for (size_t k = 0; k < found; ++k) {
                    ColliderEntry* m = manyLeaves[hits[k]].entry;
                    // Whichever side was the smaller, a's entry comes first, as in the tree walk.
                    out.emplace_back(aFew ? f.entry : m, aFew ? m : f.entry);
                }
            }
    } else {
        PairCollector collect(out);
        trees_[a][kindA].collideTT(trees_[a][kindA].m_root, trees_[b][kindB].m_root, collect);
    }
    last = static_cast<uint32_t>(out.size() - before);
}

void LayerTrees::triggerPairs(const LayerMask (&masks)[32], std::vector<Pair>& out) {
    forEachLayer(occupied_[kTriggers], [&](int a) {
        forEachLayer(masks[a] & occupied_[kSolids], [&](int b) { pairsOf(a, kTriggers, b, kSolids, out); });
        // Trigger against trigger: each layer pair once.
        forEachLayer(masks[a] & occupied_[kTriggers], [&](int b) {
            if (b == a) {
                PairCollector collect(out);
                // One tree against itself gives each pair once; pairsOf would pair every leaf with
                // itself and report the others twice.
                trees_[a][kTriggers].selfCollideTT(trees_[a][kTriggers].m_root, collect);
            } else if (b > a) {
                // Layers 2 and 5 are paired at a = 2 through masks[2] and passed over at a = 5, so
                // the masks must agree in both directions.
                pairsOf(a, kTriggers, b, kTriggers, out);
            }
        });
    });
}

void LayerTrees::query(const btVector3& lo, const btVector3& hi, LayerMask mask, bool triggers, bool solids,
                       std::vector<ColliderEntry*>& out) const {
    LeafCollector collect(out);
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (int kind : {kTriggers, kSolids}) {
        if ((kind == kTriggers && !triggers) || (kind == kSolids && !solids)) continue;
        forEachLayer(mask & occupied_[kind], [&](int l) { trees_[l][kind].collideTV(trees_[l][kind].m_root, box, collect); });
    }
}

// Solids are always included, triggers on request. Hits come in no order of distance, and crossing
// a leaf's enlarged bounds doesn't yet mean hitting its collider.
void LayerTrees::ray(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers,
                     std::vector<ColliderEntry*>& out) const {
    LeafCollector collect(out);
    for (int kind : {kTriggers, kSolids}) {
        if (kind == kTriggers && !triggers) continue;
        forEachLayer(mask & occupied_[kind], [&](int l) { btDbvt::rayTest(trees_[l][kind].m_root, from, to, collect); });
    }
}

// Each call reinserts one leaf per occupied tree, spreading the rebalancing over many calls. Leaf
// volumes don't change, so the arrays and slots stay valid.
void LayerTrees::optimize() {
    for (int kind : {kTriggers, kSolids})
        forEachLayer(occupied_[kind], [&](int l) { trees_[l][kind].optimizeIncremental(1); });
}

}  // namespace eng::physics_detail

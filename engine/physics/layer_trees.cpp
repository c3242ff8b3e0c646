#include "engine/physics/layer_trees.h"

#include <algorithm>

#include "engine/physics/simulation.h"

namespace eng::physics_detail {

namespace {

// Leaves are kept a little larger than their collider, so a slowly moving collider updates its
// leaf only every few steps; exact bounds are compared before any pair test.
btDbvtVolume fatBounds(const ColliderEntry& e) {
    const btVector3 half = (e.hi - e.lo) * 0.5f;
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

template <class F> void forEachLayer(LayerMask mask, F f) {
    while (mask) {
        const int l = __builtin_ctz(mask);
        mask &= mask - 1;
        f(l);
    }
}

}  // namespace

void LayerTrees::insert(ColliderEntry& e) {
    const int kind = e.triggerFlag ? kTriggers : kSolids;
    e.leafLayer = e.layer;
    e.leafTrigger = e.triggerFlag;
    e.leaf = trees_[e.layer][kind].insert(fatBounds(e), &e);
    occupied_[kind] |= layerBit(e.layer);
}

void LayerTrees::update(ColliderEntry& e) {
    if (!e.leaf) return;
    btDbvt& tree = trees_[e.leafLayer][e.leafTrigger ? kTriggers : kSolids];
    if (tree.m_root && e.leaf->volume.Contain(btDbvtVolume::FromMM(e.lo, e.hi))) return;
    btDbvtVolume v = fatBounds(e);
    tree.update(e.leaf, v);
}

void LayerTrees::remove(ColliderEntry& e) {
    if (!e.leaf) return;
    const int kind = e.leafTrigger ? kTriggers : kSolids;
    btDbvt& tree = trees_[e.leafLayer][kind];
    tree.remove(e.leaf);
    e.leaf = nullptr;
    if (tree.empty()) occupied_[kind] &= ~layerBit(e.leafLayer);
}

void LayerTrees::triggerPairs(const LayerMask (&masks)[32], std::vector<Pair>& out) {
    PairCollector collect(out);
    forEachLayer(occupied_[kTriggers], [&](int a) {
        const btDbvtNode* triggers = trees_[a][kTriggers].m_root;
        forEachLayer(masks[a] & occupied_[kSolids], [&](int b) { trees_[a][kTriggers].collideTT(triggers, trees_[b][kSolids].m_root, collect); });
        // Trigger against trigger: each layer pair once.
        forEachLayer(masks[a] & occupied_[kTriggers], [&](int b) {
            if (b == a) trees_[a][kTriggers].selfCollideTT(triggers, collect);
            else if (b > a) trees_[a][kTriggers].collideTT(triggers, trees_[b][kTriggers].m_root, collect);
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

void LayerTrees::ray(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers,
                     std::vector<ColliderEntry*>& out) const {
    LeafCollector collect(out);
    for (int kind : {kTriggers, kSolids}) {
        if (kind == kTriggers && !triggers) continue;
        forEachLayer(mask & occupied_[kind], [&](int l) { btDbvt::rayTest(trees_[l][kind].m_root, from, to, collect); });
    }
}

void LayerTrees::optimize() {
    for (int kind : {kTriggers, kSolids})
        forEachLayer(occupied_[kind], [&](int l) { trees_[l][kind].optimizeIncremental(1); });
}

}  // namespace eng::physics_detail

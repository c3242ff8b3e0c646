/*
 * Stores raw pointers in recycled slots: the slot freed last is reused first, under a new
 * generation, so handle {5, 1} stops resolving once slot 5 moves on to generation 2.
 */
#include "engine/core/handle.h"

namespace eng {

HandleId HandlePool::add(void* target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].target = target;
    return HandleId{index, slots_[index].generation};
}

void HandlePool::remove(HandleId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    if (s.generation != id.generation) return;
    s.target = nullptr;
    ++s.generation;
    // Wraparound skips generation 0, the value a default HandleId carries.
    if (s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
}

HandlePool& objectPool() {
    static HandlePool pool;
    return pool;
}

HandlePool& componentPool() {
    static HandlePool pool;
    return pool;
}

}  // namespace eng

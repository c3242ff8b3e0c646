#pragma once
// Generation-checked handles. A handle names a slot and the generation the slot had when the
// handle was made; once the target is destroyed the slot's generation moves on and every old
// handle reads as missing. Objects and components each have a pool of their own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct HandleId {
    uint32_t index = 0;  // 0 is never used: a default HandleId is null
    uint32_t generation = 0;
    bool isNull() const { return index == 0; }
    friend bool operator==(const HandleId&, const HandleId&) = default;
};

class HandlePool {
public:
    HandleId add(void* target);
    void remove(HandleId id);
    void* get(HandleId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }
    size_t liveCount() const { return slots_.size() - 1 - free_.size(); }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(1);
    std::vector<uint32_t> free_;
};

HandlePool& objectPool();
HandlePool& componentPool();

}  // namespace eng

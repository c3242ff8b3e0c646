#pragma once
// The renderer's lists of enabled components of one kind. Components add themselves when enabled
// and leave when disabled; order of enabling is kept, and removal costs O(1).
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

template <class T>
class ComponentList {
public:
    void add(T* c) {
        if (index_.count(c)) return;
        index_[c] = items_.size();
        items_.push_back(c);
    }
    void remove(T* c) {
        auto it = index_.find(c);
        if (it == index_.end()) return;
        items_[it->second] = nullptr;
        index_.erase(it);
        ++holes_;
    }
    bool contains(const T* c) const { return index_.count(const_cast<T*>(c)) != 0; }
    size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }

    // Visits every member in enabling order. Members added by `f` are visited too; members
    // removed by `f` are skipped once removed.
    template <class F>
    void forEach(F&& f) {
        compactIfSparse();
        for (size_t i = 0; i < items_.size(); ++i)
            if (T* c = items_[i]) f(*c);
    }
    // The most recently enabled member, or nullptr.
    T* last() {
        for (size_t i = items_.size(); i-- > 0;)
            if (items_[i]) return items_[i];
        return nullptr;
    }

private:
    void compactIfSparse() {
        if (holes_ == 0 || holes_ * 4 < items_.size()) return;
        size_t out = 0;
        for (T* c : items_)
            if (c) {
                index_[c] = out;
                items_[out++] = c;
            }
        items_.resize(out);
        holes_ = 0;
    }

    std::vector<T*> items_;
    std::unordered_map<T*, size_t> index_;
    size_t holes_ = 0;
};

}  // namespace eng

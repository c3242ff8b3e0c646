#pragma once
// Data assets: shared configuration loaded once from content/ and read by many components.
#include <memory>
#include <string>

#include "engine/core/error.h"

namespace eng {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& assetPath() const { return path_; }
    // Runs once its fields are loaded: an asset puts right what its own type fixes.
    virtual void onValidate() {}

private:
    friend class Content;
    std::string path_;
};

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    AssetRef(std::shared_ptr<T> p) : ptr_(std::move(p)) {}
    T* get() const { return ptr_.get(); }
    T* operator->() const {
        if (!ptr_) throw NullReferenceError("data asset reference is missing");
        return ptr_.get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return ptr_ != nullptr; }
    const std::shared_ptr<T>& shared() const { return ptr_; }
    // Compares identity, not contents: two handles are equal when they share one object or are
    // both empty.
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.ptr_ == b.ptr_; }

private:
    std::shared_ptr<T> ptr_;
};

}  // namespace eng

#pragma once
// Events: lists of callbacks raised synchronously in subscription order.
//
// - A raise works on a snapshot: handlers may subscribe and unsubscribe during it, and raises may
//   re-enter. A handler removed during a raise still runs in that raise, unless its owner is gone.
// - The same callback may be subscribed twice; one unsubscribe removes one of them; removing an
//   absent callback does nothing.
// - A subscription whose subscriber is a component is dropped once that component is destroyed,
//   so no handler ever runs on a destroyed subscriber.
// - Class-wide events are static members: one list for all instances.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // A member function of a subscriber; identity is the pair (subscriber, member).
    template <class T>
    void add(T* subscriber, void (T::*method)(Args...)) {
        Entry e;
        e.key = keyOf(subscriber, method);
        e.owner = ownerOf(subscriber);
        e.call = [subscriber, method](Args... a) { (subscriber->*method)(a...); };
        push(std::move(e));
    }
    template <class T>
    void remove(T* subscriber, void (T::*method)(Args...)) {
        removeKey(keyOf(subscriber, method));
    }

    // Any callable; `owner` (optional) ties it to a component's lifetime. Returns a token for remove.
    uint64_t add(Callback callback, const Component* owner = nullptr) {
        Entry e;
        e.key.token = nextToken_++;
        e.owner = owner ? owner->handle() : HandleId{};
        e.call = std::move(callback);
        uint64_t token = e.key.token;
        push(std::move(e));
        return token;
    }
    void remove(uint64_t token) {
        Key k;
        k.token = token;
        removeKey(k);
    }

    void raise(Args... args) const {
        if (!list_) return;
        std::shared_ptr<const List> snapshot = list_;  // later edits copy, this list stays as it is
        for (const Entry& e : *snapshot) {
            if (!e.owner.isNull() && !componentPool().get(e.owner)) continue;
            e.call(args...);
        }
    }

    size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }
    void clear() { list_.reset(); }

private:
    struct Key {
        const void* subscriber = nullptr;
        const std::type_info* type = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        uint64_t token = 0;
        bool operator==(const Key& o) const {
            return subscriber == o.subscriber && token == o.token && (type == o.type || (type && o.type && *type == *o.type)) &&
                   std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    struct Entry {
        Key key;
        HandleId owner;
        Callback call;
    };
    using List = std::vector<Entry>;

    template <class T, class M>
    static Key keyOf(T* subscriber, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key k;
        k.subscriber = subscriber;
        k.type = &typeid(T);
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }
    template <class T>
    static HandleId ownerOf(T* subscriber) {
        if constexpr (std::is_base_of_v<Component, T>) return subscriber ? subscriber->handle() : HandleId{};
        else return HandleId{};
    }
    List& writable() {
        if (!list_) list_ = std::make_shared<List>();
        else if (list_.use_count() > 1) list_ = std::make_shared<List>(*list_);
        return *list_;
    }
    void push(Entry e) {
        List& l = writable();
        std::erase_if(l, [](const Entry& x) { return !x.owner.isNull() && !componentPool().get(x.owner); });
        l.push_back(std::move(e));
    }
    void removeKey(const Key& k) {
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;)
            if ((*list_)[i].key == k) {  // the latest subscription of that callback goes
                List& l = writable();
                l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    std::shared_ptr<List> list_;
    inline static uint64_t nextToken_ = 1;
};

}  // namespace eng

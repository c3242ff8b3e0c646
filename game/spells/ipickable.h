#pragma once
// Anything the hero can collect by walking into it. PickUp attaches what it yields to `parent`;
// TryGetPickedItem hands out the object it yielded, if that still exists.
namespace eng {
class Object;
}

namespace bw {

class IPickable {
public:
    virtual ~IPickable() = default;
    virtual void PickUp(eng::Object& parent) = 0;
    virtual bool TryGetPickedItem(eng::Object*& item) const = 0;
};

}  // namespace bw

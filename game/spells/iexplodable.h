#pragma once
// What happens when a spell orb detonates. targetPosition is the throw's target, nullptr when the
// orb was thrown at nothing or the target is gone.
namespace eng {
class Transform;
}

namespace bw {

class IExplodable {
public:
    virtual ~IExplodable() = 0;
    virtual void Explode(eng::Transform* targetPosition) = 0;
};
inline IExplodable::~IExplodable() = default;

}  // namespace bw

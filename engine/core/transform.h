#pragma once
// Placement of an object relative to its parent. World values are cached and recomputed lazily.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/handle.h"

namespace eng {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat r);
    void setLocalScale(glm::vec3 s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat r);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    void setPositionAndRotation(glm::vec3 p, glm::quat r);

    glm::vec3 forward() const;  // +Z of this object in world space
    glm::vec3 right() const;    // +X
    glm::vec3 up() const;       // +Y
    void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});

    // Refers to the cache itself, so a read after a later change overwrites the matrix; copy it to
    // keep an old value.
    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(glm::vec3 p) const;
    glm::vec3 inverseTransformPoint(glm::vec3 p) const;
    // Directions use rotation alone, so neither position nor scale affects them and their length
    // is kept.
    glm::vec3 transformDirection(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

    Object& object() const { return owner_; }

    // Moves on whenever the world placement may have changed: an edit of this transform or of a
    // parent's, a new parent. Reading it brings the world values up to date, so a later change
    // always moves it again; compare it with a value read earlier to skip what did not move.
    uint32_t changeStamp() const {
        refresh();
        return stamp_;
    }
    // Moves on when this object or one of its ancestors gets a new parent.
    uint32_t lineageStamp() const {
        refresh();
        return lineage_;
    }
    // Moves on when the world scale may have changed: a scale set here or above, a new parent, or
    // any change under a chain with an uneven scale (where turning changes the world scale).
    uint32_t scaleStamp() const {
        refresh();
        return scaleStamp_;
    }

private:
    friend class Object;
    friend class Scene;
    friend class Cloner;
    void markDirty();
    void refresh() const;

    Object& owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    mutable glm::mat4 world_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable bool dirty_ = true;
    uint32_t stamp_ = 1;
    mutable uint32_t lineage_ = 0;
    mutable HandleId parentSeen_;  // the parent as of the last refresh, and its lineage then
    mutable uint32_t parentLineageSeen_ = 0;
    mutable bool scaleSet_ = true;  // setLocalScale since the last refresh
    mutable uint32_t scaleStamp_ = 0;
    mutable uint32_t parentScaleSeen_ = 0;  // the parent's scale stamp as of the last refresh
    mutable bool evenChain_ = true;         // this scale and every scale above it even on all axes
};

}  // namespace eng

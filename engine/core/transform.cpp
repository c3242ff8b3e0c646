/*
 * Stores a local position, rotation and scale and derives the world matrix and rotation from them
 * on demand. Setters only mark the transform and its descendants dirty; the first world read calls
 * refresh(), which brings the parent up to date first and so climbs to the nearest clean ancestor.
 * World setters convert through the parent and end in the local ones.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {

void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(glm::quat r) {
    localRotation_ = glm::normalize(r);
    markDirty();
}
void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    // Tells the next refresh() to advance scaleStamp_.
    scaleSet_ = true;
    markDirty();
}
glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

void Transform::markDirty() {
    if (dirty_) return;  // a dirty transform's children are dirty already
    dirty_ = true;
    // Grows once per change from clean to dirty, so several setters between two reads count as one
    // step.
    ++stamp_;
    for (auto& c : owner_.children()) c->transform().markDirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    // Scale applies first, then rotation, then translation: (1,0,0) with scale 2, 90 degrees about
    // z and position (5,0,0) becomes (2,0,0), (0,2,0), then (5,2,0).
    glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.f), localScale_);
    HandleId parent;
    uint32_t parentLineage = 0, parentScale = 0;
    bool parentEven = true;
    if (Object* p = owner_.parent()) {
        const Transform& pt = p->transform();
        // This call refreshes the parent, so its lineage and scale fields must be read after it.
        world_ = pt.localToWorld() * local;
        worldRotation_ = glm::normalize(pt.rotation() * localRotation_);
        parent = p->handle();
        parentLineage = pt.lineage_;
        parentScale = pt.scaleStamp_;
        parentEven = pt.evenChain_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    // A re-parenting anywhere above marks this subtree dirty, so it is seen here.
    if (!(parent == parentSeen_) || parentLineage != parentLineageSeen_) {
        // Children compare this number with the one they last saw, which passes a re-parenting
        // down the chain.
        ++lineage_;
        parentSeen_ = parent;
        parentLineageSeen_ = parentLineage;
        scaleSet_ = true;  // another chain above: another world scale
    }
    const glm::vec3 s = glm::abs(localScale_);
    // The absolute value makes (-2,2,2) count as even; one uneven ancestor makes every chain below
    // it uneven.
    evenChain_ = parentEven && s.x == s.y && s.y == s.z;
    // Under an uneven parent a mere rotation can alter the world scale, so each refresh there
    // advances the stamp.
    if (scaleSet_ || !parentEven || parentScale != parentScaleSeen_) {
        ++scaleStamp_;
        parentScaleSeen_ = parentScale;
        scaleSet_ = false;
    }
    dirty_ = false;
}

const glm::mat4& Transform::localToWorld() const {
    refresh();
    return world_;
}
glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }
glm::quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}
// Measures the matrix columns, so a scale of -2 reads as 2.
glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

void Transform::setPosition(glm::vec3 p) {
    if (Object* parent = owner_.parent()) setLocalPosition(parent->transform().inverseTransformPoint(p));
    else setLocalPosition(p);
}
void Transform::setRotation(glm::quat r) {
    // Takes the parent's turn out: parent at 90 degrees and 120 wanted about the same axis leaves
    // 30 local.
    if (Object* parent = owner_.parent()) setLocalRotation(glm::inverse(parent->transform().rotation()) * r);
    else setLocalRotation(r);
}
glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(fromEuler(degrees)); }
void Transform::setPositionAndRotation(glm::vec3 p, glm::quat r) {
    setPosition(p);
    setRotation(r);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::lookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    glm::vec3 d = worldTarget - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays.
    if (glm::dot(d, d) < 1e-12f) return;
    setRotation(lookRotation(d, worldUp));
}

glm::vec3 Transform::transformPoint(glm::vec3 p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.f)); }
glm::vec3 Transform::inverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(p, 1.f));
}

}  // namespace eng

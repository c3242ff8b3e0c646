#pragma once
// Colliders. A collider joins the nearest enabled Rigidbody on its object or above it (several
// colliders of one body form one compound shape); with no Rigidbody above it, it is static.
// A MeshCollider is always static. Enabling and disabling the component adds and removes it; the
// object's world scale scales the shape (a negative scale counts as positive); `center` is an
// offset in the object's local space.
//
// Field edits (size, radius, height, center, isTrigger, the object's layer and placement) are
// picked up at the next physics step; setTrigger and SphereCollider::setRadius act at once.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace eng {

namespace physics_detail {
class Simulation;
}

class Rigidbody;
class PhysicsWorld;

// What a collider asks the physics world to build, already scaled by the object's world scale.
struct ShapeParams {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere and capsule
    float cylinder = 1.f;         // capsule: distance between the two cap centres
    int axis = 1;                 // capsule: 0 = X, 1 = Y, 2 = Z
    glm::vec3 scale{1.f};         // mesh: vertices are scaled by this
    uint64_t meshRevision = 0;    // mesh
    size_t meshSize = 0;          // mesh: vertices + indices, a cheap change check
    bool operator==(const ShapeParams&) const = default;
};

class Collider : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("isTrigger", &Collider::isTrigger);
        f.field("center", &Collider::center);
    }
    Collider();

    bool isTrigger = false;  // a trigger reports overlaps and never pushes anything
    glm::vec3 center{0.f};

    // Switches between trigger and solid now. The collider's current contacts end without an exit
    // callback, as if it had been switched off and on; overlaps are found afresh at the next step.
    void setTrigger(bool trigger);
    // The body this collider belongs to, nullptr when static.
    Rigidbody* attachedRigidbody() const;
    // Order in which colliders were made; queries list colliders in this order.
    uint64_t creationOrder() const { return creationOrder_; }

    virtual ShapeParams shapeParams(glm::vec3 worldScale) const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    PhysicsWorld* physics() const;
    uint64_t physicsKey_ = 0;  // the physics world's entry; 0 while not added

private:
    friend class PhysicsWorld;
    friend class physics_detail::Simulation;
    uint64_t creationOrder_;
};

class BoxCollider : public Collider {
public:
    template <class F> static void declareFields(F& f) {
        Collider::declareFields(f);
        f.field("size", &BoxCollider::size);
    }
    glm::vec3 size{1.f};  // full edge lengths in local space
    ShapeParams shapeParams(glm::vec3 worldScale) const override;
};

class SphereCollider : public Collider {
public:
    template <class F> static void declareFields(F& f) {
        Collider::declareFields(f);
        f.field("radius", &SphereCollider::radius);
    }
    float radius = 0.5f;  // scaled by the largest axis of the object's scale
    // Takes effect now: queries and the next step see the new size.
    void setRadius(float r);
    ShapeParams shapeParams(glm::vec3 worldScale) const override;
};

class CapsuleCollider : public Collider {
public:
    template <class F> static void declareFields(F& f) {
        Collider::declareFields(f);
        f.field("radius", &CapsuleCollider::radius);
        f.field("height", &CapsuleCollider::height);
        f.field("direction", &CapsuleCollider::direction);
    }
    float radius = 0.5f;
    float height = 2.f;  // end to end, caps included; never less than 2 * radius
    int direction = 1;   // the long axis: 0 = X, 1 = Y, 2 = Z
    ShapeParams shapeParams(glm::vec3 worldScale) const override;
};

// A static triangle mesh (arena geometry). Triangles are index triples into `vertices`, in the
// object's local space; either winding works. After editing the lists at run time call setMesh
// (or meshChanged) so the shape is rebuilt. A mesh with bad indices is left out and logged.
class MeshCollider : public Collider {
public:
    template <class F> static void declareFields(F& f) {
        Collider::declareFields(f);
        f.field("vertices", &MeshCollider::vertices);
        f.field("indices", &MeshCollider::indices);
    }
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    void setMesh(std::vector<glm::vec3> v, std::vector<int> i);
    void meshChanged() { ++meshRevision_; }
    ShapeParams shapeParams(glm::vec3 worldScale) const override;

private:
    uint64_t meshRevision_ = 0;
};

}  // namespace eng

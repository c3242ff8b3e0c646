#pragma once
// Internal to engine/physics: the Bullet side of PhysicsWorld for one scene. Components keep only
// keys into it; it keeps Refs to them. At every step it checks each of them cheaply (the transform's
// change stamp, the fields it copies) and does real work only for what changed. Bullet objects
// point back at the entries through their user pointers (a Proxy) and shapes through theirs (a
// ColliderEntry).
//
// Bullet's world holds the dynamic bodies, the static solids and the kinematic bodies that a
// dynamic body comes near, and makes the contacts of pairs with a dynamic side (the solver needs
// them); a crowd of kinematic bodies far from anything dynamic costs Bullet nothing. Triggers stay out of it: every collider also has a leaf in
// the layer trees, where trigger pairs are found only between layers that meet, and solids without
// a dynamic side are paired only when one side listens for collisions.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/hook_mask.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_trees.h"
#include "engine/physics/pair_tests.h"
#include "engine/physics/physics_types.h"

namespace eng {
class World;
class Object;
class PhysicsWorld;
class Rigidbody;
class SpringJoint;
}  // namespace eng

namespace eng::physics_detail {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    bool operator==(const Pose&) const = default;
};
// Equal up to the rounding a write through a parent's transform adds.
bool nearlySame(const Pose& a, const Pose& b);
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }

enum class Kind : uint8_t { Dynamic, Kinematic, Static };

// What a Bullet collision object's user pointer points at; the broadphase filter reads only this.
struct Proxy {
    bool isBody = false;
    bool trigger = false;    // a trigger collider (triggers are always objects of their own)
    bool hasSolids = false;  // a body with at least one solid collider
    Kind kind = Kind::Static;
    uint64_t owner = 0;      // proxies of one owner never pair
    LayerMask layers = 0;    // the layers of its colliders
    LayerMask mask = 0;      // the layers those collide with
};

inline const Proxy* proxyOf(const btCollisionObject* o) { return o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr; }

struct BodyEntry;
class Simulation;

// The components of an object as last seen, to tell when its listeners must be counted again: the
// object's revision moves on with every component added or removed.
struct ComponentsSeen {
    HandleId object;
    uint32_t revision = ~uint32_t(0);
    bool operator==(const ComponentsSeen&) const = default;
};
ComponentsSeen componentsOf(const Object& o);

struct ColliderEntry : Proxy {
    // What every step reads comes first, so the check of a collider that did not change touches
    // little beyond this line, its component and its object.
    bool dead = false;
    bool placed = false;         // in the simulation, directly or through its body
    bool triggerFlag = false;
    bool hasParams = false;
    bool linkDirty = true;       // find its body again (added, re-parented, a body came or went)
    bool listenersKnown = false; // `listens` counted for the current link
    bool alwaysStatic = false;   // meshes
    int layer = 0;
    // The hooks overridden on its object and on its body's object: which of its pairs need a test.
    HookMask listens = 0;
    uint32_t stamp = 0;          // the transform's change stamp as last synced
    uint32_t lineage = 0;        // the transform's lineage stamp as last seen
    uint32_t scaleStamp = 0;     // the transform's scale stamp when `scale` was read
    uint32_t ownComponents = 0;  // the component revisions of its object and its body's object
    uint32_t bodyComponents = 0; // when `listens` was counted
    Ref<Collider> collider;
    // Where the collider and its object were at the last sync: addresses to prefetch, never read
    // through (the Ref above is what is followed).
    uintptr_t colliderHint = 0;
    uintptr_t objectHint = 0;
    BodyEntry* link = nullptr;  // the body it belongs to, found up the parents (nullptr: static)
    BodyEntry* body = nullptr;  // compound child (solid) or follower (trigger) of this body, once placed
    glm::vec3 centre{0.f};  // the collider's `center` as last synced
    glm::vec3 scale{1.f};   // the world scale the shape was built for
    uint64_t key = 0;  // renewed when the trigger flag flips, so old contacts end silently

    Simulation* sim = nullptr;
    uint64_t order = 0;
    ShapeParams params;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;    // null when it cannot be built
    std::unique_ptr<btCollisionObject> object;  // standalone colliders (static solids in Bullet's world, triggers)
    uint64_t bodyAbove = 0;     // a static mesh under a body: that body's key, so they never pair
    Pose last;                  // world pose for standalone, body-local pose for compound children
    ComponentsSeen ownSeen, bodySeen;  // the component lists `listens` was counted from
    btTransform world = btTransform::getIdentity();  // for pair tests and queries
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};              // its bounds at `world`
    btDbvtNode* leaf = nullptr;                      // in the layer trees
    int leafLayer = 0;
    bool leafTrigger = false;
    // The components of its object and its body's object that override a trigger or collision hook,
    // in call order, counted from the lists `ownSeen` and `bodySeen` then named (contacts.cpp).
    std::vector<Ref<Component>> receivers;
    ComponentsSeen receiversOwn, receiversBody;
    uint64_t receiversMark = 0;  // the scene's count of registrations when they were counted
    bool receiversKnown = false;
    uint32_t leafSlot = 0;  // its place in the layer trees' list of leaf bounds
};

struct BodySettings {
    float mass = 1.f, drag = 0.f, angularDrag = 0.f;  // as the fields read (compared at every step)
    float linearDamping = 0.f, angularDamping = 0.f;  // derived when they change
    bool gravity = true, kinematic = false, freezeX = false, freezeY = false, freezeZ = false;
    bool sameFields(const BodySettings& o) const {
        return mass == o.mass && drag == o.drag && angularDrag == o.angularDrag && gravity == o.gravity &&
               kinematic == o.kinematic && freezeX == o.freezeX && freezeY == o.freezeY && freezeZ == o.freezeZ;
    }
};

struct BodyEntry : Proxy {
    uint64_t key = 0;
    Ref<Rigidbody> rigidbody;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> solids;    // in compound order
    std::vector<ColliderEntry*> triggers;  // follow the body
    BodySettings applied;
    bool hasSettings = false;
    bool massDirty = true;
    bool shapeDirty = true;
    bool inWorld = false;   // built and taking part in the simulation
    bool inBullet = false;  // in Bullet's world (a kinematic body far from every dynamic one stays out)
    uint64_t nearStep = 0;  // the last step a dynamic body or a joint needed it in Bullet's world
    Pose written;  // the object's pose as last synced, to tell game-code teleports
    uint32_t stamp = 0;    // the object's transform change stamp as last synced
    uint32_t lineage = 0;  // and its lineage stamp, for the depth
    uint32_t objectComponents = 0;  // its object's component revision as of the last sync
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;
    glm::vec3 stepVelocity{0.f};  // before the step, for collision reports
    int depth = 0;
    bool wasActive = true;  // awake when the step began
    bool dead = false;
};

struct JointParams {
    glm::vec3 anchor{0.f}, connectedAnchor{0.f};
    float spring = 0.f, damper = 0.f;
    bool operator==(const JointParams&) const = default;
};

struct JointEntry {
    uint64_t key = 0;
    Ref<SpringJoint> joint;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    uint64_t bodyA = 0, bodyB = 0;  // body keys of the constraint; bodyB 0: the world
    HandleId connectedId;           // connectedBody as last seen, to tell a reassignment
    bool orphaned = false;          // its connected body was destroyed
    JointParams applied;
    bool dead = false;
};

// A pair of colliders touching in one step; a < b (entry keys).
struct Touch {
    uint64_t a = 0, b = 0;
    bool trigger = false;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};  // towards a
    glm::vec3 velocityA{0.f}, velocityB{0.f};
    // The entries of a and b, valid only until the next step frees removed entries.
    ColliderEntry* entryA = nullptr;
    ColliderEntry* entryB = nullptr;
};

class Simulation {
public:
    Simulation(PhysicsWorld& owner, World& world);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    uint64_t addBody(Rigidbody& rb);
    void removeBody(uint64_t key);
    uint64_t addCollider(Collider& c);
    void removeCollider(uint64_t key);
    uint64_t addJoint(SpringJoint& j);
    void removeJoint(uint64_t key);

    BodyEntry* body(uint64_t key) const;
    ColliderEntry* collider(uint64_t key) const;
    JointEntry* joint(uint64_t key) const;

    // Places colliders added or moved between bodies since the last step (queries call it).
    void prepare();
    // Re-reads one collider now (setTrigger, setRadius).
    void refreshCollider(uint64_t key);
    // Applies the Rigidbody's fields to its body when they changed.
    void applySettings(BodyEntry& e);
    void setGravity(glm::vec3 g);
    void refilterAll();  // the layer matrix changed
    bool layersCollide(int a, int b) const;

    void step(float dt);

    std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, LayerMask mask, bool includeTriggers);
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                                      bool includeTriggers);
    bool isTriggerTouching(const Object& receiver, const Collider& other);

    bool dispatching() const { return dispatching_; }
    void abandon() { abandoned_ = true; }  // the scene went away during dispatch

    // Maps a contact's object and child index to its collider.
    ColliderEntry* colliderAt(const btCollisionObject* object, int childIndex) const;
    size_t pairTestsLastStep() const { return pairTests_; }

private:
    // bodies.cpp
    void syncBodies(float dt);
    void rebuildBody(BodyEntry& e);
    void rebuildDirtyBodies();
    btVector3 inertiaFor(const BodyEntry& e, float mass) const;
    void writeBack();
    // parking.cpp
    void parkKinematics(float dt);
    void joinBullet(BodyEntry& e);
    void leaveBullet(BodyEntry& e);
    // colliders.cpp
    void syncColliders();
    void syncCollider(ColliderEntry& e);
    void refreshListeners(ColliderEntry& e, const Object& own);
    void linkSubtree(const Object& o);  // a body came: colliders below find their body again
    void syncWorld(ColliderEntry& e);   // world pose, bounds and leaf from the transform
    bool buildShape(ColliderEntry& e, const ShapeParams& p, Collider& c);
    void place(ColliderEntry& e, BodyEntry* b);
    void unplace(ColliderEntry& e);
    void updatePose(ColliderEntry& e, bool reposed = false);  // reposed: its centre or scale changed
    void updateFilter(ColliderEntry& e);
    void updateFilter(BodyEntry& e);
    BodyEntry* findBody(const Object& o) const;
    void rekey(ColliderEntry& e);
    // joints.cpp
    void syncJoints();
    void dropConstraint(JointEntry& j);
    // contacts.cpp
    void gatherContacts();
    void gatherTreePairs();
    void addTouch(ColliderEntry& c0, ColliderEntry& c1, bool trigger, glm::vec3 point, glm::vec3 normalTowards0);
    glm::vec3 velocityOf(const ColliderEntry& c) const;
    void dispatchEvents();

    void compact();
    uint64_t newKey() { return nextKey_++; }

    PhysicsWorld& owner_;
    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<PairTests> pairs_;
    LayerTrees trees_;

    std::vector<std::unique_ptr<BodyEntry>> bodies_;  // registration order
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<JointEntry>> joints_;
    std::unordered_map<uint64_t, BodyEntry*> bodyByKey_;
    std::unordered_map<uint64_t, ColliderEntry*> colliderByKey_;
    std::unordered_map<uint64_t, JointEntry*> jointByKey_;
    std::vector<BodyEntry*> writeOrder_;  // parents before children
    bool writeOrderDirty_ = true;
    std::vector<uint64_t> pending_;  // colliders to place or link before the next query or step
    bool needsCompaction_ = false;
    uint64_t stepCount_ = 0;
    size_t pairTests_ = 0;  // narrow-phase tests of the last step's tree pairs
    std::vector<ColliderEntry*> solidListeners_;  // non-dynamic solids that listen for collisions, this step
    std::vector<ColliderEntry*> nearDynamic_;     // solids around the dynamic bodies, this step
    std::vector<LayerTrees::Pair> candidates_;
    std::vector<Touch> touching_;  // last step, sorted by (a, b)
    std::vector<Touch> current_;
    bool dispatching_ = false;
    bool abandoned_ = false;
    inline static uint64_t nextKey_ = 1;  // shared by all worlds, so a key is never reused
};

}  // namespace eng::physics_detail

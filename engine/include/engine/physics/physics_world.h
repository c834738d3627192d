#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/physics/raycast_hit2d.h"

class b2Body;
class b2World;
struct b2Transform;

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

// The 2D physics of the running engine: a Box2D world holding the bodies of
// every Rigidbody2D and of every collider that has none, and the engine's own
// trigger detection.
//
// One step: every body whose object's world pose changed since the body last
// matched it is brought there (a dynamic or kinematic body moved by game code
// is teleported), the world steps, dynamic and kinematic bodies that moved
// write their pose back, then trigger entries are found and delivered to
// OnTriggerEnter2D on both sides. Queries bring the bodies to their
// transforms first too.
//
// Things stuck in something that holds a body of its own (a knife in the
// target) ride on it: a static or kinematic Rigidbody2D, or a collider with
// none, under an object with a static or kinematic body (its Rigidbody2D's,
// or its solid collider's) has no body of its own; its shapes are fixtures
// of that body, placed where it stands in the body's frame, and move with it
// at no cost. They are placed again when the thing moves against it. Pushing
// or setting the speed of such a Rigidbody2D, or making it dynamic, gives it
// a body of its own for good.
//
// Triggers are not Box2D fixtures. Box2D makes sensor contacts only with an
// awake dynamic body and gives sensors no continuous collision, so a knife on
// a static body moved by its transform would pass small triggers unseen.
// Instead each step sweeps every solid collider from its previous pose to its
// current one, both seen from the trigger's own frame, and tests the hull
// against the trigger: nothing fast passes unseen, and objects turning
// together under one parent never enter each other by the turning alone.
class PhysicsWorld {
public:
    static constexpr float DefaultGravityY = -9.81f;
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `seconds`.
    void Step(float seconds);
    // The bodies and colliders of `root` and below are looked at again at
    // the next sync: the runtime calls it when they are activated,
    // deactivated or destroyed.
    void ObjectsChanged(SceneObject& root);

    Vector2 Gravity() const;
    // Dynamic bodies the last step moved itself, outside Box2D's solver:
    // those with nothing to touch and still moving.
    int FreeBodies() const { return static_cast<int>(flying_.size()); }
    // Bodies in the Box2D world: what rides on another has none.
    int BodyCount() const;
    // See Physics2D::Raycast.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance);

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct BodyRecord;
    struct ColliderRecord;
    struct MassProperties;
    struct NearPair;
    class PoseReader;
    struct TriggerEntry;

    // Registration, from the components' OnAttached and destructors.
    void Add(Rigidbody2D& rigidbody);
    void Remove(Rigidbody2D& rigidbody);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    // The body as it is, or nullptr; no syncing.
    b2Body* Body(const Rigidbody2D& rigidbody) const;
    // Brings the body (and its object's colliders) up to date with the
    // scene and returns it, or nullptr while its object is inactive. One that
    // `moves` (pushed, given a speed) gets a body of its own if it rode on
    // another's; otherwise a riding one stays so, and nullptr is returned.
    b2Body* PrepareBody(Rigidbody2D& rigidbody, bool moves = true);
    void MassChanged(Rigidbody2D& rigidbody);
    // A continuous force or torque was put on the body for the next step.
    void Forced(Rigidbody2D& rigidbody);
    float ComputedInertia(const Rigidbody2D& rigidbody);

    void ShapeChanged(Collider2D& collider);
    // Drops the collider's trigger pairs and previous pose.
    void Forget(Collider2D& collider);
    Rigidbody2D* RigidbodyOf(const Collider2D& collider);

    // Every body and shape brought to the scene: before a step or a query.
    void Sync();
    void List(BodyRecord& record);
    void List(ColliderRecord& record);
    void SyncBody(BodyRecord& record, PoseReader& poses);
    void SyncCollider(ColliderRecord& record, PoseReader& poses);
    // The nearest object above whose body things stuck in it ride on, or
    // nullptr when there is none or a dynamic body comes first.
    const Transform* CarrierAbove(const Transform& transform);
    const Transform* CarrierOf(ColliderRecord& record);
    bool Rides(BodyRecord& record);
    // The carrier's body, brought up to date first if this sync has not yet.
    b2Body* BodyOn(const Transform& carrier, PoseReader& poses);
    // Places the riding colliders this sync found, once every carrier is synced.
    void PlaceRiders(PoseReader& poses);
    void PlaceRider(ColliderRecord& record, PoseReader& poses);
    // A solid collider with no Rigidbody2D and nothing to ride on: a static body of its own.
    void SyncImplicitBody(ColliderRecord& record, PoseReader& poses);
    MassProperties Measure(const Rigidbody2D& rigidbody);
    // Works out the pose its transform held when it last wrote it.
    void Settle(BodyRecord& record);
    void ApplyMass(BodyRecord& record);
    void DestroyBody(BodyRecord& record);
    void DestroyImplicitBody(ColliderRecord& record);
    void DropFixtures(ColliderRecord& record);
    // The shapes as fixtures of `body`, placed at `at` in its frame when given.
    void CreateFixtures(ColliderRecord& record, b2Body& body, const b2Transform* at = nullptr);
    void UpdateShape(ColliderRecord& record);
    void SetCounting(ColliderRecord& record, bool counting);
    void ForgetPairs(ColliderRecord& record);
    BodyRecord* LiveBodyOf(ColliderRecord& record);

    void WriteBack();
    // Into `entries`, emptied first.
    void FindTriggerEntries(std::vector<TriggerEntry>& entries);
    void Deliver(const std::vector<TriggerEntry>& entries);

    std::unique_ptr<b2World> world_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    // Records of removed colliders, kept with their lists' room for the next
    // collider added: a knife thrown or a label shown allocates no record.
    std::vector<std::unique_ptr<ColliderRecord>> spareColliders_;
    // Those with a body, and those that count (valid while `listed_`), and
    // those whose object changed since the last sync.
    std::vector<BodyRecord*> liveBodies_;
    std::vector<ColliderRecord*> liveColliders_;
    std::vector<BodyRecord*> dirtyBodies_;
    std::vector<ColliderRecord*> dirtyColliders_;
    bool listed_ = false;
    // Moves on whenever a Rigidbody2D comes or goes, so colliders look theirs up again.
    std::uint64_t rigidbodyEpoch_ = 0;
    // Objects whose transform a dynamic body wrote in this step.
    std::vector<const Transform*> writtenBack_;
    // The trigger search's working lists, kept so that a step allocates nothing.
    std::vector<ColliderRecord*> triggers_;
    std::vector<ColliderRecord*> solids_;
    std::vector<NearPair> near_;
    std::vector<TriggerEntry> entries_;
    // Bodies moved outside the world's step in this one.
    std::vector<b2Body*> flying_;
    // Rigidbodies riding on another's body, looked at again every sync; and
    // the colliders this sync found riding, placed at its end.
    std::vector<BodyRecord*> riders_;
    std::vector<ColliderRecord*> placing_;
    // Counts syncs, so that a carrier is synced once in each; and changes to
    // what may carry what (bodies and colliders come, go, switch or change
    // type), against which who rides on whom is remembered.
    std::uint64_t syncPass_ = 0;
    std::uint64_t carryEpoch_ = 0;
    // A sync with no transform and nothing of the world changed since the
    // last one has nothing to do: a bot's five rays a frame sync once.
    std::uint64_t changes_ = 0;
    bool synced_ = false;
    std::uint64_t syncedClock_ = 0;
    std::uint64_t syncedChanges_ = 0;
};

}  // namespace engine

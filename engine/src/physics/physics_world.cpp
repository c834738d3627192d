#include "engine/physics/physics_world.h"

#include "engine/maths/portable_math.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "../core/scratch_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/component_cast.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "free_flight.h"

namespace engine {
namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
// What b2TestOverlap counts as touching.
constexpr float OverlapTolerance = 10.0f * b2_epsilon;

// A world pose as Box2D takes it. Compared exactly: the same transform
// read twice gives the same bits, so equality means "not moved".
struct Pose {
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;

    bool operator==(const Pose& o) const {
        return position.x == o.position.x && position.y == o.position.y && angle == o.angle;
    }
    b2Transform ToTransform() const { return b2Transform(position, b2Rot(angle)); }
};

// The angle is that of the object's right axis about z: right for a
// flipped object too (a half turn about x leaves it where it is).
Pose FromWorld(Vector3 position, Quaternion rotation) {
    const Vector3 right = rotation * Vector3::Right();
    return {{position.x, position.y}, PortableMath::Atan2(right.y, right.x)};
}

Pose ReadPose(const Transform& transform) {
    return FromWorld(transform.Position(), transform.Rotation());
}

Pose BodyPose(const b2Body& body) { return {body.GetPosition(), body.GetAngle()}; }

b2Vec2 ToBox2D(Vector2 v) { return {v.x, v.y}; }

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

// The outline points of a piece in its own frame, and its rounding radius.
int PieceOutline(const ShapePiece2D& piece, std::array<b2Vec2, 4>& points, float& radius) {
    switch (piece.kind) {
        case ShapePiece2D::Kind::Disk:
            points[0] = ToBox2D(piece.a);
            radius = piece.radius;
            return 1;
        case ShapePiece2D::Kind::Box: {
            const b2Vec2 c = ToBox2D(piece.a);
            const b2Vec2 h = ToBox2D(piece.b);
            points[0] = {c.x - h.x, c.y - h.y};
            points[1] = {c.x + h.x, c.y - h.y};
            points[2] = {c.x + h.x, c.y + h.y};
            points[3] = {c.x - h.x, c.y + h.y};
            radius = 0.0f;
            return 4;
        }
        case ShapePiece2D::Kind::Segment:
            points[0] = ToBox2D(piece.a);
            points[1] = ToBox2D(piece.b);
            radius = 0.0f;
            return 2;
    }
    return 0;
}

// Whether p lies within `reach` of the segment from a to b. No division:
// this runs for every pair of trigger and solid collider, every step.
bool WithinReach(b2Vec2 p, b2Vec2 a, b2Vec2 b, float reach) {
    const b2Vec2 ab = b - a;
    const b2Vec2 ap = p - a;
    const float along = b2Dot(ap, ab);
    const float reachSquared = reach * reach;
    if (along <= 0.0f) return ap.LengthSquared() <= reachSquared;
    const float lengthSquared = ab.LengthSquared();
    if (along >= lengthSquared) return b2DistanceSquared(p, b) <= reachSquared;
    return ap.LengthSquared() * lengthSquared - along * along <= reachSquared * lengthSquared;
}

// GJK on point clouds: a cloud stands for its convex hull, so a shape swept
// between two poses is simply its outline at both, and no hull is built
// (Box2D's polygon hull asserts on degenerate input).
bool CloudsOverlap(const b2Vec2* a, int countA, float radiusA, const b2Vec2* b, int countB,
                   float radiusB) {
    b2DistanceInput input;
    input.proxyA.Set(a, countA, radiusA);
    input.proxyB.Set(b, countB, radiusB);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < OverlapTolerance;
}

// Whether the solid's pieces, swept from `then` to `now` (poses in the
// trigger's frame), meet the trigger's pieces.
bool SweptOverlaps(const std::vector<ShapePiece2D>& solid, const b2Transform& then,
                   const b2Transform& now, const std::vector<ShapePiece2D>& trigger) {
    const bool sweeps = !(then.p == now.p && then.q.s == now.q.s && then.q.c == now.q.c);
    for (const ShapePiece2D& solidPiece : solid) {
        std::array<b2Vec2, 4> outline;
        float solidRadius = 0.0f;
        const int count = PieceOutline(solidPiece, outline, solidRadius);
        std::array<b2Vec2, 8> swept;
        int sweptCount = 0;
        for (int i = 0; i < count; ++i) swept[sweptCount++] = b2Mul(now, outline[i]);
        if (sweeps) {
            for (int i = 0; i < count; ++i) swept[sweptCount++] = b2Mul(then, outline[i]);
        }
        for (const ShapePiece2D& triggerPiece : trigger) {
            std::array<b2Vec2, 4> area;
            float triggerRadius = 0.0f;
            const int areaCount = PieceOutline(triggerPiece, area, triggerRadius);
            if (CloudsOverlap(swept.data(), sweptCount, solidRadius, area.data(), areaCount,
                              triggerRadius)) {
                return true;
            }
        }
    }
    return false;
}

// A world pose as last read, and the transform's stamp it was read at.
struct PoseMemo {
    Pose pose;
    std::uint64_t stamp = 0;
};

// Closer than float noise of poses computed through a turning parent.
bool Unmoved(const b2Transform& a, const b2Transform& b) {
    constexpr float Position = 1e-4f;
    constexpr float Rotation = 1e-5f;
    return std::abs(a.p.x - b.p.x) <= Position && std::abs(a.p.y - b.p.y) <= Position &&
           std::abs(a.q.s - b.q.s) <= Rotation && std::abs(a.q.c - b.q.c) <= Rotation;
}

}  // namespace

// Reads world poses during one sync, when no transform changes: children of
// one parent (the stuck knives of a target) share the parent's world
// matrix, computed once. The arithmetic is Transform's own, to the bit.
class PhysicsWorld::PoseReader {
public:
    Pose Read(const Transform& transform) {
        const Transform* parent = transform.Parent();
        if (!parent) return FromWorld(transform.LocalPosition(), transform.LocalRotation());
        if (parent != parent_) {
            parent_ = parent;
            matrix_ = parent->LocalToWorldMatrix();
            rotation_ = parent->Rotation();
        }
        return FromWorld(matrix_.MultiplyPoint(transform.LocalPosition()),
                         (rotation_ * transform.LocalRotation()).Normalized());
    }
    // Read again only if the transform or one above it changed since.
    Pose Read(const Transform& transform, PoseMemo& memo) {
        const std::uint64_t stamp = transform.WorldStamp();
        if (stamp != memo.stamp) memo = {Read(transform), stamp};
        return memo.pose;
    }

private:
    const Transform* parent_ = nullptr;
    Matrix4x4 matrix_;
    Quaternion rotation_;
};

// A solid collider near a trigger at the last step, and the relative pose
// (the solid in the trigger's frame) it was last tested at exactly.
struct PhysicsWorld::NearPair {
    ColliderRecord* solid = nullptr;
    b2Transform relative;
    bool inside = false;      // the sweep met the trigger
    bool endOverlap = false;  // the solid at `relative` overlaps it
};

struct PhysicsWorld::BodyRecord {
    Rigidbody2D* owner = nullptr;
    b2Body* body = nullptr;  // owned by the b2World
    Pose synced;             // the transform's pose when last pushed in or written out
    Pose stepStart;          // the body's pose as the step began
    bool listed = false;     // in the live list
    bool dirty = false;      // in the list to look at again
    PoseMemo read;           // the transform's pose
    bool massDirty = true;
    bool forced = false;  // a continuous force or torque on it this step
    // The world pose it last wrote to its transform, as the transform gives
    // it back: turned into `synced` only once the transform has moved since.
    bool written = false;
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    // Riding on an ancestor's body, with no body of its own (in `riders_`);
    // `moved` once pushed or given a speed, after which it never rides.
    bool rides = false;
    bool moved = false;
    std::uint64_t syncPass = 0;
    // Whether it may ride, as last worked out, and when (see Rides).
    bool mayRide = false;
    std::uint64_t mayRideActivity = ~0ull;
    std::uint64_t mayRideEpoch = ~0ull;
};

struct PhysicsWorld::ColliderRecord {
    Collider2D* owner = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::uint64_t rigidbodyEpoch = 0;
    bool counting = false;
    bool listed = false;
    bool dirty = false;

    std::vector<ShapePiece2D> pieces;
    Vector2 scale;
    std::uint64_t scaleStamp = 0;  // the transform's stamp `scale` was read at
    bool shapeDirty = true;
    std::uint64_t shapeVersion = 0;
    b2Vec2 boundCentre{0.0f, 0.0f};
    float boundRadius = 0.0f;

    // Without a Rigidbody2D, a solid collider has a static body of its own.
    b2Body* implicitBody = nullptr;
    Pose implicitPose;
    b2Body* fixtureBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::uint64_t fixtureVersion = 0;

    // The object's pose as last synced (for colliders without a body of their own).
    b2Transform pose;
    PoseMemo read;
    std::uint64_t syncPass = 0;
    // Riding on an ancestor's body (`placedOn`, the carrier's): where it was
    // placed in that body's frame, and what that placement was made from.
    b2Body* placedOn = nullptr;
    b2Transform relative;
    const Transform* carrier = nullptr;
    std::uint64_t relativeStamp = 0;
    Vector3 carrierScale;
    std::uint64_t placedVersion = 0;
    // The carrier above it as last worked out, and when.
    const Transform* carrierAbove = nullptr;
    std::uint64_t carrierActivity = ~0ull;
    std::uint64_t carrierEpoch = ~0ull;
    std::uint64_t placedEpoch = ~0ull;
    // Trigger detection: the pose at the last step, and for a trigger the
    // solid colliders that were near it then.
    b2Transform now;
    b2Transform previous;
    b2Vec2 boundNow{0.0f, 0.0f};  // the bounding circle's centre in the world
    b2Vec2 boundPrevious{0.0f, 0.0f};
    bool hasPrevious = false;
    std::uint64_t testedShapeVersion = 0;
    std::vector<NearPair> near;
};

struct PhysicsWorld::MassProperties {
    Vector2 centre;        // the area centre of the colliders, in the object's frame
    float inertia = 0.0f;  // about the centre
};

struct PhysicsWorld::TriggerEntry {
    Ref<Collider2D> trigger;
    Ref<Collider2D> other;
};

namespace {
constexpr std::size_t MaxSpareColliders = 256;
}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0.0f, DefaultGravityY))) {
    spareColliders_.reserve(MaxSpareColliders);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component has gone first; any left must not reach back.
    for (auto& record : bodies_) {
        record->owner->world_ = nullptr;
        record->owner->record_ = nullptr;
    }
    for (auto& record : colliders_) {
        record->owner->world_ = nullptr;
        record->owner->record_ = nullptr;
    }
}

int PhysicsWorld::BodyCount() const { return world_->GetBodyCount(); }

Vector2 PhysicsWorld::Gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

// --- Registration ----------------------------------------------------------

void PhysicsWorld::Add(Rigidbody2D& rigidbody) {
    auto record = std::make_unique<BodyRecord>();
    record->owner = &rigidbody;
    rigidbody.record_ = record.get();
    bodies_.push_back(std::move(record));
    ++rigidbodyEpoch_;
    ++carryEpoch_;
    ++changes_;
    listed_ = false;
}

void PhysicsWorld::Remove(Rigidbody2D& rigidbody) {
    BodyRecord* record = rigidbody.record_;
    if (!record) return;
    DestroyBody(*record);
    std::erase(liveBodies_, record);
    std::erase(dirtyBodies_, record);
    std::erase(riders_, record);
    std::erase_if(bodies_, [record](const auto& r) { return r.get() == record; });
    rigidbody.record_ = nullptr;
    ++rigidbodyEpoch_;
    ++carryEpoch_;
    ++changes_;
}

namespace {

// Back to a new record's state, its lists emptied but their room kept.
template <class Record>
void Renew(Record& record) {
    auto pieces = std::move(record.pieces);
    auto fixtures = std::move(record.fixtures);
    auto near = std::move(record.near);
    pieces.clear();
    fixtures.clear();
    near.clear();
    record = Record{};
    record.pieces = std::move(pieces);
    record.fixtures = std::move(fixtures);
    record.near = std::move(near);
}

}  // namespace

void PhysicsWorld::Add(Collider2D& collider) {
    std::unique_ptr<ColliderRecord> record;
    if (spareColliders_.empty()) {
        record = std::make_unique<ColliderRecord>();
        // Room for its pieces, fixtures and neighbours now, while the collider is
        // being made: its first sync may come in a frame with nothing else.
        record->pieces.reserve(2);
        record->fixtures.reserve(2);
        record->near.reserve(4);
    } else {
        record = std::move(spareColliders_.back());
        spareColliders_.pop_back();
    }
    record->owner = &collider;
    // Never equal to the current epoch: the first look-up happens.
    record->rigidbodyEpoch = rigidbodyEpoch_ + 1;
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    listed_ = false;
    ++carryEpoch_;
    ++changes_;
}

void PhysicsWorld::Remove(Collider2D& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    ForgetPairs(*record);
    DropFixtures(*record);
    DestroyImplicitBody(*record);
    std::erase(liveColliders_, record);
    std::erase(dirtyColliders_, record);
    std::erase(placing_, record);
    const auto it = std::find_if(colliders_.begin(), colliders_.end(),
                                 [record](const auto& r) { return r.get() == record; });
    if (it != colliders_.end()) {
        std::unique_ptr<ColliderRecord> spare = std::move(*it);
        colliders_.erase(it);
        if (spareColliders_.size() < MaxSpareColliders) {
            Renew(*spare);
            spareColliders_.push_back(std::move(spare));
        }
    }
    collider.record_ = nullptr;
    ++carryEpoch_;
    ++changes_;
}

// --- Bodies ----------------------------------------------------------------

b2Body* PhysicsWorld::Body(const Rigidbody2D& rigidbody) const {
    return rigidbody.record_ ? rigidbody.record_->body : nullptr;
}

b2Body* PhysicsWorld::PrepareBody(Rigidbody2D& rigidbody, bool moves) {
    BodyRecord* record = rigidbody.record_;
    if (!record) return nullptr;
    // Moved for good, or of another type: what rides on what may change.
    if (moves) record->moved = true;
    ++carryEpoch_;
    ++changes_;
    ++syncPass_;
    PoseReader poses;
    SyncBody(*record, poses);
    if (!record->body) return nullptr;
    if (listed_) List(*record);
    for (const auto& c : rigidbody.sceneObject().Components()) {
        auto* collider = ComponentCast<Collider2D>(c.get());
        if (collider && collider->record_) {
            SyncCollider(*collider->record_, poses);
            if (listed_) List(*collider->record_);
        }
    }
    PlaceRiders(poses);
    if (record->massDirty) ApplyMass(*record);
    return record->body;
}

void PhysicsWorld::MassChanged(Rigidbody2D& rigidbody) {
    ++changes_;
    if (rigidbody.record_) rigidbody.record_->massDirty = true;
}

void PhysicsWorld::Forced(Rigidbody2D& rigidbody) {
    ++changes_;
    if (rigidbody.record_) rigidbody.record_->forced = true;
}

PhysicsWorld::MassProperties PhysicsWorld::Measure(const Rigidbody2D& rigidbody) {
    const float mass = rigidbody.mass_;
    float area = 0.0f;
    b2Vec2 moment(0.0f, 0.0f);
    float originInertia = 0.0f;  // per unit density, about the object's origin
    for (const auto& c : rigidbody.sceneObject().Components()) {
        auto* collider = ComponentCast<Collider2D>(c.get());
        if (!collider || !collider->record_ || !collider->IsAlive() || !collider->enabled_)
            continue;
        ColliderRecord& record = *collider->record_;
        UpdateShape(record);
        for (const ShapePiece2D& piece : record.pieces) {
            const b2Vec2 centre = ToBox2D(piece.a);
            float a = 0.0f;
            float own = 0.0f;  // about the piece's centre, per unit area
            if (piece.kind == ShapePiece2D::Kind::Disk) {
                a = std::numbers::pi_v<float> * piece.radius * piece.radius;
                own = 0.5f * piece.radius * piece.radius;
            } else if (piece.kind == ShapePiece2D::Kind::Box) {
                a = 4.0f * piece.b.x * piece.b.y;
                own = (piece.b.x * piece.b.x + piece.b.y * piece.b.y) / 3.0f;
            }
            area += a;
            moment += a * centre;
            originInertia += a * (own + b2Dot(centre, centre));
        }
    }
    MassProperties properties;
    if (area > b2_epsilon) {
        const b2Vec2 centre = (1.0f / area) * moment;
        properties.centre = {centre.x, centre.y};
        properties.inertia = originInertia / area * mass - mass * b2Dot(centre, centre);
    } else {
        properties.inertia =
            0.5f * mass * Rigidbody2D::DefaultInertiaRadius * Rigidbody2D::DefaultInertiaRadius;
    }
    return properties;
}

float PhysicsWorld::ComputedInertia(const Rigidbody2D& rigidbody) {
    return Measure(rigidbody).inertia;
}

void PhysicsWorld::SyncBody(BodyRecord& record, PoseReader& poses) {
    record.syncPass = syncPass_;
    Rigidbody2D& rigidbody = *record.owner;
    const bool wanted = rigidbody.IsAlive() && rigidbody.sceneObject().ActiveInHierarchy();
    if (!wanted) {
        if (record.body) DestroyBody(record);
        return;
    }
    const bool rides = Rides(record);
    if (rides != record.rides) {
        record.rides = rides;
        if (rides) {
            riders_.push_back(&record);
        } else {
            std::erase(riders_, &record);
        }
    }
    if (rides) {
        if (record.body) DestroyBody(record);
        return;
    }
    if (record.written) {
        // Still where it put itself: nothing to compare.
        if (record.body && rigidbody.transform().WorldStamp() == record.read.stamp) return;
        Settle(record);
    }
    const Pose pose = poses.Read(rigidbody.transform(), record.read);
    if (!record.body) {
        b2BodyDef def;
        def.type = ToBox2D(rigidbody.bodyType_);
        def.position = pose.position;
        def.angle = pose.angle;
        def.linearVelocity = ToBox2D(rigidbody.velocity_);
        def.angularVelocity = rigidbody.angularVelocity_ * DegToRad;
        def.gravityScale = rigidbody.gravityScale_;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
        record.body = world_->CreateBody(&def);
        record.synced = pose;
        record.massDirty = true;
        return;
    }
    // Static and kinematic bodies follow their transforms; a dynamic one
    // only when game code moved it since it last wrote its pose.
    if (pose == record.synced) return;
    record.body->SetTransform(pose.position, pose.angle);
    if (record.body->GetType() != b2_staticBody) record.body->SetAwake(true);
    record.synced = pose;
}

void PhysicsWorld::Settle(BodyRecord& record) {
    if (!record.written) return;
    record.written = false;
    record.synced = FromWorld(record.writtenPosition, record.writtenRotation);
    record.read.pose = record.synced;
}

void PhysicsWorld::ApplyMass(BodyRecord& record) {
    record.massDirty = false;
    if (!record.body || record.body->GetType() != b2_dynamicBody) return;
    const float mass = record.owner->mass_;
    const MassProperties properties = Measure(*record.owner);
    const b2Vec2 centre = ToBox2D(properties.centre);
    // Box2D takes the inertia about the body's origin and asserts that taking
    // the centre's share back off leaves something positive.
    const float inertia =
        std::max(properties.inertia, 1e-5f * mass * (1.0f + b2Dot(centre, centre)));
    b2MassData data;
    data.mass = mass;
    data.center = centre;
    data.I = inertia + mass * b2Dot(centre, centre);
    record.body->SetMassData(&data);
}

void PhysicsWorld::DestroyBody(BodyRecord& record) {
    if (!record.body) return;
    for (auto& collider : colliders_) {
        if (collider->fixtureBody == record.body) {
            collider->fixtures.clear();
            collider->fixtureBody = nullptr;
        }
        if (collider->placedOn == record.body) collider->placedOn = nullptr;
    }
    world_->DestroyBody(record.body);
    record.body = nullptr;
    // A body made again starts at rest.
    record.owner->velocity_ = {};
    record.owner->angularVelocity_ = 0.0f;
}

// --- Colliders ---------------------------------------------------------------

void PhysicsWorld::ShapeChanged(Collider2D& collider) {
    ++changes_;
    if (!collider.record_) return;
    collider.record_->shapeDirty = true;
    if (Rigidbody2D* rigidbody = RigidbodyOf(collider)) MassChanged(*rigidbody);
}

void PhysicsWorld::Forget(Collider2D& collider) {
    if (!collider.record_) return;
    // Switched on or off, or to a trigger: what rides on what may change.
    ++carryEpoch_;
    ++changes_;
    // Switched on or off: looked at again.
    if (listed_ && !collider.record_->dirty) {
        collider.record_->dirty = true;
        dirtyColliders_.push_back(collider.record_);
    }
    ForgetPairs(*collider.record_);
    collider.record_->hasPrevious = false;
}

void PhysicsWorld::ForgetPairs(ColliderRecord& record) {
    record.near.clear();
    const auto forget = [&record](ColliderRecord& other) {
        std::erase_if(other.near, [&record](const NearPair& p) { return p.solid == &record; });
    };
    // Only colliders that count hold pairs; while listed, those are the live ones.
    if (listed_) {
        for (ColliderRecord* other : liveColliders_) forget(*other);
    } else {
        for (auto& other : colliders_) forget(*other);
    }
}

Rigidbody2D* PhysicsWorld::RigidbodyOf(const Collider2D& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return collider.GetComponent<Rigidbody2D>();
    if (record->rigidbodyEpoch != rigidbodyEpoch_ ||
        (record->rigidbody && !record->rigidbody->IsAlive())) {
        record->rigidbody = collider.GetComponent<Rigidbody2D>();
        record->rigidbodyEpoch = rigidbodyEpoch_;
    }
    return record->rigidbody;
}

PhysicsWorld::BodyRecord* PhysicsWorld::LiveBodyOf(ColliderRecord& record) {
    Rigidbody2D* rigidbody = RigidbodyOf(*record.owner);
    if (!rigidbody || !rigidbody->record_ || !rigidbody->record_->body) return nullptr;
    return rigidbody->record_;
}

void PhysicsWorld::UpdateShape(ColliderRecord& record) {
    const std::uint64_t stamp = record.owner->transform().WorldStamp();
    if (!record.shapeDirty && stamp == record.scaleStamp) return;
    record.scaleStamp = stamp;
    const Vector3 lossy = record.owner->transform().LossyScale();
    const Vector2 scale{lossy.x, lossy.y};
    if (!record.shapeDirty && scale == record.scale) return;
    record.shapeDirty = false;
    record.scale = scale;
    record.pieces.clear();
    record.owner->BuildShape(scale, record.pieces);
    ++record.shapeVersion;

    // A bounding circle, to skip most pairs before the exact test.
    b2AABB box;
    box.lowerBound = {0.0f, 0.0f};
    box.upperBound = {0.0f, 0.0f};
    bool first = true;
    for (const ShapePiece2D& piece : record.pieces) {
        std::array<b2Vec2, 4> points;
        float radius = 0.0f;
        const int count = PieceOutline(piece, points, radius);
        for (int i = 0; i < count; ++i) {
            const b2Vec2 r(radius, radius);
            b2AABB one;
            one.lowerBound = points[i] - r;
            one.upperBound = points[i] + r;
            if (first) {
                box = one;
                first = false;
            } else {
                box.Combine(one);
            }
        }
    }
    record.boundCentre = box.GetCenter();
    record.boundRadius = box.GetExtents().Length();
    if (Rigidbody2D* rigidbody = RigidbodyOf(*record.owner)) MassChanged(*rigidbody);
}

void PhysicsWorld::SetCounting(ColliderRecord& record, bool counting) {
    if (counting == record.counting) return;
    record.counting = counting;
    if (!counting) {
        ForgetPairs(record);
        record.hasPrevious = false;
    }
    if (Rigidbody2D* rigidbody = RigidbodyOf(*record.owner)) MassChanged(*rigidbody);
}

void PhysicsWorld::SyncCollider(ColliderRecord& record, PoseReader& poses) {
    Collider2D& collider = *record.owner;
    const bool counting =
        collider.IsAlive() && collider.enabled_ && collider.sceneObject().ActiveInHierarchy();
    SetCounting(record, counting);
    if (!counting) {
        DropFixtures(record);
        DestroyImplicitBody(record);
        return;
    }
    UpdateShape(record);
    record.syncPass = syncPass_;

    if (BodyRecord* body = LiveBodyOf(record)) {
        DestroyImplicitBody(record);
        record.placedOn = nullptr;
        record.pose = body->body->GetTransform();
        b2Body* target = collider.isTrigger_ ? nullptr : body->body;
        if (record.fixtureBody != target || record.fixtureVersion != record.shapeVersion) {
            DropFixtures(record);
            if (target) CreateFixtures(record, *target);
        }
        return;
    }
    const Rigidbody2D* rigidbody = RigidbodyOf(collider);
    const bool rides =
        rigidbody ? rigidbody->record_ && rigidbody->record_->rides : CarrierOf(record) != nullptr;
    if (rides) {
        // Placed once every carrier of this sync is where it belongs.
        DestroyImplicitBody(record);
        placing_.push_back(&record);
        return;
    }
    record.placedOn = nullptr;
    SyncImplicitBody(record, poses);
}

void PhysicsWorld::SyncImplicitBody(ColliderRecord& record, PoseReader& poses) {
    const Collider2D& collider = *record.owner;
    const Pose pose = poses.Read(collider.transform(), record.read);
    record.pose = pose.ToTransform();
    b2Body* target = nullptr;
    if (collider.isTrigger_) {
        DestroyImplicitBody(record);
    } else {
        if (!record.implicitBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = pose.position;
            def.angle = pose.angle;
            record.implicitBody = world_->CreateBody(&def);
        } else if (!(pose == record.implicitPose)) {
            record.implicitBody->SetTransform(pose.position, pose.angle);
        }
        record.implicitPose = pose;
        target = record.implicitBody;
    }
    if (record.fixtureBody != target || record.fixtureVersion != record.shapeVersion) {
        DropFixtures(record);
        if (target) CreateFixtures(record, *target);
    }
}

const Transform* PhysicsWorld::CarrierAbove(const Transform& transform) {
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) {
        const SceneObject& object = t->sceneObject();
        if (!object.ActiveInHierarchy()) return nullptr;
        bool solid = false;
        bool ridesOn = false;
        for (const auto& c : object.Components()) {
            const Component* component = c.get();
            if (auto* rigidbody = ComponentCast<Rigidbody2D>(component)) {
                if (!rigidbody->IsAlive() || !rigidbody->record_) continue;
                if (rigidbody->bodyType_ == RigidbodyType2D::Dynamic) return nullptr;
                if (!Rides(*rigidbody->record_)) return t;
                ridesOn = true;  // itself riding: what it rides on carries this too
            } else if (auto* collider = ComponentCast<Collider2D>(component)) {
                solid |= collider->IsAlive() && collider->enabled_ && !collider->isTrigger_;
            }
        }
        if (solid && !ridesOn) return t;
    }
    return nullptr;
}

bool PhysicsWorld::Rides(BodyRecord& record) {
    // Asked again only when an object came, went or moved in its hierarchy,
    // or a body or collider changed what it is.
    if (record.mayRideActivity == Runtime::ActivityVersion() &&
        record.mayRideEpoch == carryEpoch_) {
        return record.mayRide;
    }
    const Rigidbody2D& rigidbody = *record.owner;
    record.mayRide = !record.moved && rigidbody.bodyType_ != RigidbodyType2D::Dynamic &&
                     CarrierAbove(rigidbody.transform()) != nullptr;
    record.mayRideActivity = Runtime::ActivityVersion();
    record.mayRideEpoch = carryEpoch_;
    return record.mayRide;
}

const Transform* PhysicsWorld::CarrierOf(ColliderRecord& record) {
    if (record.carrierActivity != Runtime::ActivityVersion() ||
        record.carrierEpoch != carryEpoch_) {
        record.carrierAbove = CarrierAbove(record.owner->transform());
        record.carrierActivity = Runtime::ActivityVersion();
        record.carrierEpoch = carryEpoch_;
    }
    return record.carrierAbove;
}

b2Body* PhysicsWorld::BodyOn(const Transform& carrier, PoseReader& poses) {
    for (const auto& c : carrier.sceneObject().Components()) {
        if (auto* rigidbody = ComponentCast<Rigidbody2D>(c.get())) {
            if (!rigidbody->IsAlive() || !rigidbody->record_) continue;
            BodyRecord& record = *rigidbody->record_;
            if (record.syncPass != syncPass_) {
                SyncBody(record, poses);
                if (listed_) List(record);
            }
            return record.body;
        }
    }
    for (const auto& c : carrier.sceneObject().Components()) {
        auto* collider = ComponentCast<Collider2D>(c.get());
        if (!collider || !collider->IsAlive() || !collider->record_ || collider->isTrigger_)
            continue;
        ColliderRecord& record = *collider->record_;
        if (record.syncPass != syncPass_) {
            SyncCollider(record, poses);
            if (listed_) List(record);
        }
        if (record.implicitBody) return record.implicitBody;
    }
    return nullptr;
}

void PhysicsWorld::PlaceRiders(PoseReader& poses) {
    for (std::size_t i = 0; i < placing_.size(); ++i) PlaceRider(*placing_[i], poses);
    placing_.clear();
}

void PhysicsWorld::PlaceRider(ColliderRecord& record, PoseReader& poses) {
    const Transform& own = record.owner->transform();
    const Transform* carrier = CarrierOf(record);
    // The body it rode on last, while nothing changed what carries what.
    b2Body* body = record.placedOn && carrier == record.carrier && record.placedEpoch == carryEpoch_
                       ? record.placedOn
                       : (carrier ? BodyOn(*carrier, poses) : nullptr);
    if (!body) {
        // Nothing to ride on after all.
        record.placedOn = nullptr;
        SyncImplicitBody(record, poses);
        return;
    }
    record.placedEpoch = carryEpoch_;
    const std::uint64_t stamp = own.StampBelow(*carrier);
    const Vector3 scale = carrier->LossyScale();
    if (record.placedOn != body || record.carrier != carrier || record.relativeStamp != stamp ||
        !(record.carrierScale == scale) || record.placedVersion != record.shapeVersion) {
        // Where it stands in the carrier's frame, from the two world poses.
        record.relative = b2MulT(body->GetTransform(), poses.Read(own, record.read).ToTransform());
        record.placedOn = body;
        record.carrier = carrier;
        record.relativeStamp = stamp;
        record.carrierScale = scale;
        record.placedVersion = record.shapeVersion;
        DropFixtures(record);
        if (!record.owner->isTrigger_) CreateFixtures(record, *body, &record.relative);
    }
    record.pose = b2Mul(body->GetTransform(), record.relative);
}

void PhysicsWorld::DestroyImplicitBody(ColliderRecord& record) {
    if (!record.implicitBody) return;
    // Its own fixtures and those of what rode on it go with it.
    for (auto& collider : colliders_) {
        if (collider->fixtureBody == record.implicitBody) {
            collider->fixtures.clear();
            collider->fixtureBody = nullptr;
        }
        if (collider->placedOn == record.implicitBody) collider->placedOn = nullptr;
    }
    world_->DestroyBody(record.implicitBody);
    record.implicitBody = nullptr;
}

void PhysicsWorld::DropFixtures(ColliderRecord& record) {
    if (!record.fixtureBody) return;
    for (b2Fixture* fixture : record.fixtures) record.fixtureBody->DestroyFixture(fixture);
    // Box2D reset the body's mass from the (zero) densities: set it again.
    if (auto* body = reinterpret_cast<BodyRecord*>(record.fixtureBody->GetUserData().pointer)) {
        body->massDirty = true;
    }
    record.fixtures.clear();
    record.fixtureBody = nullptr;
}

void PhysicsWorld::CreateFixtures(ColliderRecord& record, b2Body& body, const b2Transform* at) {
    const auto place = [at](Vector2 p) { return at ? b2Mul(*at, ToBox2D(p)) : ToBox2D(p); };
    b2FixtureDef def;
    def.density = 0.0f;  // masses are set explicitly, never from area
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(record.owner);
    for (const ShapePiece2D& piece : record.pieces) {
        b2CircleShape circle;
        b2PolygonShape box;
        b2EdgeShape edge;
        switch (piece.kind) {
            case ShapePiece2D::Kind::Disk:
                circle.m_p = place(piece.a);
                circle.m_radius = piece.radius;
                def.shape = &circle;
                break;
            case ShapePiece2D::Kind::Box:
                box.SetAsBox(piece.b.x, piece.b.y, place(piece.a), at ? at->q.GetAngle() : 0.0f);
                def.shape = &box;
                break;
            case ShapePiece2D::Kind::Segment:
                // Box2D cannot take a normal of a segment this short.
                if (b2DistanceSquared(ToBox2D(piece.a), ToBox2D(piece.b)) <
                    b2_linearSlop * b2_linearSlop) {
                    continue;
                }
                edge.SetTwoSided(place(piece.a), place(piece.b));
                def.shape = &edge;
                break;
        }
        record.fixtures.push_back(body.CreateFixture(&def));
    }
    record.fixtureBody = &body;
    record.fixtureVersion = record.shapeVersion;
    if (auto* owner = reinterpret_cast<BodyRecord*>(body.GetUserData().pointer)) {
        owner->massDirty = true;
    }
}

// --- Stepping ----------------------------------------------------------------

void PhysicsWorld::Sync() {
    if (listed_ && synced_ && syncedClock_ == Transform::ChangeClock() &&
        syncedChanges_ == changes_)
        return;
    ++syncPass_;
    PoseReader poses;
    // A record with no body or shape in the world stays so until its object
    // is activated, deactivated or destroyed, or its collider switched: only
    // those are looked at again, and the stock of waiting knives costs nothing.
    if (!listed_) {
        for (auto& body : bodies_) {
            body->listed = false;
            body->dirty = false;
        }
        for (auto& collider : colliders_) {
            collider->listed = false;
            collider->dirty = false;
        }
        liveBodies_.clear();
        liveColliders_.clear();
        dirtyBodies_.clear();
        dirtyColliders_.clear();
        for (auto& body : bodies_) {
            SyncBody(*body, poses);
            List(*body);
        }
        for (auto& collider : colliders_) {
            SyncCollider(*collider, poses);
            List(*collider);
        }
        listed_ = true;
    } else {
        for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
            BodyRecord& body = *dirtyBodies_[i];
            body.dirty = false;
            if (body.listed) continue;  // synced with the live ones
            SyncBody(body, poses);
            List(body);
        }
        for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
            ColliderRecord& collider = *dirtyColliders_[i];
            collider.dirty = false;
            if (collider.listed) continue;
            SyncCollider(collider, poses);
            List(collider);
        }
        dirtyBodies_.clear();
        dirtyColliders_.clear();
        for (std::size_t i = 0; i < liveBodies_.size(); ++i) SyncBody(*liveBodies_[i], poses);
        // Riders keep no body, so are not live: whether they still ride is
        // asked again (from the end, as a sync may end a ride).
        for (std::size_t i = riders_.size(); i-- > 0;) {
            if (i >= riders_.size()) continue;
            BodyRecord& rider = *riders_[i];
            if (rider.syncPass == syncPass_) continue;
            SyncBody(rider, poses);
            List(rider);
        }
        for (std::size_t i = 0; i < liveColliders_.size(); ++i) {
            SyncCollider(*liveColliders_[i], poses);
        }
        std::erase_if(liveBodies_, [](BodyRecord* b) { return !(b->listed = b->body != nullptr); });
        std::erase_if(liveColliders_, [](ColliderRecord* c) { return !(c->listed = c->counting); });
    }
    PlaceRiders(poses);
    for (BodyRecord* body : liveBodies_) {
        if (body->massDirty && body->body) ApplyMass(*body);
    }
    synced_ = true;
    syncedClock_ = Transform::ChangeClock();
    syncedChanges_ = changes_;
}

void PhysicsWorld::List(BodyRecord& record) {
    if (record.listed || !record.body) return;
    record.listed = true;
    liveBodies_.push_back(&record);
}

void PhysicsWorld::List(ColliderRecord& record) {
    if (record.listed || !record.counting) return;
    record.listed = true;
    liveColliders_.push_back(&record);
}

void PhysicsWorld::ObjectsChanged(SceneObject& root) {
    ++changes_;
    if (!listed_) return;
    for (const auto& c : root.Components()) {
        if (auto* rigidbody = ComponentCast<Rigidbody2D>(c.get())) {
            if (BodyRecord* record = rigidbody->record_; record && !record->dirty) {
                record->dirty = true;
                dirtyBodies_.push_back(record);
            }
        } else if (auto* collider = ComponentCast<Collider2D>(c.get())) {
            if (ColliderRecord* record = collider->record_; record && !record->dirty) {
                record->dirty = true;
                dirtyColliders_.push_back(record);
            }
        }
    }
    for (Transform* child : root.transform().Children()) ObjectsChanged(child->sceneObject());
}

void PhysicsWorld::Step(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Error("physics", "refused a step of " + std::to_string(seconds) + " s");
        return;
    }
    Sync();
    for (BodyRecord* body : liveBodies_) {
        if (body->body) body->stepStart = BodyPose(*body->body);
    }
    // Bodies with nothing to touch are moved here and kept out of the
    // world's step, which would solve each as an island of its own.
    flying_.clear();
    const bool free = seconds > 0.0f && world_->GetAllowSleeping();
    const b2Vec2 gravity = world_->GetGravity();
    for (BodyRecord* record : liveBodies_) {
        b2Body* body = record->body;
        if (free && body && !record->forced && FreeFlight::Applies(*body) &&
            FreeFlight::Step(*body, gravity, seconds)) {
            body->SetEnabled(false);
            flying_.push_back(body);
        }
        record->forced = false;
    }
    world_->Step(seconds, VelocityIterations, PositionIterations);
    for (b2Body* body : flying_) body->SetEnabled(true);
    WriteBack();
    // Taken out while delivered, in case a behaviour steps the world again.
    std::vector<TriggerEntry> entries = std::move(entries_);
    FindTriggerEntries(entries);
    Deliver(entries);
    entries.clear();
    entries_ = std::move(entries);
}

void PhysicsWorld::WriteBack() {
    writtenBack_.clear();
    for (BodyRecord* record : liveBodies_) {
        b2Body* body = record->body;
        if (!body || body->GetType() == b2_staticBody) continue;
        const Pose pose = BodyPose(*body);
        if (pose == record->stepStart) continue;
        Transform& transform = record->owner->transform();
        // A root (all that flies free) is set in its local pose, which is
        // the world's: no matrix, and the turn straight from radians.
        const bool root = !transform.Parent();
        const Quaternion rotation = root ? transform.LocalRotation() : transform.Rotation();
        Quaternion turned = Quaternion::AboutZ(pose.angle);
        if (rotation.x != 0.0f || rotation.y != 0.0f) {
            // Turned about other axes too (a mirrored object): keep those.
            Settle(*record);
            turned = Quaternion::AboutZ(pose.angle - record->synced.angle) * rotation;
        }
        if (root) {
            transform.SetLocalPosition(
                {pose.position.x, pose.position.y, transform.LocalPosition().z});
            transform.SetLocalRotation(turned);
        } else {
            transform.SetPosition({pose.position.x, pose.position.y, transform.Position().z});
            transform.SetRotation(turned);
        }
        // Read back, not assumed: under a parent the round trip is inexact,
        // and the next step must not take the difference for a teleport.
        record->written = true;
        record->writtenPosition = root ? transform.LocalPosition() : transform.Position();
        record->writtenRotation = root ? transform.LocalRotation() : transform.Rotation();
        record->read.stamp = transform.WorldStamp();
        writtenBack_.push_back(&transform);
    }
}

// --- Triggers ----------------------------------------------------------------

void PhysicsWorld::FindTriggerEntries(std::vector<TriggerEntry>& entries) {
    entries.clear();
    std::vector<ColliderRecord*>& triggers = triggers_;
    std::vector<ColliderRecord*>& solids = solids_;
    triggers.clear();
    solids.clear();
    for (ColliderRecord* live : liveColliders_) {
        ColliderRecord& record = *live;
        if (!record.counting || record.pieces.empty()) {
            record.hasPrevious = false;
            record.near.clear();
            continue;
        }
        // Where the object is now: its body for one moved by the world, else
        // its transform, read again under an object that just wrote its pose.
        const Rigidbody2D* rigidbody = RigidbodyOf(*record.owner);
        const b2Body* body = rigidbody && rigidbody->record_ ? rigidbody->record_->body : nullptr;
        if (body && body->GetType() != b2_staticBody) {
            record.now = body->GetTransform();
        } else {
            record.now = record.pose;
            if (!writtenBack_.empty()) {
                for (const Transform* t = record.owner->transform().Parent(); t; t = t->Parent()) {
                    if (std::find(writtenBack_.begin(), writtenBack_.end(), t) !=
                        writtenBack_.end()) {
                        record.now = ReadPose(record.owner->transform()).ToTransform();
                        break;
                    }
                }
            }
        }
        record.boundNow = b2Mul(record.now, record.boundCentre);
        (record.owner->isTrigger_ ? triggers : solids).push_back(&record);
    }

    std::vector<NearPair>& near = near_;
    for (ColliderRecord* trigger : triggers) {
        near.clear();
        const SceneObject& triggerObject = trigger->owner->sceneObject();
        const bool triggerShapeKept = trigger->shapeVersion == trigger->testedShapeVersion;
        for (ColliderRecord* solid : solids) {
            if (&solid->owner->sceneObject() == &triggerObject) continue;
            const bool sweeps = trigger->hasPrevious && solid->hasPrevious;
            // Most pairs are far apart: the solid's bounding circle, swept in
            // the trigger's frame, against the trigger's.
            const b2Vec2 centreNow = b2MulT(trigger->now, solid->boundNow);
            const b2Vec2 centreThen =
                sweeps ? b2MulT(trigger->previous, solid->boundPrevious) : centreNow;
            const float reach = solid->boundRadius + trigger->boundRadius + b2_linearSlop;
            if (!WithinReach(trigger->boundCentre, centreThen, centreNow, reach)) continue;

            // The solid seen from the trigger's frame, now and at the last step.
            const b2Transform relativeNow = b2MulT(trigger->now, solid->now);
            const auto old = std::find_if(trigger->near.begin(), trigger->near.end(),
                                          [solid](const NearPair& p) { return p.solid == solid; });
            const bool wasInside = old != trigger->near.end() && old->inside;
            NearPair pair;
            pair.solid = solid;
            pair.relative = relativeNow;
            if (sweeps && old != trigger->near.end() && triggerShapeKept &&
                solid->shapeVersion == solid->testedShapeVersion &&
                Unmoved(old->relative, relativeNow)) {
                // Not moved against each other since the last exact test
                // (things turning together): the answer stands.
                pair.relative = old->relative;
                pair.endOverlap = old->endOverlap;
                pair.inside = old->endOverlap;
            } else {
                const b2Transform relativeThen =
                    sweeps ? b2MulT(trigger->previous, solid->previous) : relativeNow;
                pair.inside =
                    SweptOverlaps(solid->pieces, relativeThen, relativeNow, trigger->pieces);
                pair.endOverlap =
                    pair.inside && (!sweeps || SweptOverlaps(solid->pieces, relativeNow,
                                                             relativeNow, trigger->pieces));
            }
            near.push_back(pair);
            if (pair.inside && !wasInside) {
                entries.push_back({Ref<Collider2D>(trigger->owner), Ref<Collider2D>(solid->owner)});
            }
        }
        trigger->near.swap(near);
    }
    for (auto* list : {&triggers, &solids}) {
        for (ColliderRecord* record : *list) {
            record->previous = record->now;
            record->boundPrevious = record->boundNow;
            record->hasPrevious = true;
            record->testedShapeVersion = record->shapeVersion;
        }
    }
}

void PhysicsWorld::Deliver(const std::vector<TriggerEntry>& entries) {
    // Behaviours may destroy, disable or re-type anything here: every call
    // is preceded by a fresh look at who is still alive.
    ScratchList<Ref<Behaviour>> kept;
    std::vector<Ref<Behaviour>>& receivers = *kept;
    const auto deliver = [&receivers](const Ref<Collider2D>& side, const Ref<Collider2D>& other) {
        if (!side || !other) return;
        receivers.clear();
        for (const auto& c : side->sceneObject().Components()) {
            if (auto* behaviour = ComponentCast<Behaviour>(c.get());
                behaviour && behaviour->IsAlive()) {
                receivers.emplace_back(behaviour);
            }
        }
        for (const Ref<Behaviour>& receiver : receivers) {
            if (!other) return;
            if (!receiver || !receiver->IsActiveAndEnabled()) continue;
            // Named first, in a kept list: the call may destroy it.
            const std::string& objectName = receiver->sceneObject().Name();
            ScratchList<char> name;
            name->assign(objectName.begin(), objectName.end());
            try {
                receiver->OnTriggerEnter2D(*other);
            } catch (const std::exception& e) {
                Log::Error("physics", "OnTriggerEnter2D of " +
                                          std::string(name->begin(), name->end()) +
                                          " failed: " + e.what());
            }
        }
    };
    for (const TriggerEntry& entry : entries) {
        deliver(entry.trigger, entry.other);
        deliver(entry.other, entry.trigger);
    }
}

// --- Queries -----------------------------------------------------------------

namespace {

class ClosestSolidHit : public b2RayCastCallback {
public:
    explicit ClosestSolidHit(b2Vec2 origin) : origin_(origin) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        // Reports come in no order; skipping is -1, clipping to a hit keeps the closest.
        if (fixture->IsSensor() || fixture->TestPoint(origin_)) return -1.0f;
        hit = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;
    }

    Collider2D* hit = nullptr;
    b2Vec2 hitPoint{0.0f, 0.0f};
    b2Vec2 hitNormal{0.0f, 0.0f};
    float hitFraction = 0.0f;

private:
    b2Vec2 origin_;
};

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance) {
    const float length = direction.Magnitude();
    // Box2D aborts on a ray of no length.
    if (!(length > 0.0f) || !std::isfinite(length) || !(distance > 0.0f) ||
        !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
        return {};
    }
    Sync();
    // Box2D needs a finite segment: cast no farther than the far side of
    // every shape, which also keeps the fraction precise.
    const b2Vec2 start = ToBox2D(origin);
    float reach = 0.0f;
    bool any = false;
    for (const ColliderRecord* record : liveColliders_) {
        for (b2Fixture* fixture : record->fixtures) {
            const b2AABB& box = fixture->GetAABB(0);
            for (const b2Vec2 corner :
                 {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                  b2Vec2(box.upperBound.x, box.lowerBound.y)}) {
                reach = std::max(reach, b2Distance(start, corner));
            }
            any = true;
        }
    }
    if (!any) return {};
    const float cast = std::min(distance, reach + 1.0f);
    const b2Vec2 end = start + (cast / length) * ToBox2D(direction);
    if (b2DistanceSquared(start, end) <= 0.0f) return {};

    ClosestSolidHit callback(start);
    world_->RayCast(&callback, start, end);
    if (!callback.hit) return {};
    RaycastHit2D hit;
    hit.collider = callback.hit;
    hit.point = {callback.hitPoint.x, callback.hitPoint.y};
    hit.normal = {callback.hitNormal.x, callback.hitNormal.y};
    hit.distance = callback.hitFraction * cast;
    hit.fraction = std::isfinite(distance) ? hit.distance / distance : 0.0f;
    hit.transform = &callback.hit->transform();
    return hit;
}

}  // namespace engine

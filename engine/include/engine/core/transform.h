#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent.
// Part of its object; parents hold their children in sibling order.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return owner_; }

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // Re-parents (nullptr makes it a root of its scene). With keepWorldPose the
    // world position, rotation and (as far as it can be) scale stay as they were.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    Transform& Root();
    Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children_; }
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Local pose.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        Touch();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) {
        localRotation_ = rotation.Normalized();
        Touch();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        localRotation_ = Quaternion::Euler(degrees);
        Touch();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        Touch();
    }

    // World pose.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    // Each angle in [0, 360).
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, approximate under rotated, non-uniformly scaled parents.
    Vector3 LossyScale() const;

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().AffineInverse(); }
    Vector3 TransformPoint(Vector3 local) const {
        return LocalToWorldMatrix().MultiplyPoint(local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return WorldToLocalMatrix().MultiplyPoint(world);
    }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    // A stamp that moves on whenever this transform's world pose or scale
    // may have changed: a local change here or above, or a new parent.
    // Equal stamps mean the same world pose, so a pose read from it may be
    // kept. Stamps never repeat within the process.
    std::uint64_t WorldStamp() const {
        std::uint64_t stamp = changedAt_;
        for (const Transform* t = parent_; t; t = t->parent_)
            stamp = std::max(stamp, t->changedAt_);
        return stamp;
    }

    // Moves on whenever any transform changes anywhere.
    static std::uint64_t ChangeClock() { return changeClock_; }

    // Likewise for the pose relative to `ancestor`: a local change here or
    // between here and it, or a new parent. The same stamp means the same
    // pose in the ancestor's frame, as long as the ancestor keeps its scale.
    std::uint64_t StampBelow(const Transform& ancestor) const {
        std::uint64_t stamp = 0;
        for (const Transform* t = this; t && t != &ancestor; t = t->parent_)
            stamp = std::max(stamp, t->changedAt_);
        return stamp;
    }

private:
    friend class SceneObject;
    friend class Runtime;
    void DetachFromParent();
    void AttachTo(Transform* parent, int index);
    void Touch() { changedAt_ = ++changeClock_; }

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    std::uint64_t changedAt_ = ++changeClock_;

    static inline std::uint64_t changeClock_ = 0;
};

}  // namespace engine

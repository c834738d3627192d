/*
 * Keeps the tree of transforms and converts poses between local and world space. World values are
 * worked out from the local ones at each call, by recursion through the parents. A transform
 * belongs either in its parent's children or in its scene's roots, and SetParent moves it between
 * those lists with DetachFromParent and then AttachTo.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

// A zero parent scale cannot be undone, so that axis gets 0 rather than infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// The walk starts at this transform itself, so SetParent also refuses to make a transform its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else {
        std::erase(owner_.scene_->roots_, this);
    }
    Runtime::SceneChanged();
    Runtime::ActivityChanged();
    Touch();
}

// An index below zero or past the end appends: with 3 siblings, -1 and 3 both go last, while 1
// goes between the first two.
void Transform::AttachTo(Transform* parent, int index) {
    std::vector<Transform*>* siblings;
    if (parent) {
        parent_ = parent;
        siblings = &parent->children_;
    } else {
        parent_ = nullptr;
        siblings = &owner_.scene_->roots_;
    }
    if (index < 0 || index >= static_cast<int>(siblings->size())) {
        siblings->push_back(this);
    } else {
        siblings->insert(siblings->begin() + index, this);
    }
    Runtime::SceneChanged();
    Runtime::ActivityChanged();
    Touch();
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("engine", "cannot parent " + owner_.Name() + " under its own descendant");
        return;
    }
    // Read before detaching: afterwards the old parents no longer count towards the world pose.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    const bool wasActive = owner_.ActiveInHierarchy();

    // A root that gets a parent leaves its scene's roots; one that loses its
    // parent becomes a root of the scene it was in.
    Scene& scene = owner_.GetScene();
    DetachFromParent();
    // Only a root holds a scene pointer. DetachFromParent needs the old value to find the roots
    // list and AttachTo the new one, so it changes between them.
    owner_.scene_ = parent ? nullptr : &scene;
    AttachTo(parent, -1);

    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // World scale over parent scale, axis by axis: 6 under a parent of 2 becomes a local 3.
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        localScale_ = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                       SafeDivide(scale.z, parentScale.z)};
        Touch();
    }

    const bool isActive = owner_.ActiveInHierarchy();
    if (wasActive != isActive && !owner_.pending_) {
        if (isActive) {
            Runtime::Current().Activate(owner_);
        } else {
            Runtime::Current().Deactivate(owner_);
        }
    }
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = parent_ ? parent_->children_ : owner_.scene_->roots_;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = parent_ ? parent_->children_ : owner_.scene_->roots_;
    // Taken out before the clamp, so the index counts the other siblings: among 4 in all, the
    // highest is 3, the last place.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    Runtime::SceneChanged();
}

void Transform::SetAsLastSibling() {
    std::vector<Transform*>& siblings = parent_ ? parent_->children_ : owner_.scene_->roots_;
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    localPosition_ = parent_ ? parent_->WorldToLocalMatrix().MultiplyPoint(position) : position;
    Touch();
}

Quaternion Transform::Rotation() const {
    return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left; swapping the
    // factors would give another rotation.
    localRotation_ =
        parent_ ? (parent_->Rotation().Inverse() * rotation).Normalized() : rotation.Normalized();
    Touch();
}

Vector3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->LossyScale(), localScale_);
}

}  // namespace engine

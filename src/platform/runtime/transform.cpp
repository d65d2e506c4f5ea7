/*
 * Stores placement as local values and derives world values by walking up the parent chain on each
 * call, with nothing cached. The world setters go the other way, converting through the parent
 * into local values. A link is kept on both sides, as the child's parent pointer and an entry in
 * the parent's list, and SetParent and Detach change the two together.
 */
#include "platform/runtime/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/game_object.h"

namespace ember {

Transform& Transform::Child(std::size_t index) const {
    EMBER_ASSERT(index < children_.size());
    return *children_[index];
}

std::size_t Transform::SiblingIndex() const {
    // A root gives 0 wherever it stands among the scene's roots.
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

void Transform::Detach() {
    if (parent_ == nullptr) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    EMBER_ASSERT(parent == nullptr || !parent->IsChildOf(*this));  // no cycles
    // World values and activity depend on the old parent, so they are read before Detach.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const bool wasActive = object_.ActiveInHierarchy();
    Detach();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    if (keepWorld) {
        SetPositionAndRotation(worldPosition, worldRotation);
        const glm::vec3 parentScale = parent_ != nullptr ? parent_->LossyScale() : glm::vec3(1.0f);
        // A world scale of 3 under a parent scaled by 2 is stored as 1.5.
        localScale_ = worldScale / parentScale;
    }
    object_.RefreshActiveInHierarchy();
    object_.HierarchyActivityMayHaveChanged(wasActive);
}

glm::mat4 Transform::LocalMatrix() const {
    // Factors multiply on the right, so a point is scaled, then rotated, then moved: with scale 2,
    // no rotation and position (1, 0, 0), the point (1, 0, 0) lands on (3, 0, 0).
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), localPosition_);
    matrix *= glm::mat4_cast(localRotation_);
    return glm::scale(matrix, localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
    return parent_ != nullptr ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::LossyScale() const {
    return parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // The inverse exists only while no scale up the chain has a zero axis.
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::SetPosition(glm::vec3 position) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
}

void Transform::SetRotation(glm::quat rotation) {
    rotation = glm::normalize(rotation);
    // Solves parent * local = world: under a parent turned 90 degrees about Y, a target of 120
    // degrees about Y is stored as 30.
    localRotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation)
                                        : rotation;
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

}  // namespace ember

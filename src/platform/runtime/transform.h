#pragma once
// Where an object is: local position, rotation and scale relative to its parent, and the parent
// and ordered children. World values are derived through the parents on demand.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ember {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& object) : object_(object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& Object() const { return object_; }

    // Hierarchy. Children keep the order in which they were attached.
    [[nodiscard]] Transform* Parent() const { return parent_; }
    [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
    [[nodiscard]] Transform& Child(std::size_t index) const;  // index < ChildCount()
    [[nodiscard]] std::size_t SiblingIndex() const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;  // itself counts
    /// Re-parents under `parent` (null: a root). With `keepWorld` the world placement stays and
    /// the local values change; without it the local values stay and the world placement moves.
    void SetParent(Transform* parent, bool keepWorld = true);

    [[nodiscard]] glm::vec3 LocalPosition() const { return localPosition_; }
    [[nodiscard]] glm::quat LocalRotation() const { return localRotation_; }
    [[nodiscard]] glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(glm::vec3 position) { localPosition_ = position; }
    void SetLocalRotation(glm::quat rotation) { localRotation_ = glm::normalize(rotation); }
    void SetLocalScale(glm::vec3 scale) { localScale_ = scale; }

    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;
    /// The world scale as a vector; exact for uniform or axis-aligned scales, as objects here use.
    [[nodiscard]] glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    [[nodiscard]] glm::mat4 LocalMatrix() const;
    [[nodiscard]] glm::mat4 LocalToWorld() const;
    [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 local) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    [[nodiscard]] glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

private:
    friend class GameObject;
    friend class Scene;
    void Detach();

    GameObject& object_;              // the object owns its transform
    Transform* parent_ = nullptr;     // borrowed: the scene owns every object
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace ember

#pragma once
// The pool of reusable scene objects, looked up by template name. A caller asks for an object and
// gets a free copy (or a new one); it gives the copy back by deactivating it. Nothing is ever
// destroyed and the pool never shrinks. A copy is in use while it is active in the hierarchy.
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "platform/templates/object_template.h"

namespace ember::core {

struct ObjectToPool {
    std::string name;                               // the name callers ask for
    const ObjectTemplate* objectTemplate = nullptr; // borrowed: the content owns its templates
    std::vector<GameObject*> allObjects;            // copies in creation order; the scene owns them
};

class ObjectPooling : public Singleton<ObjectPooling> {
public:
    ObjectPooling(GameObject& object, std::vector<ObjectToPool> objectToPool, Transform* objectParent);

    /// A copy of the first template named `name`, made active or inactive as `active` says:
    /// the first free copy, or a new one when every copy is in use. Null (and "No object: " +
    /// name in the log) when no template has that name. An inactive request returns a free copy
    /// and leaves it free, so repeated ones return the same copy.
    GameObject* GetObject(std::string_view name, bool active);

    [[nodiscard]] const std::vector<ObjectToPool>& Entries() const { return objectToPool_; }
    /// The parent every copy is made under; holders that re-parented a copy put it back here.
    [[nodiscard]] Transform* ObjectParent() const { return objectParent_; }

protected:
    void OnCreate() override;  // registers, then makes one inactive copy of every template

private:
    GameObject& MakeCopy(ObjectToPool& entry);

    std::vector<ObjectToPool> objectToPool_;
    Transform* objectParent_;  // borrowed: a scene object
};

}  // namespace ember::core

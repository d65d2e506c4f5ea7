/*
 * Lends out copies by scanning an entry's list for an inactive one, and lengthens the list when
 * there is none; no loan is recorded apart from the active state.
 */
#include "core/object_pooling.h"

#include "platform/log/log.h"
#include "platform/runtime/game_object.h"

namespace ember::core {

ObjectPooling::ObjectPooling(GameObject& object, std::vector<ObjectToPool> objectToPool,
                             Transform* objectParent)
    : Singleton(object), objectToPool_(std::move(objectToPool)), objectParent_(objectParent) {}

void ObjectPooling::OnCreate() {
    Singleton::OnCreate();
    for (ObjectToPool& entry : objectToPool_) MakeCopy(entry).SetActive(false);
}

GameObject& ObjectPooling::MakeCopy(ObjectToPool& entry) {
    // The list keeps the copy's address, so a copy destroyed elsewhere would leave a dangling
    // pointer for the next scan.
    GameObject& copy = Instantiate(*entry.objectTemplate, Object().GetScene(), objectParent_);
    entry.allObjects.push_back(&copy);
    return copy;
}

GameObject* ObjectPooling::GetObject(std::string_view name, bool active) {
    for (ObjectToPool& entry : objectToPool_) {
        if (entry.name != name) continue;  // the first entry of a name wins; later ones never serve
        for (GameObject* copy : entry.allObjects) {
            // With copies active, inactive, inactive, the second is returned; with all three
            // active, a fourth is made.
            if (!copy->ActiveInHierarchy()) {
                copy->SetActive(active);
                return copy;
            }
        }
        GameObject& copy = MakeCopy(entry);
        copy.SetActive(active);
        return &copy;
    }
    log::Linef("No object: {}", name);
    return nullptr;
}

}  // namespace ember::core

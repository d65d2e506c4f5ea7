/*
 * Creates the root through the scene, fills it in while inactive, then gives it the template's
 * active state.
 */
#include "platform/templates/object_template.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"

namespace ember {

GameObject& Instantiate(const ObjectTemplate& objectTemplate, Scene& scene, Transform* parent) {
    GameObject& root = scene.CreateObject(objectTemplate.name, parent != nullptr ? &parent->Object() : nullptr);
    root.SetActive(false);
    // Without a builder the root stays bare.
    if (objectTemplate.build) objectTemplate.build(root);
    root.SetActive(objectTemplate.active);
    return root;
}

}  // namespace ember

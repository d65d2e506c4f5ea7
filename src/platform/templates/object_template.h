#pragma once
// An object template: a named builder that makes a fresh object tree with its components and
// editor values set. Copies are built, never cloned from live objects, so nothing needs fixing up.
#include <functional>
#include <string>

namespace ember {

class GameObject;
class Scene;
class Transform;

struct ObjectTemplate {
    std::string name;
    /// Fills in the new root: its local placement, components and children. The root is
    /// inactive while it is built, so creation steps run only once the whole tree exists.
    std::function<void(GameObject& root)> build;
    bool active = true;  // whether a fresh copy starts active, as the template was saved
};

/// Builds a copy of `objectTemplate` as a child of `parent` (or a root), placed by the
/// template's local values relative to the parent, and returns its root.
GameObject& Instantiate(const ObjectTemplate& objectTemplate, Scene& scene, Transform* parent);

}  // namespace ember

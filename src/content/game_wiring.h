#pragma once
// The game scene's wiring: each folder announces its changes and asks its questions of the
// scene, and here the folders above subscribe and answer. Run once the controllers are built,
// before any of them has run a moment.
namespace ember {
class Scene;
}

namespace ember::content {

void WireGameScene(Scene& scene);

}  // namespace ember::content

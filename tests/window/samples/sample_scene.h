#pragma once
// A small running scene for the front end's demo and the window test, built from the same
// components the game uses (a main camera, mesh renderers, an animation controller, a particle
// effect, a canvas with an image, a fill bar and a label), so the whole road from scene to screen
// is exercised before the game's own scenes have their board. A red rock stands on world +X and
// a blue one on −X: the red one must show on the right, as the game's camera convention says.
namespace ember {
class Scene;
}

namespace ember::render {

void BuildSampleScene(Scene& scene);

}  // namespace ember::render

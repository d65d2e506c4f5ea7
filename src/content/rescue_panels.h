#pragma once
// The chest panel and the resurrect offer on the overlay canvas, both hidden until called.
namespace ember { class GameObject; class Scene; }
namespace ember::ui { class UIController; }

namespace ember::content {

/// Builds both panels under `canvas` and hands them to `screens`.
void BuildRescuePanels(Scene& scene, GameObject& canvas, ui::UIController& screens);

}  // namespace ember::content

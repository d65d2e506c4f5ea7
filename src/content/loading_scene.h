#pragma once
// The first scene: the intro clip, the percentage label and the version, while the game scene
// loads behind them.
#include "platform/runtime/scene.h"
#include "platform/video/video_player.h"

namespace ember::content {

inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kGameSceneName = "Game";

/// The intro: a procedural animated logo, 30 frames per second for 4 s.
inline constexpr VideoClipDesc kIntroClip{.frameCount = 120, .framesPerSecond = 30.0f};

SceneRecipe LoadingSceneRecipe(const VideoClipDesc& intro = kIntroClip);

}  // namespace ember::content

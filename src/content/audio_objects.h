#pragma once
// The game scene's audio: the AudioManager with its music, ambience and sound sources and the
// ambience clips it draws from.
namespace ember {
class Scene;
}

namespace ember::content {

void BuildAudioManager(Scene& scene);

}  // namespace ember::content

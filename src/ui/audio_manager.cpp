#include "ui/audio_manager.h"

#include "core/level_controller.h"

namespace ember::ui {

void AudioManager::UpdateMusic() { currentMusic_ = core::LevelController::Instante->CurrentLevelData().locationMusic; }

}  // namespace ember::ui

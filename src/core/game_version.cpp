/*
 * Fills the version label with "v" and the build's EMBER_VERSION.
 */
#include "core/game_version.h"

#include <fmt/format.h>

#include "platform/ui/ui_elements.h"

namespace ember::core {

void GameVersion::OnActivate() { txt->text = fmt::format("v{}", EMBER_VERSION); }

}  // namespace ember::core

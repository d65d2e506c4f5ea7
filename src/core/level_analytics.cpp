#include "core/level_analytics.h"

namespace ember::core {

// STAND-IN: nothing is reported until the level analytics are built.
void ReportLevelStart() {}
void ReportLevelFinish(std::string_view /*result*/) {}

}  // namespace ember::core

#include "content/game_state.h"

namespace ember::content {

nlohmann::json DescribeGame(Runtime& runtime) {
    const Clock& clock = runtime.GetClock();
    return {{"frame", clock.FrameCount()},
            {"time", clock.Time()},
            {"timeScale", clock.TimeScale()},
            {"scene", runtime.ActiveScene().Name()}};
}

}  // namespace ember::content

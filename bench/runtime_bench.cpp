// One frame of 2,000 active behaviours, each with a frame update, a physics-step update and a
// routine that waits a frame. Frames are 1/60 s, so about five frames in six hold a physics step.
#include <benchmark/benchmark.h>

#include "platform/host/platform_host.h"
#include "platform/runtime/game_object.h"

namespace {

using namespace ember;

class Busy : public Behaviour {
public:
    using Behaviour::Behaviour;
    void OnStart() override { StartRoutine(Tick()); }
    void OnFrame() override { frames_ += 1; }
    void OnPhysicsStep() override { steps_ += 1; }

private:
    Routine Tick() {
        for (;;) {
            co_await NextFrame{};
            ++resumes_;
        }
    }
    int frames_ = 0;
    int steps_ = 0;
    int resumes_ = 0;
};

void FrameOf2000Behaviours(benchmark::State& state) {
    PlatformHost host;
    Scene& scene = host.GetRuntime().ActiveScene();
    for (int i = 0; i < 2000; ++i) scene.CreateObject("busy").AddComponent<Busy>();
    host.Frames(2);
    for (auto _ : state) host.Frames(1);
}
BENCHMARK(FrameOf2000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

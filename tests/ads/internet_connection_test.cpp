/*
 * Checks the two ways of asking for a connection: HaveInternet, which answers at once, and the
 * checkInternetConnection routine, which answers through a callback a frame later. ProbeWorld
 * forces the network reachable or not and supplies the component that hosts the routines.
 */
#include "ads/internet_connection.h"

#include <gtest/gtest.h>

#include "platform/net/network.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember::ads {
namespace {

class Asker : public Behaviour {
public:
    using Behaviour::Behaviour;
};

// The scene builder fills asker while the constructor runs, so tests can use it straight away.
struct ProbeWorld {
    explicit ProbeWorld(bool isReachable) {
        network.probeUrl = "http://example.com/";
        network.ForceReachable(isReachable);
        world.GetRuntime().LoadScene({"Probe", {[this](Scene& scene) {
            asker = &scene.CreateObject("Asker").AddComponent<Asker>();
        }}});
    }
    // Must stay above network, whose initialiser calls into it: members are initialised in
    // declaration order.
    testing::TestWorld world;
    net::Network& network = world.Network();
    Asker* asker = nullptr;
};

TEST(InternetConnection, AReachableNetworkAnswersTrueWithoutAProbe) {
    ProbeWorld probe(true);
    EXPECT_TRUE(HaveInternet(*probe.asker));
    EXPECT_EQ(probe.world.GetRuntime().Routines().RunningCount(), 0u);
}

TEST(InternetConnection, NoNetworkAnswersFalseEvenAfterAnEarlierProbeCalledBack) {
    ProbeWorld probe(false);
    EXPECT_FALSE(HaveInternet(*probe.asker));
    EXPECT_EQ(probe.world.GetRuntime().Routines().RunningCount(), 1u);
    probe.world.Frames(2);
    EXPECT_EQ(probe.world.GetRuntime().Routines().RunningCount(), 0u);  // each probe ends a frame later
    // The probe has called back by now, yet the answer is still the network's own reachability.
    EXPECT_FALSE(HaveInternet(*probe.asker));
}

TEST(InternetConnection, TheProbeAnswersTrueOneFrameLaterWithoutSendingItsRequest) {
    ProbeWorld probe(false);
    std::vector<bool> answers;
    probe.asker->StartRoutine(checkInternetConnection(probe.network, [&](bool connected) { answers.push_back(connected); }));
    EXPECT_TRUE(answers.empty());
    probe.world.Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(probe.network.PrepareGet(probe.network.probeUrl).IsSent());
}

TEST(InternetConnection, AProbeWhoseHostIsDeactivatedNeverCallsBack) {
    ProbeWorld probe(false);
    int answers = 0;
    probe.asker->StartRoutine(checkInternetConnection(probe.network, [&](bool) { ++answers; }));
    // Deactivated before any frame runs, so the routine never reaches its callback.
    probe.asker->Object().SetActive(false);
    probe.world.Frames(3);
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace ember::ads

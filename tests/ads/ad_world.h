#pragma once
// The game scene in a test world, with its three ad controllers and the ad card, over the
// simulated ad network with the settings a test gives, the network reachable or not, and
// analytics kept in memory.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_controller_banner.h"
#include "ads/ads_controller_interstitial.h"
#include "ads/ads_controller_reward.h"
#include "content/game_scene.h"
#include "content/loading_scene.h"
#include "arena/level_controller.h"
#include "core/save/save_data.h"
#include "core/save/save_file.h"
#include "platform/ads/ad_mediation.h"
#include "platform/analytics/analytics_reporter.h"
#include "platform/net/network.h"
#include "platform/runtime/game_object.h"
#include "support/known_cards.h"
#include "support/test_world.h"

namespace ember::ads::test {

// A network that always fills and answers a load half a second later.
inline constexpr mediation::AdNetworkDesc kAlwaysFills{
    .fillRate = 1.0f, .loadFailureRate = 0.0f, .displayFailureRate = 0.0f,
    .loadDelaySeconds = 0.5f, .showSeconds = 2.0f, .seed = 7};

inline const content::AdIds kTestIds{.sdkKey = std::string(86, 'k'),
                                     .rewardedAdUnitId = "00000000000000a1",
                                     .interstitialAdUnitId = "00000000000000b2",
                                     .bannerAdUnitId = "00000000000000c3"};

struct AdWorldDesc {
    mediation::AdNetworkDesc network = kAlwaysFills;
    bool isOnline = true;
    std::optional<core::SaveData> save = std::nullopt;  // none: no file, the new-game record
    // The scene's first frame, as long as a page's first frame after its loading can be: its
    // physics steps run before the SDK's news of being set up arrives in the next frame.
    float firstFrameSeconds = kHeadlessFrameTime;
};

class AdWorld {
public:
    explicit AdWorld(const AdWorldDesc& desc = {}) {
        sdk.Configure(desc.network);
        network.ForceReachable(desc.isOnline);
        world.GetRuntime().GetServices().analytics = &analytics;
        world.Prefs().SetInt("first_tutorial", 1);  // no tutorial in the way
        if (desc.save) {
            testing::MarkSavedCardsKnown(world.Prefs(), *desc.save);
            const auto error = core::WriteSaveFile(world.DataFolder() / "SaveData.dat", *desc.save);
            EXPECT_FALSE(error.has_value()) << "the save file could not be written";
        }
        content::RegisterGameScene(world.GetRuntime(), {.dataFolder = world.DataFolder(),
                                                        .contentFolder = EMBER_CONTENT_DIR,
                                                        .adIds = kTestIds});
        EXPECT_TRUE(world.GetRuntime().LoadSceneByName(content::kGameSceneName));
        world.GetRuntime().RunFrame(desc.firstFrameSeconds);  // the controllers start
        world.Frames(1);  // the SDK reports it is initialised
    }

    analytics::RecordingAnalytics analytics;  // before the world: the scene reports to it to the end
    testing::TestWorld world;
    net::Network& network = world.Network();
    mediation::AdMediation& sdk = world.Ads();

    [[nodiscard]] AdsControllerReward& Reward() const { return *AdsControllerReward::Instante; }
    [[nodiscard]] AdsControllerInterstitial& Interstitial() const { return *AdsControllerInterstitial::Instante; }
    [[nodiscard]] AdsControllerBanner& Banner() const { return *AdsControllerBanner::Instante; }
    [[nodiscard]] arena::LevelController& Level() const { return *arena::LevelController::Instante; }

    /// The advertisement events reported so far, oldest first.
    [[nodiscard]] std::vector<analytics::RecordedEvent> AdEvents() const {
        std::vector<analytics::RecordedEvent> events;
        for (const auto& event : analytics.Events()) {
            if (event.name.starts_with("video_ads_")) events.push_back(event);
        }
        return events;
    }
    [[nodiscard]] std::vector<std::string> AdEventNames() const {
        std::vector<std::string> names;
        for (const auto& event : AdEvents()) names.push_back(event.name);
        return names;
    }
};

/// An event's four parameters as one comparable record.
inline analytics::EventParameters AdParameters(std::string adType, std::string placement, std::string result,
                                               bool connection) {
    return {{"ad_type", std::move(adType)},
            {"placement", std::move(placement)},
            {"result", std::move(result)},
            {"connection", connection}};
}

}  // namespace ember::ads::test

#pragma once
// settings.json in the data folder: the ad SDK's key, the three ad unit identifiers, the
// connectivity probe's address and the simulated ad network's behaviour. A missing file is
// written with the defaults below; a file that cannot be used is a LoadError naming the field
// (the program then stops with status 2).
#include <filesystem>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "content/load_error.h"
#include "platform/ads/ad_mediation.h"

namespace ember::content {

inline constexpr const char* kSettingsFileName = "settings.json";

struct AdIds {
    std::string sdkKey;                // 86 letters, digits, '-' or '_'
    std::string rewardedAdUnitId;      // 16 lowercase hexadecimal digits each
    std::string interstitialAdUnitId;
    std::string bannerAdUnitId;
};

struct GameSettings {
    AdIds ads;
    std::string probeUrl;              // a plain http:// address
    mediation::AdNetworkDesc adNetwork;
    bool isAdSeedFromRun = true;       // seed 0 in the file: the ad network's seed follows --seed
};

using GameSettingsOrError = std::variant<GameSettings, LoadError>;

/// The settings a fresh data folder starts with.
[[nodiscard]] GameSettings DefaultGameSettings();
[[nodiscard]] nlohmann::json GameSettingsJson(const GameSettings& settings);
/// Reads the settings from parsed JSON; `fileName` names the file in errors.
[[nodiscard]] GameSettingsOrError ParseGameSettings(const nlohmann::json& json, const std::string& fileName);
/// Reads `file`; when nothing is at that path, the defaults, written there first if `mayWrite`.
[[nodiscard]] GameSettingsOrError LoadOrCreateGameSettings(const std::filesystem::path& file, bool mayWrite = true);

}  // namespace ember::content

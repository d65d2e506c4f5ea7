/*
 * Turns the settings file into checked GameSettings, or into a LoadError that says what is wrong.
 * LoadOrCreateGameSettings reads the bytes and parses them, then ParseGameSettings takes each
 * field through JsonFieldReader objects that report into one shared fault. When the file is
 * missing, the defaults are returned without going through the parser, so they must already be
 * valid. GameSettingsJson is the parser's counterpart: a key renamed or added in one must be
 * changed in the other, or a freshly written file fails at the next start.
 */
#include "content/game_settings.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "content/json_field_reader.h"
#include "platform/files/read_small_file.h"
#include "platform/log/log.h"

namespace ember::content {
namespace {

constexpr std::size_t kSdkKeyLength = 86;
constexpr std::size_t kAdUnitIdLength = 16;
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
constexpr float kMaxAdSeconds = 600.0f;  // s; longer is a typing error, not a setting
constexpr std::string_view kPlainHttp = "http://";

// Explicit ASCII ranges keep the answer independent of the locale and well defined for negative
// char values, unlike std::isalnum.
bool IsSdkKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
bool IsLowerHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// A string of exactly `length` characters, each passing `isAllowed`.
std::string Identifier(JsonFieldReader& reader, std::string_view key, std::size_t length, bool (*isAllowed)(char),
                       std::string_view form) {
    std::string value = reader.String(key);
    // A fault already recorded, such as a missing key, is kept and not replaced by a complaint
    // about the form. The value is returned even when it fails, as the caller drops all settings
    // once there is a fault.
    if (!reader.HasFault() && (value.size() != length || !std::all_of(value.begin(), value.end(), isAllowed))) {
        reader.Fail(key, fmt::format("expected {} {}", length, form));
    }
    return value;
}

std::string ProbeUrl(JsonFieldReader& reader, std::string_view key) {
    std::string url = reader.String(key);
    const bool hasHost = url.size() > kPlainHttp.size() && url.starts_with(kPlainHttp);
    // Taking the character as unsigned keeps UTF-8 bytes above 0x7f from turning negative and
    // counting as blanks.
    const bool hasBlank = std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    if (!reader.HasFault() && (!hasHost || hasBlank)) reader.Fail(key, "expected a plain http:// address");
    return url;
}

// The float's shortest decimal form as a double, so 0.9f is written as 0.9 and not 0.8999999761…
double AsWritten(float value) { return std::stod(fmt::format("{}", value)); }

}  // namespace

GameSettings DefaultGameSettings() {
    GameSettings settings;
    // Placeholders of the right forms: the simulated ad network accepts any key and unit.
    settings.ads.sdkKey = std::string(kSdkKeyLength, 'x');
    // The text is exactly 21 characters, so it overwrites as many and the key keeps its 86: the
    // prefix, then 65 times 'x'.
    settings.ads.sdkKey.replace(0, 21, "emberclash-simulated-");
    settings.ads.rewardedAdUnitId = "0e1c0a5f3b7d9201";
    settings.ads.interstitialAdUnitId = "0e1c0a5f3b7d9202";
    settings.ads.bannerAdUnitId = "0e1c0a5f3b7d9203";
    settings.probeUrl = "http://example.com/";
    return settings;
}

// A seed taken from the run is written as 0, not as its current number, so reading the file back
// still means "follow the run" and does not pin one run's seed. nlohmann::json sorts object keys,
// so the file's order differs from the order here.
nlohmann::json GameSettingsJson(const GameSettings& settings) {
    const mediation::AdNetworkDesc& network = settings.adNetwork;
    return {{"ads",
             {{"sdkKey", settings.ads.sdkKey},
              {"rewardedAdUnitId", settings.ads.rewardedAdUnitId},
              {"interstitialAdUnitId", settings.ads.interstitialAdUnitId},
              {"bannerAdUnitId", settings.ads.bannerAdUnitId}}},
            {"probeUrl", settings.probeUrl},
            {"adNetwork",
             {{"fillRate", AsWritten(network.fillRate)},
              {"loadFailureRate", AsWritten(network.loadFailureRate)},
              {"displayFailureRate", AsWritten(network.displayFailureRate)},
              {"loadDelaySeconds", AsWritten(network.loadDelaySeconds)},
              {"showSeconds", AsWritten(network.showSeconds)},
              {"seed", settings.isAdSeedFromRun ? 0 : network.seed}}}};
}

GameSettingsOrError ParseGameSettings(const nlohmann::json& json, const std::string& fileName) {
    std::optional<LoadError> fault;
    // The readers report into `fault`, so it is declared first and outlives them.
    JsonFieldReader top(fileName, "", json, fault);
    GameSettings settings;
    JsonFieldReader ads = top.Object("ads");
    settings.ads.sdkKey = Identifier(ads, "sdkKey", kSdkKeyLength, IsSdkKeyCharacter, "letters, digits, '-' or '_'");
    settings.ads.rewardedAdUnitId =
        Identifier(ads, "rewardedAdUnitId", kAdUnitIdLength, IsLowerHexDigit, "lowercase hexadecimal digits");
    settings.ads.interstitialAdUnitId =
        Identifier(ads, "interstitialAdUnitId", kAdUnitIdLength, IsLowerHexDigit, "lowercase hexadecimal digits");
    settings.ads.bannerAdUnitId =
        Identifier(ads, "bannerAdUnitId", kAdUnitIdLength, IsLowerHexDigit, "lowercase hexadecimal digits");
    settings.probeUrl = ProbeUrl(top, "probeUrl");
    JsonFieldReader network = top.Object("adNetwork");
    mediation::AdNetworkDesc& desc = settings.adNetwork;
    desc.fillRate = network.Float("fillRate", 0.0f, 1.0f);
    desc.loadFailureRate = network.Float("loadFailureRate", 0.0f, 1.0f);
    desc.displayFailureRate = network.Float("displayFailureRate", 0.0f, 1.0f);
    desc.loadDelaySeconds = network.Float("loadDelaySeconds", 0.0f, kMaxAdSeconds);
    desc.showSeconds = network.Float("showSeconds", 0.0f, kMaxAdSeconds);
    // The upper limit is that of a signed 32-bit integer and negatives are refused, so the cast to
    // unsigned below cannot wrap.
    const std::int32_t seed = network.Int("seed", 0, std::numeric_limits<std::int32_t>::max());
    settings.isAdSeedFromRun = seed == 0;
    desc.seed = static_cast<std::uint64_t>(seed);
    // Checked once, after all fields: values read after a fault may be meaningless, and they are
    // discarded here with the rest.
    if (fault) return *fault;
    return settings;
}

GameSettingsOrError LoadOrCreateGameSettings(const std::filesystem::path& file, bool mayWrite) {
    const std::string fileName = file.filename().string();
    const files::SmallFileRead read = files::ReadSmallFile(file, kMaxSettingsBytes);
    // Only a missing file leads to writing defaults. One that exists but is unreadable or
    // malformed gives an error and is left as it is, so a typing mistake never costs the player's
    // edits.
    if (std::holds_alternative<files::FileMissing>(read)) {
        GameSettings defaults = DefaultGameSettings();
        if (!mayWrite) return defaults;
        // Binary mode keeps the line ends as '\n' on Windows too.
        std::ofstream out(file, std::ios::binary);
        out << GameSettingsJson(defaults).dump(2) << '\n';
        if (!out.good()) log::Linef("{} could not be written; the game runs on the default settings", file.string());
        return defaults;
    }
    if (const auto* error = std::get_if<files::FileReadError>(&read)) return LoadError{fileName, "", error->reason};
    const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    // The last argument turns exceptions off: bad input, an empty file included, gives a discarded
    // value that the next line turns into an error.
    const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded()) return LoadError{fileName, "", "not JSON"};
    return ParseGameSettings(json, fileName);
}

}  // namespace ember::content

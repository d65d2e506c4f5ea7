/*
 * Carries session records to JSON and back by naming their fields, so a field missing from its
 * list is silently lost on the way, and derives each session's seed from the run's.
 */
#include "app/autoplay/session_record.h"

#include "platform/runtime/random.h"

namespace ember::autoplay {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BattleRecord, level, tryNumber, isWon, isResurrected, seconds, endTime, money, earned,
                                   topUnitLevel, armyStrength, weakestBot, strongestBot, adsWatched)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SessionRecord, index, seed, isStuck, battles)

nlohmann::json ToJson(const SessionRecord& session) { return session; }

SessionRecord SessionFromJson(const nlohmann::json& json) { return json.get<SessionRecord>(); }

std::uint64_t SessionSeed(std::uint64_t runSeed, int index) {
    // The + 1 keeps session 0 from mixing the bare run seed.
    return MixSeed(runSeed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(index) + 1));
}

}  // namespace ember::autoplay

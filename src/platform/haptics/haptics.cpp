/*
 * Reads the preference afresh on each call, and records a pulse before handing it to the output,
 * if one is set.
 */
#include "platform/haptics/haptics.h"

#include "platform/prefs/preferences.h"

namespace ember {

void Haptics::Vibrate(std::int32_t milliseconds, std::int32_t amplitude, bool cancel) {
    if (preferences_.GetInt("vibration", 0) == 0) return;
    const HapticPulse pulse{milliseconds, amplitude, cancel};
    played_.push_back(pulse);
    if (output_) output_(pulse);
}

}  // namespace ember
